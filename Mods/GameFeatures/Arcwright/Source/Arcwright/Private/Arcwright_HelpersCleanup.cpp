/*
 * Takes holograms apart and manages the construct disqualifiers kept on them. CleanupHologram
 * passes the non-null children, and on request the hologram itself, through RetireHologram, which
 * detaches, releases and destroys. The disqualifier functions work straight on the hologram's own
 * list and return without touching it when the hologram is null.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Construction/KSConstructDisqualifier.h"
#include "Engine/EngineTypes.h"
#include "Hologram/KSHologram.h"

namespace
{
    void RetireHologram(AKSHologram& Hologram)
    {
        // Keeping the world transform stops the hologram from jumping when its parent's transform
        // no longer applies to it.
        Hologram.DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
        Hologram.SetHologramInUse(false);
        Hologram.Destroy();
    }
}

bool Arcwright_Helpers::CleanupHologram(AKSHologram* Hologram, bool bDestroySelf)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return false;
    }
    // The loop removes entries from Hologram->Children, and an array must not change while a
    // ranged for walks it, so it walks a copy.
    const TArray<TObjectPtr<AKSHologram>> Children = Hologram->Children;
    for (AKSHologram* const Child : Children)
    {
        Hologram->Children.Remove(Child);
        if (Child == nullptr)
        {
            continue;
        }
        // The map is keyed by the child's name, so the entry goes while the child can still be
        // asked for it.
        Hologram->ChildHologramMap.Remove(Child->GetFName());
        RetireHologram(*Child);
    }
    if (bDestroySelf)
    {
        RetireHologram(*Hologram);
    }
    return true;
}

void Arcwright_Helpers::AddConstructDisqualifier(AKSHologram* Hologram,
                                                 TSubclassOf<UKSConstructDisqualifier> Disqualifier)
{
    if (Hologram != nullptr && Disqualifier != nullptr)
    {
        Hologram->AddConstructDisqualifier(Disqualifier);
    }
}

TArray<TSubclassOf<UKSConstructDisqualifier>> Arcwright_Helpers::GetConstructDisqualifiers(const AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return {};
    }
    for (const TSubclassOf<UKSConstructDisqualifier>& Disqualifier : Hologram->ConstructDisqualifiers)
    {
        // Null entries are only reported. The returned copy still holds them, so callers have to
        // expect them.
        if (Disqualifier == nullptr)
        {
            ARCWRIGHT_LOG(Warning, "Encountered a null disqualifier pointer in hologram %s", *Hologram->GetName());
        }
    }
    return Hologram->ConstructDisqualifiers;
}

void Arcwright_Helpers::ResetConstructDisqualifiers(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return;
    }
    Hologram->ConstructDisqualifiers.Empty();
}
