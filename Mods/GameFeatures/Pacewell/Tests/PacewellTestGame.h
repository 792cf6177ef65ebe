#pragma once

#include "CoreMinimal.h"
#include "KestrovaTestSession.h"
#include "Logging/LogSink.h"
#include "Templates/UniquePtr.h"

class AKSCharacterPlayer;
class APlayerController;
class UEnhancedInputComponent;
class UInputAction;
class UPacewellComponent;
struct FInputActionValue;

// The mod's configuration as its content sets it, for tests that want both stops on.
extern const TCHAR* const PacewellTestConfiguration;

// One test's game: the Pacewell module loaded with its content's configuration (none for an empty text), a local
// player with its controller, the content's two input actions, and the module's Verbose lines captured.
class FPacewellTestGame
{
public:
    explicit FPacewellTestGame(const FString& ConfigurationDefaults = PacewellTestConfiguration,
                               ENetMode NetMode = NM_Standalone);
    ~FPacewellTestGame();

    enum class EInputSetUp
    {
        // The local controller possesses the character before it begins play, so its input already exists.
        BeforeBeginPlay,
        // Possessed before begin play, but the game sets up the character's input only after it.
        AfterBeginPlay,
        // Not possessed by anyone on this machine.
        Remote,
    };

    // A player character carrying the component, with both actions assigned as the content does.
    AKSCharacterPlayer* SpawnPlayer(EInputSetUp InputSetUp = EInputSetUp::BeforeBeginPlay,
                                    const FVector& Location = FVector::ZeroVector);

    // One host tick of a 60th of a second, after the action took the value.
    void Press(const UInputAction* Action, const FInputActionValue& Value);
    void Tick(int32 Count = 1);

    // The mod's configuration as the user has set it, under the content's defaults.
    void SetUserConfiguration(const FString& ValuesJson);

    UPacewellComponent* GetComponent(const AKSCharacterPlayer* Player) const;
    // The bindings on the player's input component that belong to its component.
    int32 CountComponentBindings(const AKSCharacterPlayer* Player) const;
    // The module's lines of that verbosity, in order.
    TArray<FString> GetLines(ELogVerbosity::Type Verbosity) const;

    TUniquePtr<FKestrovaTestSession> Session;
    FLogCapture Log;
    APlayerController* LocalController = nullptr;
    UInputAction* ToggleAction = nullptr;
    UInputAction* MoveAction = nullptr;
};
