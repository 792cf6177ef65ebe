#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "KSBuildable.generated.h"

// Every building the player can place, whether just built or loaded from a save.
UCLASS()
class KESTROVA_API AKSBuildable : public AActor
{
    GENERATED_BODY()

public:
    // Public, as mods run a building's start-up again; a patch point, so mods can hook it.
    virtual void BeginPlay() override;

private:
    void BeginPlay_Game();
};
