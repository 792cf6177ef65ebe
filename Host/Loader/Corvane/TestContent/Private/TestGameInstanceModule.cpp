/*
 * Hands each phase to the base class first, then journals the label, the phase number and whether
 * a world was there.
 */
#include "TestGameInstanceModule.h"

#include "TestLifecycleJournal.h"

void UTestGameInstanceModule::DispatchLifecycleEvent(ELifecyclePhase Phase)
{
    Super::DispatchLifecycleEvent(Phase);
    GetTestLifecycleJournal().Add(
        FString::Printf(TEXT("Instance %s %d%s"), *Label, int32(Phase), GetWorld() ? TEXT(" with world") : TEXT("")));
}
