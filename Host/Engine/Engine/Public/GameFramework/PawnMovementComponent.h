#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

// Moves a pawn by the movement input that the pawn gathered.
UCLASS(Abstract)
class ENGINE_API UPawnMovementComponent : public UMovementComponent
{
    GENERATED_BODY()

public:
    APawn* GetPawnOwner() const;

    // The pawn's movement input since the last call; the pawn starts gathering afresh.
    FVector ConsumeInputVector();
};
