#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

#include "KSPlayerControllerBase.generated.h"

// The game's player controller: it knows which kind of device the player is using.
UCLASS()
class KESTROVA_API AKSPlayerControllerBase : public APlayerController
{
    GENERATED_BODY()

public:
    bool GetIsUsingGamepad() const { return bIsUsingGamepad; }

    // Host API: the player's last input came from a gamepad, or not. A change reaches the build gun of the
    // controlled character, as the game's input handling passes it on.
    void SetIsUsingGamepad(bool bUsingGamepad);

private:
    bool bIsUsingGamepad = false;
};
