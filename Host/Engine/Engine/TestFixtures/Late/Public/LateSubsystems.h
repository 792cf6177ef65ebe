/*
 * Two empty reflected subsystems, one based on the game instance kind and one on the world kind,
 * adding no behaviour.
 */
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "LateSubsystems.generated.h"

UCLASS()
class ENGINELATEFIXTURE_API ULateGameInstanceSubsystem : public UGameInstanceSubsystem
{
    GENERATED_BODY()
};

UCLASS()
class ENGINELATEFIXTURE_API ULateWorldSubsystem : public UWorldSubsystem
{
    GENERATED_BODY()
};
