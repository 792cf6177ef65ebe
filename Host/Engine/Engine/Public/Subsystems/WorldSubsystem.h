#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "WorldSubsystem.generated.h"

class UWorld;

// Lives as long as its world, which is its outer; created with the world, before any actor.
UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public USubsystem
{
    GENERATED_BODY()

public:
    virtual UWorld* GetWorld() const override;
    UWorld& GetWorldRef() const;

    // When the world begins play, after the subsystems exist and before the actors' begin-play.
    virtual void OnWorldBeginPlay(UWorld& InWorld);
};
