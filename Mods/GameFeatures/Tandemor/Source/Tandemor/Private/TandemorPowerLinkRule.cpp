/*
 * Raises the link limits of power connections to a minimum taken from the session settings. One
 * building after its begin-play and a whole world after a settings change come in by separate
 * methods, but both read the settings first and then share Apply. Nothing is cached between calls,
 * so each uses the values then in force.
 */
#include "TandemorPowerLinkRule.h"

#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildablePowerPole.h"
#include "EngineUtils.h"
#include "Power/KSPowerConnectionComponent.h"
#include "SessionSettings/SessionSettingsManager.h"

const TCHAR* const FTandemorPowerLinkRule::MinConnectionsKey = TEXT("Tandemor.MinConnections");
const TCHAR* const FTandemorPowerLinkRule::IgnorePowerPolesKey = TEXT("Tandemor.IgnorePowerPolesBool");

bool FTandemorPowerLinkRule::ReadSettings(const UWorld* World, FSettings& OutSettings)
{
    const USessionSettingsManager* const SessionSettings = UWorld::GetSubsystem<USessionSettingsManager>(World);
    if (SessionSettings == nullptr)
    {
        return false;
    }
    OutSettings.MinConnections = ToLinkCount(SessionSettings->GetFloatOptionValue(MinConnectionsKey));
    OutSettings.bIgnorePowerPoles = SessionSettings->GetBoolOptionValue(IgnorePowerPolesKey);
    return true;
}

void FTandemorPowerLinkRule::ApplyAfterBeginPlay(AKSBuildable* Buildable)
{
    FSettings Settings;
    // The null check comes first because GetWorld is called on the building.
    if (Buildable != nullptr && ReadSettings(Buildable->GetWorld(), Settings))
    {
        Apply(Buildable, Settings);
    }
}

void FTandemorPowerLinkRule::ApplyToWorld(const UWorld* World)
{
    FSettings Settings;
    if (!ReadSettings(World, Settings))
    {
        return;
    }
    for (TActorIterator<AKSBuildable> It(World); It; ++It)
    {
        Apply(*It, Settings);
    }
}

void FTandemorPowerLinkRule::Apply(AKSBuildable* Buildable, const FSettings& Settings)
{
    // IsA also matches classes derived from the pole.
    if (Settings.bIgnorePowerPoles && Buildable->IsA<AKSBuildablePowerPole>())
    {
        return;
    }
    TArray<UKSPowerConnectionComponent*> Connections;
    Buildable->GetComponents(Connections);
    for (UKSPowerConnectionComponent* Connection : Connections)
    {
        // With a minimum of 7, limits of 3 and 10 become 7 and 10; running it again changes
        // nothing.
        if (Connection->MaxNumConnectionLinks < Settings.MinConnections)
        {
            Connection->MaxNumConnectionLinks = Settings.MinConnections;
        }
    }
}

int32 FTandemorPowerLinkRule::ToLinkCount(float Value)
{
    // Compared in double, where both int32 limits are exact.
    const double Wide = double(Value);
    // Only not-a-number differs from itself. It would fail both range checks below and reach the
    // cast.
    if (Wide != Wide)
    {
        return 0;
    }
    if (Wide >= 2147483647.0)
    {
        return 2147483647;
    }
    if (Wide <= -2147483648.0)
    {
        return -2147483647 - 1;
    }
    return int32(Wide);
}
