#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSAttachmentPoint.generated.h"

// A place on a building where another snaps on, in the building's own frame.
USTRUCT()
struct KESTROVA_API FKSAttachmentPoint
{
    GENERATED_BODY()

    UPROPERTY()
    FVector RelativeLocation = FVector::ZeroVector;

    UPROPERTY()
    FVector Normal = FVector::ForwardVector;
};
