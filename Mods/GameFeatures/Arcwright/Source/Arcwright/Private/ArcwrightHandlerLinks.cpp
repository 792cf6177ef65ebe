/*
 * Fills a mode handler's members through references and pointers that the handler lends, so each
 * write lands in the handler itself. Cache works down a chain in which later links come from
 * earlier ones: the gun gives the aim and the hologram, the hologram gives its parameters and the
 * inventory, and the module gives the curve parameters. Links written before a failed check stay
 * written, so only a true result means that the whole set belongs together.
 */
#include "ArcwrightHandlerLinks.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

bool ArcwrightHandlerLinks::Cache(const FArcwrightHandlerLinks& Links, AKSBuildGun* InBuildGun,
                                  UArcwrightGameInstanceModule* InGameInstanceModule)
{
    if (ARCWRIGHT_IS_NULL(InBuildGun))
    {
        return false;
    }
    Links.BuildGun = InBuildGun;
    if (ARCWRIGHT_IS_NULL(InGameInstanceModule))
    {
        return false;
    }
    Links.GameInstanceModule = InGameInstanceModule;
    // The messages name the handler's members, which these links stand for.
    if (Links.HitResultPtr != nullptr)
    {
        *Links.HitResultPtr = &InBuildGun->GetHitResult();
        if (ArcwrightLog::LogIfNull(*Links.HitResultPtr == nullptr, TEXT("this->HitResultPtr"), uint32(__LINE__)))
        {
            return false;
        }
    }
    Links.CachedHologram = Arcwright_Helpers::GetHoloFromBuildGun(InBuildGun);
    if (ArcwrightLog::LogIfNull(Links.CachedHologram == nullptr, TEXT("this->CachedHologram"), uint32(__LINE__)))
    {
        return false;
    }
    Links.HoloParams = Arcwright_Helpers::GetHoloParams(Links.CachedHologram, nullptr);
    Links.PlayerInventory = Arcwright_Helpers::GetPlayerInventoryFromHolo(Links.CachedHologram);
    if (ArcwrightLog::LogIfNull(Links.PlayerInventory == nullptr, TEXT("this->PlayerInventory"), uint32(__LINE__)))
    {
        return false;
    }
    if (Links.CurveParamsPtr != nullptr)
    {
        *Links.CurveParamsPtr = &InGameInstanceModule->CurveParams;
        if (ArcwrightLog::LogIfNull(*Links.CurveParamsPtr == nullptr, TEXT("this->CurveParamsPtr"), uint32(__LINE__)))
        {
            return false;
        }
        // Copies the values, not the pointer, so later edits to the module's parameters leave this
        // snapshot as it was.
        if (Links.LastCurveParams != nullptr)
        {
            *Links.LastCurveParams = **Links.CurveParamsPtr;
        }
    }
    return true;
}
