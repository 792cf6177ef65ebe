#pragma once

#include "CoreMinimal.h"

class APawn;
class APlayerController;
class UEnhancedInputComponent;
class UEnhancedInputLocalPlayerSubsystem;
class UGameInstance;
class UInputAction;
class ULocalPlayer;
class UWorld;
enum class EInputActionValueType : uint8;

// A fresh engine and a world that has begun play, with a local player whose controller possesses a pawn.
class FInputTestWorld
{
public:
    FInputTestWorld();
    ~FInputTestWorld();
    FInputTestWorld(const FInputTestWorld&) = delete;
    FInputTestWorld& operator=(const FInputTestWorld&) = delete;

    void Tick();

    UEnhancedInputLocalPlayerSubsystem* GetSubsystem() const;
    UEnhancedInputComponent* GetPawnInput() const;

    static UInputAction* MakeAction(EInputActionValueType ValueType);

    UGameInstance* GameInstance = nullptr;
    UWorld* World = nullptr;
    ULocalPlayer* LocalPlayer = nullptr;
    APlayerController* Controller = nullptr;
    APawn* Pawn = nullptr;
};
