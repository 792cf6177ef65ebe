/*
 * Brings up and tears down the running engine that the input tests play against. The constructor
 * works down a chain in which later objects need earlier ones: engine, game instance, world, local
 * player, controller, pawn. The engine and the task queue are global, so the destructor stops the
 * one and resets the other before the next test.
 */
#include "InputTestWorld.h"

#include "Async/TaskGraphInterfaces.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "UObject/GarbageCollection.h"

FInputTestWorld::FInputTestWorld()
{
    FGameThreadTaskQueue::ResetForTests();
    UEngine* Engine = UEngine::StartEngine();
    GameInstance = Engine->CreateGameInstance();
    World = UWorld::CreateWorld(GameInstance, NM_Standalone);
    World->BeginPlay();
    LocalPlayer = GameInstance->CreateLocalPlayer();
    Controller = World->SpawnActor<APlayerController>();
    Controller->SetPlayer(LocalPlayer);
    Pawn = World->SpawnActor<APawn>();
    Controller->Possess(Pawn);
}

FInputTestWorld::~FInputTestWorld()
{
    UEngine::StopEngine();
    FGameThreadTaskQueue::ResetForTests();
    // Comes after the engine has stopped, so that what it held can be collected.
    CollectGarbage();
}

void FInputTestWorld::Tick()
{
    // One frame of a 60 Hz game, about 16.7 ms.
    GEngine->Tick(1.f / 60.f);
}

UEnhancedInputLocalPlayerSubsystem* FInputTestWorld::GetSubsystem() const
{
    return LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
}

UEnhancedInputComponent* FInputTestWorld::GetPawnInput() const
{
    // Null if the pawn's component is of another class.
    return Cast<UEnhancedInputComponent>(Pawn->InputComponent);
}

UInputAction* FInputTestWorld::MakeAction(EInputActionValueType ValueType)
{
    UInputAction* Action = NewObject<UInputAction>();
    Action->ValueType = ValueType;
    return Action;
}
