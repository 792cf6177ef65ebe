#include "TestGameWorldModule.h"

#include "TestLifecycleJournal.h"

void UTestGameWorldModule::DispatchLifecycleEvent(ELifecyclePhase Phase)
{
    Super::DispatchLifecycleEvent(Phase);
    GetTestLifecycleJournal().Add(FString::Printf(TEXT("World %s %d"), *Label, int32(Phase)));
}

void UTestGameWorldModule::BeginDestroy()
{
    Super::BeginDestroy();
    // The class default object goes the same way at process end; only modules journal.
    if (!HasAnyFlags(RF_ClassDefaultObject))
    {
        GetTestLifecycleJournal().Add(FString::Printf(TEXT("World %s destroyed"), *Label));
    }
}
