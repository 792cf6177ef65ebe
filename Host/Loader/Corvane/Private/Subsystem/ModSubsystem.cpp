/*
 * Defaults mod subsystems to spawning on the server; Init does nothing.
 */
#include "Subsystem/ModSubsystem.h"

AModSubsystem::AModSubsystem(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
    , ReplicationPolicy(ESubsystemReplicationPolicy::SpawnOnServer)
{
}

void AModSubsystem::Init()
{
}
