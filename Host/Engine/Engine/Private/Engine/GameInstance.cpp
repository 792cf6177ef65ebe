/*
 * Runs a game instance's life from Init to Shutdown, holding its local players, its subsystems and
 * the objects it keeps referenced. Both calls are guarded by bInitialized, so repeats do nothing
 * and an instance can be initialized again after a shutdown.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"

void UGameInstance::Init()
{
    if (bInitialized)
    {
        return;
    }
    // Set first, so that a subsystem calling Init again returns early.
    bInitialized = true;
    Subsystems.Initialize(this);
}

void UGameInstance::Shutdown()
{
    if (!bInitialized)
    {
        return;
    }
    for (ULocalPlayer* LocalPlayer : LocalPlayers)
    {
        if (LocalPlayer != nullptr)
        {
            // Players' subsystems close before the instance's own, so they can still use those
            // while shutting down.
            LocalPlayer->DeinitializeSubsystems();
        }
    }
    LocalPlayers.Reset();
    Subsystems.Deinitialize();
    ReferencedObjects.Reset();
    bInitialized = false;
}

UWorld* UGameInstance::GetWorld() const
{
    return World;
}

UEngine* UGameInstance::GetEngine() const
{
    return Cast<UEngine>(GetOuter());
}

ULocalPlayer* UGameInstance::GetFirstGamePlayer() const
{
    return LocalPlayers.Num() > 0 ? LocalPlayers[0].Get() : nullptr;
}

void UGameInstance::RegisterReferencedObject(UObject* ObjectToReference)
{
    if (ObjectToReference != nullptr)
    {
        // Registrations are not counted: after two registrations of an object, one unregister
        // drops it.
        ReferencedObjects.AddUnique(ObjectToReference);
    }
}

void UGameInstance::UnregisterReferencedObject(UObject* ObjectToReference)
{
    ReferencedObjects.Remove(ObjectToReference);
}

ULocalPlayer* UGameInstance::CreateLocalPlayer()
{
    ULocalPlayer* LocalPlayer = NewObject<ULocalPlayer>(this);
    // Added before its subsystems start, so they can already find the player through the instance.
    LocalPlayers.Add(LocalPlayer);
    LocalPlayer->InitializeSubsystems();
    return LocalPlayer;
}

void UGameInstance::AddNewlyRegisteredSubsystemClasses()
{
    Subsystems.AddNewlyRegisteredClasses();
    for (ULocalPlayer* LocalPlayer : LocalPlayers)
    {
        if (LocalPlayer != nullptr)
        {
            LocalPlayer->AddNewlyRegisteredSubsystemClasses();
        }
    }
}
