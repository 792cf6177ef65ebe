#pragma once

#include "CoreMinimal.h"
#include "Player/KSPlayerControllerBase.h"

#include "KSPlayerController.generated.h"

// The controller of a player in a game, as opposed to one in the game's menus.
UCLASS()
class KESTROVA_API AKSPlayerController : public AKSPlayerControllerBase
{
    GENERATED_BODY()
};
