#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "LocalPlayer.generated.h"

class UGameInstance;

// A player on this machine; its outer is its game instance. The host creates it with
// UGameInstance::CreateLocalPlayer, which also creates its subsystems.
UCLASS()
class ENGINE_API ULocalPlayer : public UPlayer
{
    GENERATED_BODY()

public:
    virtual UWorld* GetWorld() const override;
    UGameInstance* GetGameInstance() const;

    template <class TSubsystemClass>
    TSubsystemClass* GetSubsystem() const
    {
        return Subsystems.GetSubsystem<TSubsystemClass>();
    }
    template <class TSubsystemClass>
    static TSubsystemClass* GetSubsystem(const ULocalPlayer* LocalPlayer)
    {
        return LocalPlayer != nullptr ? LocalPlayer->GetSubsystem<TSubsystemClass>() : nullptr;
    }

    // Host API.
    void InitializeSubsystems();
    void DeinitializeSubsystems();
    void AddNewlyRegisteredSubsystemClasses();

private:
    FObjectSubsystemCollection<ULocalPlayerSubsystem> Subsystems;
};
