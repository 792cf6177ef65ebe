/*
 * Shows how a session's minimum of power links affects buildings made before and after a change. A
 * minimum is in place before the first factory and pole are spawned; a later tick raises it with
 * poles ignored, and a still later one builds a second pair. Each stage logs the link limits read
 * from the buildings, so the stages can be compared.
 */
#include "Content/ModContentScripts.h"

#include "Buildables/KSBuildableFactory.h"
#include "Buildables/KSBuildablePowerPole.h"
#include "Engine/World.h"
#include "Loader/ModLoader.h"
#include "Power/KSPowerConnectionComponent.h"
#include "SessionSettings/SessionSettingsManager.h"

namespace
{
    const TCHAR* const MinConnectionsKey = TEXT("Tandemor.MinConnections");
    const TCHAR* const IgnorePowerPolesKey = TEXT("Tandemor.IgnorePowerPolesBool");

    // The session's choice when the command line made none.
    constexpr float SessionMinimum = 5.f;
    constexpr float RaisedMinimum = 8.f;
    // The two ticks are apart so that the second pair is built well after the change. A run too
    // short to reach them leaves those stages out.
    constexpr int32 RaiseTick = 20;
    constexpr int32 LateBuildTick = 40;
}

// The mod's content has the loader spawn its subsystem; the player builds, then changes the session's settings.
class FTandemorContentScript final : public IHostContentScript
{
public:
    virtual void OnModulesLoaded() override
    {
        FModContent Content;
        Content.ModReference = TEXT("Tandemor");
        // FindObject does not load anything, it only finds a class already in memory, so this has
        // to wait until the modules are loaded.
        Content.ModSubsystemClasses.Add(FindObject<UClass>(nullptr, TEXT("/Script/Tandemor.TandemorSubsystem")));
        FModLoader::Get().LoadModContent(Content);
    }

    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        Settings = World.GetSubsystem<USessionSettingsManager>();
        // Zero counts as no choice. With Tandemor.MinConnections=4 on the command line the 4
        // stays; with nothing, or with an explicit 0, the minimum becomes 5.
        if (Settings->GetFloatOptionValue(MinConnectionsKey) == 0.f)
        {
            Settings->SetFloatOptionValue(MinConnectionsKey, SessionMinimum);
        }
        Factory = World.SpawnActor<AKSBuildableFactory>();
        Pole = World.SpawnActor<AKSBuildablePowerPole>();
        UE_LOG(LogHostContent, Display,
               TEXT("Tandemor: minimum %g links: a new factory accepts %d where the game gives 1, a new pole %d "
                    "where 4"),
               Settings->GetFloatOptionValue(MinConnectionsKey), Factory->PowerConnection->MaxNumConnectionLinks,
               Pole->PowerConnection->MaxNumConnectionLinks);
    }

    virtual void OnTick(UWorld& World, int32 TickNumber) override
    {
        if (TickNumber == RaiseTick)
        {
            // Poles are excluded before the minimum rises, so the raised value is at no time in
            // force with poles still included. The log then reads the same two buildings that were
            // spawned at the start.
            Settings->SetBoolOptionValue(IgnorePowerPolesKey, true);
            Settings->SetFloatOptionValue(MinConnectionsKey, RaisedMinimum);
            UE_LOG(LogHostContent, Display,
                   TEXT("Tandemor: minimum raised to %g with poles ignored: the factory accepts %d, the pole keeps %d"),
                   RaisedMinimum, Factory->PowerConnection->MaxNumConnectionLinks,
                   Pole->PowerConnection->MaxNumConnectionLinks);
        }
        else if (TickNumber == LateBuildTick)
        {
            // This pair is spawned with both settings already changed, unlike the first.
            const AKSBuildableFactory* const LateFactory = World.SpawnActor<AKSBuildableFactory>();
            const AKSBuildablePowerPole* const LatePole = World.SpawnActor<AKSBuildablePowerPole>();
            UE_LOG(LogHostContent, Display, TEXT("Tandemor: built later, a factory accepts %d and a pole keeps %d"),
                   LateFactory->PowerConnection->MaxNumConnectionLinks,
                   LatePole->PowerConnection->MaxNumConnectionLinks);
        }
    }

private:
    // Filled in by OnWorldBegunPlay, which has to run before the ticks that use them.
    USessionSettingsManager* Settings = nullptr;
    AKSBuildableFactory* Factory = nullptr;
    AKSBuildablePowerPole* Pole = nullptr;
};

TUniquePtr<IHostContentScript> MakeTandemorContentScript()
{
    return MakeUnique<FTandemorContentScript>();
}
