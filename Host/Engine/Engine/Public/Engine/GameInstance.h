#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "GameInstance.generated.h"

class UEngine;
class ULocalPlayer;
class UWorld;

// One running game: its world, its local players and its subsystems. The host creates it through the engine
// and calls Init, which creates the subsystems.
UCLASS()
class ENGINE_API UGameInstance : public UObject
{
    GENERATED_BODY()

public:
    virtual void Init();
    virtual void Shutdown();

    virtual UWorld* GetWorld() const override;
    UEngine* GetEngine() const;

    template <class TSubsystemClass>
    TSubsystemClass* GetSubsystem() const
    {
        return Subsystems.GetSubsystem<TSubsystemClass>();
    }
    UGameInstanceSubsystem* GetSubsystemBase(TSubclassOf<UGameInstanceSubsystem> SubsystemClass) const
    {
        return Subsystems.GetSubsystem(SubsystemClass);
    }
    template <class TSubsystemClass>
    static TSubsystemClass* GetSubsystem(const UGameInstance* GameInstance)
    {
        return GameInstance != nullptr ? GameInstance->GetSubsystem<TSubsystemClass>() : nullptr;
    }

    const TArray<TObjectPtr<ULocalPlayer>>& GetLocalPlayers() const
    {
        return LocalPlayers;
    }
    ULocalPlayer* GetFirstGamePlayer() const;

    // Keeps an object alive as long as the game instance, until unregistered (asynchronous script nodes).
    void RegisterReferencedObject(UObject* ObjectToReference);
    void UnregisterReferencedObject(UObject* ObjectToReference);

    // Host API.
    void SetWorld(UWorld* InWorld)
    {
        World = InWorld;
    }
    ULocalPlayer* CreateLocalPlayer();
    void AddNewlyRegisteredSubsystemClasses();
    bool IsInitialized() const
    {
        return bInitialized;
    }

private:
    UPROPERTY()
    TObjectPtr<UWorld> World;

    UPROPERTY()
    TArray<TObjectPtr<UObject>> ReferencedObjects;

    UPROPERTY()
    TArray<TObjectPtr<ULocalPlayer>> LocalPlayers;

    FObjectSubsystemCollection<UGameInstanceSubsystem> Subsystems;
    bool bInitialized = false;
};
