#pragma once

#include "CoreMinimal.h"
#include "Construction/KSConstructionMessage.h"
#include "GameFramework/Actor.h"

#include "KSBuildableSubsystem.generated.h"

// The world's register of buildings; it hands out the ids that name constructions across client and server.
UCLASS()
class KESTROVA_API AKSBuildableSubsystem : public AActor
{
    GENERATED_BODY()

public:
    // The world's subsystem; null when the world has none.
    static AKSBuildableSubsystem* Get(const UObject* WorldContext);

    // A fresh id on every call, never 0.
    FNetConstructionID GetNewNetConstructionID();

private:
    int32 LastConstructionID = 0;
};
