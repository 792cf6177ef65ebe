#pragma once

#include "CoreMinimal.h"
#include "ArcwrightHoloParams.h"
#include "UObject/ObjectPtr.h"

class AKSBuildGun;
class AKSHologram;
class UArcwrightGameInstanceModule;
class UKSInventoryComponent;
struct FArcwrightParameters;
struct FHitResult;

// The members a mode handler's Initialise fills, bound to the handler's own. A handler without the aim or the
// parameters leaves that pointer null, and its check is skipped.
struct FArcwrightHandlerLinks
{
    TObjectPtr<AKSBuildGun>& BuildGun;
    TObjectPtr<UArcwrightGameInstanceModule>& GameInstanceModule;
    TObjectPtr<AKSHologram>& CachedHologram;
    FArcwrightHoloParams& HoloParams;
    TObjectPtr<UKSInventoryComponent>& PlayerInventory;
    const FHitResult** HitResultPtr = nullptr;
    FArcwrightParameters** CurveParamsPtr = nullptr;
    FArcwrightParameters* LastCurveParams = nullptr;
};

namespace ArcwrightHandlerLinks
{
    // Checks and caches the inputs in the order every handler uses, stopping at the first missing one with the
    // null message under the member's own name; true once every link is there.
    bool Cache(const FArcwrightHandlerLinks& Links, AKSBuildGun* InBuildGun,
               UArcwrightGameInstanceModule* InGameInstanceModule);
}
