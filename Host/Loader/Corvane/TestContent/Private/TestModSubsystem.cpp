/*
 * Each Init runs the base class first, then journals its kind and the world's net mode, which
 * shows where it was spawned.
 */
#include "TestModSubsystem.h"

#include "Engine/World.h"
#include "TestLifecycleJournal.h"

namespace
{
    // The subsystem must already belong to a world.
    void Journal(const AModSubsystem& Subsystem, const TCHAR* Kind)
    {
        GetTestLifecycleJournal().Add(
            FString::Printf(TEXT("%s Init in net mode %d"), Kind, int32(Subsystem.GetWorld()->GetNetMode())));
    }
}

ATestModSubsystem::ATestModSubsystem()
{
    ReplicationPolicy = ESubsystemReplicationPolicy::SpawnLocal;
}

void ATestModSubsystem::Init()
{
    Super::Init();
    Journal(*this, TEXT("Subsystem"));
}

void ATestServerModSubsystem::Init()
{
    Super::Init();
    Journal(*this, TEXT("Server subsystem"));
}
