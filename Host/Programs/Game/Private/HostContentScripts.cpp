/*
 * Pairs each module that has scripted content with the function that makes its script, and makes
 * scripts only for those the module manager reports as loaded.
 */
#include "HostContentScript.h"

#include "Content/ModContentScripts.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogHostContent);

TArray<TUniquePtr<IHostContentScript>> MakeHostContentScripts()
{
    using FMakeScript = TUniquePtr<IHostContentScript> (*)();
    struct FModScript
    {
        const TCHAR* ModuleName;
        FMakeScript Make;
    };
    const FModScript ModScripts[] = {
        {TEXT("Tandemor"), &MakeTandemorContentScript},
        {TEXT("Benchrush"), &MakeBenchrushContentScript},
        {TEXT("Tierlift"), &MakeTierliftContentScript},
        {TEXT("Drawerkit"), &MakeDrawerkitContentScript},
        {TEXT("Quaylink"), &MakeQuaylinkContentScript},
        {TEXT("Arcwright"), &MakeArcwrightContentScript},
        {TEXT("Pacewell"), &MakePacewellContentScript},
    };

    TArray<TUniquePtr<IHostContentScript>> Scripts;
    for (const FModScript& ModScript : ModScripts)
    {
        // Asked at the moment of the call, so a module loaded later gets no script; the scripts
        // come out in table order, not load order.
        if (FModuleManager::Get().IsModuleLoaded(ModScript.ModuleName))
        {
            Scripts.Add(ModScript.Make());
        }
    }
    return Scripts;
}
