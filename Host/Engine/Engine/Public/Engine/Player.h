#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Player.generated.h"

class APlayerController;
class UWorld;

// Someone who plays: a local player on this machine, or a remote one behind a net connection.
UCLASS()
class ENGINE_API UPlayer : public UObject
{
    GENERATED_BODY()

public:
    // The player controller of this player in the given world (there is one world per game here).
    APlayerController* GetPlayerController(const UWorld* InWorld) const;

    UPROPERTY()
    TObjectPtr<APlayerController> PlayerController;
};
