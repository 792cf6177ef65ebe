/*
 * Ties an async action to a game instance by entering it among that instance's referenced objects,
 * until SetReadyToDestroy takes it out again. An action is registered with one instance at a time.
 */
#include "Kismet/BlueprintAsyncActionBase.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"

void UBlueprintAsyncActionBase::Activate()
{
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                           : nullptr;
    // Without an engine or a world the action stays as it was, and no error is reported.
    if (World != nullptr)
    {
        RegisterWithGameInstance(World->GetGameInstance());
    }
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(UGameInstance* GameInstance)
{
    if (GameInstance == nullptr)
    {
        return;
    }
    // Leaving the previous instance first also covers registering twice with the same one, which
    // would otherwise add the action again.
    if (UGameInstance* Previous = RegisteredWithGameInstance.Get())
    {
        Previous->UnregisterReferencedObject(this);
    }
    GameInstance->RegisterReferencedObject(this);
    RegisteredWithGameInstance = GameInstance;
}

void UBlueprintAsyncActionBase::SetReadyToDestroy()
{
    if (UGameInstance* GameInstance = RegisteredWithGameInstance.Get())
    {
        GameInstance->UnregisterReferencedObject(this);
    }
    // With the link forgotten, a second call finds no instance and does nothing.
    RegisteredWithGameInstance.Reset();
}
