/*
 * Reapplies the power link rule to the whole world whenever the minimum changes. Init makes the
 * subscription, and without a settings manager it leaves the delegate unbound.
 */
#include "TandemorSubsystem.h"

#include "Engine/World.h"
#include "TandemorPowerLinkRule.h"

ATandemorSubsystem::ATandemorSubsystem()
{
    // Every world applies the minimum to its own buildings, clients included.
    ReplicationPolicy = ESubsystemReplicationPolicy::SpawnLocal;
}

void ATandemorSubsystem::Init()
{
    USessionSettingsManager* const SessionSettings = UWorld::GetSubsystem<USessionSettingsManager>(GetWorld());
    if (SessionSettings == nullptr)
    {
        return;
    }
    // Bound before it is handed over, so the manager receives a delegate that can already be
    // called.
    OnMinConnectionsUpdated.BindUObject(this, &ATandemorSubsystem::OnSessionSettingUpdated);
    SessionSettings->SubscribeToOptionUpdate(FTandemorPowerLinkRule::MinConnectionsKey, OnMinConnectionsUpdated);
}

void ATandemorSubsystem::OnSessionSettingUpdated(FString /*StrId*/, FVariant /*Value*/)
{
    FTandemorPowerLinkRule::ApplyToWorld(GetWorld());
}
