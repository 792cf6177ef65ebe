/*
 * Answers which controller, game instance and world a player belongs to, and forwards subsystem
 * calls to the player's collection. A local player stores no world: it takes the game instance
 * from its outer and asks that for the world.
 */
#include "Engine/LocalPlayer.h"
#include "Engine/Player.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

APlayerController* UPlayer::GetPlayerController(const UWorld* InWorld) const
{
    // A null InWorld accepts the controller whatever world it is in.
    if (PlayerController == nullptr || (InWorld != nullptr && PlayerController->GetWorld() != InWorld))
    {
        return nullptr;
    }
    return PlayerController;
}

UWorld* ULocalPlayer::GetWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}

void ULocalPlayer::InitializeSubsystems()
{
    Subsystems.Initialize(this);
}

void ULocalPlayer::DeinitializeSubsystems()
{
    Subsystems.Deinitialize();
}

void ULocalPlayer::AddNewlyRegisteredSubsystemClasses()
{
    Subsystems.AddNewlyRegisteredClasses();
}
