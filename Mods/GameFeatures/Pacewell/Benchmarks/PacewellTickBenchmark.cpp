// The running component's tick, which fills the mod's configuration afresh every time, against the same tick
// without a configuration to fill and against the character's own walking tick.

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "KestrovaTestSession.h"
#include "PacewellComponent.h"
#include "Player/KSCharacterPlayer.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr float TickSeconds = 1.f / 60.f;

    TArray<FModContent> PacewellContent()
    {
        FModContent Content;
        Content.ModReference = TEXT("Pacewell");
        Content.ConfigurationDefaults = TEXT(R"({
            "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 0.2, "StuckSeconds": 0.25 },
            "Advanced": { "AxisCancelDeadzone": 0.5 },
            "Behavior": { "bCancelOnManualForwardBack": true }
        })");
        return {Content};
    }

    // A local player running at full speed, so every tick takes the whole stuck check and never stops.
    AKSCharacterPlayer* SpawnRunningPlayer(const FKestrovaTestSession& Session)
    {
        APlayerController* const Controller = Session.World->SpawnActor<APlayerController>();
        Controller->SetPlayer(Session.GameInstance->CreateLocalPlayer());
        AKSCharacterPlayer* const Player =
            Session.Spawn<AKSCharacterPlayer>([Controller](AKSCharacterPlayer& Character) {
                NewObject<UPacewellComponent>(&Character);
                Controller->Possess(&Character);
            });
        Player->GetCharacterMovement()->Velocity = FVector(Player->GetCharacterMovement()->GetMaxSpeed(), 0.0, 0.0);
        Player->FindComponentByClass<UPacewellComponent>()->SetPacewellActive(true);
        return Player;
    }

    void TickComponent(benchmark::State& State, UActorComponent& Component)
    {
        for (auto _ : State)
        {
            Component.TickComponent(TickSeconds, LEVELTICK_All, &Component.PrimaryComponentTick);
        }
        State.SetItemsProcessed(State.iterations());
    }

    void BM_PacewellTick(benchmark::State& State)
    {
        FKestrovaTestSession Session({TEXT("Pacewell")}, PacewellContent());
        UPacewellComponent* const Component = SpawnRunningPlayer(Session)->FindComponentByClass<UPacewellComponent>();
        TickComponent(State, *Component);
        State.counters["still running"] = Component->IsPacewellActive() ? 1 : 0;
    }

    // Where the time goes: the same tick with no configuration to fill.
    void BM_PacewellTickWithoutConfiguration(benchmark::State& State)
    {
        FKestrovaTestSession Session({TEXT("Pacewell")});
        TickComponent(State, *SpawnRunningPlayer(Session)->FindComponentByClass<UPacewellComponent>());
    }

    void BM_CharacterWalkingTick(benchmark::State& State)
    {
        FKestrovaTestSession Session({TEXT("Pacewell")}, PacewellContent());
        TickComponent(State, *SpawnRunningPlayer(Session)->GetCharacterMovement());
    }
} // namespace

BENCHMARK(BM_PacewellTick);
BENCHMARK(BM_PacewellTickWithoutConfiguration);
BENCHMARK(BM_CharacterWalkingTick);
