#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UKSWorkBench;

// Each bench's count of items made in a row: 16 bits, wrapping, never saved. Benches are told apart by weak
// pointer, so a bench made where a destroyed one lived starts from 0.
class FBenchrushProducedCounts
{
public:
    static uint16 Get(const UKSWorkBench* Bench);
    static void Reset(const UKSWorkBench* Bench);
    static void Add(const UKSWorkBench* Bench, int32 NumProduced);

private:
    static TMap<TWeakObjectPtr<const UKSWorkBench>, uint16>& Counts();
    // Entries of destroyed benches go when a new bench joins, so the map stays as large as the living benches.
    static void ForgetDestroyedBenches();
};
