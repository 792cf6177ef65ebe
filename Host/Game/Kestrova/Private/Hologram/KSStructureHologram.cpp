/*
 * Places structure holograms as the parent class does, behind a patch point.
 */
#include "Hologram/KSStructureHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

void AKSStructureHologram::SetHologramLocationAndRotation(const FHitResult& HitResult)
{
    // The template is written out because the name given here carries a different class from the
    // method's.
    return TPatchPoint<&AKSStructureHologram::SetHologramLocationAndRotation_Game,
                       TEXT("AKSPillarHologram::SetHologramLocationAndRotation")>::Call(this, HitResult);
}

void AKSStructureHologram::SetHologramLocationAndRotation_Game(const FHitResult& HitResult)
{
    Super::SetHologramLocationAndRotation(HitResult);
}
