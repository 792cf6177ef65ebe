/*
 * Holds the one journal of the process, created at the first call.
 */
#include "TestLifecycleJournal.h"

TArray<FString>& GetTestLifecycleJournal()
{
    static TArray<FString> Journal;
    return Journal;
}
