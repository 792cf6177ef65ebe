/*
 * Builds a small running game around the Pacewell module for one test: a session with its world, a
 * local player with a controller, and two input actions made in code. A test spawns a character
 * through SpawnPlayer, drives it with Press and Tick, and then looks at the component, its input
 * bindings or the captured log lines. The constructor has a fixed order, because the controller is
 * spawned in the session's world and takes its player from the session's game instance.
 */
#include "PacewellTestGame.h"

#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "Logging/LogCategory.h"
#include "PacewellComponent.h"
#include "Player/KSCharacterPlayer.h"

// At the fixed tick of a 60th of a second, the 0.2 stuck seconds span 12 ticks.
const TCHAR* const PacewellTestConfiguration = TEXT(R"({
    "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 0.5, "StuckSeconds": 0.2 },
    "Advanced": { "AxisCancelDeadzone": 0.25 },
    "Behavior": { "bCancelOnManualForwardBack": true }
})");

namespace
{
    constexpr float TickSeconds = 1.f / 60.f;

    TArray<FModContent> MakeContent(const FString& ConfigurationDefaults)
    {
        // An empty text gives no content entry at all, not an entry with empty defaults.
        if (ConfigurationDefaults.IsEmpty())
        {
            return {};
        }
        FModContent Content;
        Content.ModReference = TEXT("Pacewell");
        Content.ConfigurationDefaults = ConfigurationDefaults;
        return {Content};
    }

    // Held by the components that are given them; the session's end collects them.
    UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType ValueType)
    {
        UInputAction* Action = NewObject<UInputAction>(GetTransientPackage(), UInputAction::StaticClass(), Name);
        Action->ValueType = ValueType;
        return Action;
    }
} // namespace

FPacewellTestGame::FPacewellTestGame(const FString& ConfigurationDefaults, ENetMode NetMode)
{
    // Set before the session exists, so that lines the module writes while it loads already pass
    // at Verbose.
    FLogCategoryRegistry::SetVerbosity(TEXT("LogPacewell"), ELogVerbosity::Verbose);
    Session =
        MakeUnique<FKestrovaTestSession>(TArray<FName>{TEXT("Pacewell")}, MakeContent(ConfigurationDefaults), NetMode);
    LocalController = Session->World->SpawnActor<APlayerController>();
    LocalController->SetPlayer(Session->GameInstance->CreateLocalPlayer());
    ToggleAction = MakeAction(TEXT("IA_TogglePacewell"), EInputActionValueType::Boolean);
    MoveAction = MakeAction(TEXT("IA_MovementAxis"), EInputActionValueType::Axis2D);
}

FPacewellTestGame::~FPacewellTestGame()
{
    // Reset by hand while Log is still alive. Members are destroyed in reverse order of
    // declaration, so Log would otherwise go before the session does.
    Session.Reset();
    FLogCategoryRegistry::ResetForTests();
}

AKSCharacterPlayer* FPacewellTestGame::SpawnPlayer(EInputSetUp InputSetUp, const FVector& Location)
{
    const FTransform Transform(Location);
    AKSCharacterPlayer* Player =
        Session->World->SpawnActorDeferred<AKSCharacterPlayer>(AKSCharacterPlayer::StaticClass(), Transform);
    // Deferred spawning leaves a gap before FinishSpawning in which the component is made and
    // given its actions, so both are in place at begin-play.
    UPacewellComponent* Component = NewObject<UPacewellComponent>(Player, TEXT("PacewellComponent"));
    Component->TogglePacewellAction = ToggleAction;
    Component->MovementAction = MoveAction;
    if (InputSetUp == EInputSetUp::Remote)
    {
        // This controller is never given a local player, unlike LocalController, so the character
        // is possessed but not locally controlled.
        Session->World->SpawnActor<APlayerController>()->Possess(Player);
    }
    else
    {
        LocalController->Possess(Player);
    }
    if (InputSetUp == EInputSetUp::AfterBeginPlay)
    {
        // Takes away the input set up by the possession above, so that begin-play runs without it.
        Player->DestroyPlayerInputComponent();
    }
    Player->FinishSpawning(Transform);
    return Player;
}

void FPacewellTestGame::Press(const UInputAction* Action, const FInputActionValue& Value)
{
    // Injected input is taken up by the next tick only, so it must come before Tick, and holding
    // an action takes one Press per tick.
    LocalController->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>()->InjectInputForAction(Action,
                                                                                                                Value);
    Tick();
}

void FPacewellTestGame::Tick(int32 Count)
{
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Session->Tick(TickSeconds);
    }
}

void FPacewellTestGame::SetUserConfiguration(const FString& ValuesJson)
{
    FModConfigurationRegistry::Get().SetUserConfiguration(FConfigId(TEXT("Pacewell"), TEXT("")), ValuesJson,
                                                          TEXT("test"));
}

UPacewellComponent* FPacewellTestGame::GetComponent(const AKSCharacterPlayer* Player) const
{
    return Player->FindComponentByClass<UPacewellComponent>();
}

int32 FPacewellTestGame::CountComponentBindings(const AKSCharacterPlayer* Player) const
{
    const UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Player->InputComponent);
    // The cast gives null both for a missing input component and for one of another class.
    if (Input == nullptr)
    {
        return 0;
    }
    int32 Count = 0;
    for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Input->GetActionEventBindings())
    {
        Count += Binding->IsBoundToObject(GetComponent(Player)) ? 1 : 0;
    }
    return Count;
}

TArray<FString> FPacewellTestGame::GetLines(ELogVerbosity::Type Verbosity) const
{
    TArray<FString> Lines;
    for (const FLogRecord& Record : Log.GetRecords())
    {
        // Verbosity must match exactly: asking for Verbose does not return warnings.
        if (Record.Category == FName(TEXT("LogPacewell")) && Record.Verbosity == Verbosity)
        {
            Lines.Add(Record.Message);
        }
    }
    return Lines;
}
