/*
 * Keeps the counts in one map for the whole process, made at first use; a bench without an entry
 * counts as 0, so a reset just removes the entry.
 */
#include "BenchrushProducedCounts.h"

#include "Crafting/KSWorkBench.h"

uint16 FBenchrushProducedCounts::Get(const UKSWorkBench* Bench)
{
    const uint16* const Count = Bench != nullptr ? Counts().Find(Bench) : nullptr;
    return Count != nullptr ? *Count : 0;
}

void FBenchrushProducedCounts::Reset(const UKSWorkBench* Bench)
{
    Counts().Remove(Bench);
}

void FBenchrushProducedCounts::Add(const UKSWorkBench* Bench, int32 NumProduced)
{
    if (Bench == nullptr || NumProduced == 0)
    {
        return;
    }
    uint16* Count = Counts().Find(Bench);
    if (Count == nullptr)
    {
        ForgetDestroyedBenches();
        // The pointer is taken after the sweep and the insertion, as adding to the map can move
        // its values. Benches already counted skip both.
        Count = &Counts().Add(Bench, 0);
    }
    *Count = uint16(*Count + uint32(NumProduced));
}

TMap<TWeakObjectPtr<const UKSWorkBench>, uint16>& FBenchrushProducedCounts::Counts()
{
    static TMap<TWeakObjectPtr<const UKSWorkBench>, uint16> PerBench;
    return PerBench;
}

void FBenchrushProducedCounts::ForgetDestroyedBenches()
{
    for (auto It = Counts().CreateIterator(); It; ++It)
    {
        if (!It->Key.IsValid())
        {
            It.RemoveCurrent();
        }
    }
}
