/*
 * Ties the foundation snap-fix flag to a switch in the mod's configuration. Binding walks from the
 * game instance to the config manager, the root section and the switch; a missing link logs a
 * warning and leaves the flag at its default. Once bound, the flag follows the switch through the
 * change callback.
 */
#include "ArcwrightGameInstanceModule.h"

#include "Arcwright_SnapFix.h"
#include "ArcwrightLog.h"
#include "Configuration/ConfigManager.h"
#include "Configuration/ConfigPropertyBool.h"
#include "Configuration/ConfigPropertySection.h"
#include "Engine/GameInstance.h"

namespace
{
    const TCHAR* const SnapFixKey = TEXT("CurvedFoundationSnapFix");

    // The section's own child of that name, else the first found in its sections, in their order.
    UConfigProperty* FindInTree(const UConfigPropertySection* Section, const FString& Key)
    {
        // A direct child wins over anything deeper. After that the search goes depth first: if
        // section A holds the key two levels down and a later section B holds it directly, A's is
        // returned.
        if (UConfigProperty* const Own = Section->FindProperty(Key))
        {
            return Own;
        }
        for (const TPair<FString, TObjectPtr<UConfigProperty>>& Child : Section->SectionProperties)
        {
            // Children that are not sections become null here and are passed over.
            const UConfigPropertySection* const ChildSection = Cast<UConfigPropertySection>(Child.Value.Get());
            UConfigProperty* const Found = ChildSection != nullptr ? FindInTree(ChildSection, Key) : nullptr;
            if (Found != nullptr)
            {
                return Found;
            }
        }
        return nullptr;
    }
}

void UArcwrightGameInstanceModule::BindSnapFixConfig()
{
    const UGameInstance* const GameInstance = GetGameInstance();
    UConfigManager* const ConfigManager = GameInstance != nullptr ? GameInstance->GetSubsystem<UConfigManager>()
                                                                  : nullptr;
    if (ConfigManager == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "SnapFix: no config manager, staying at the compiled-in default");
        return;
    }
    SnapFixConfigRoot = ConfigManager->GetConfigurationRootSection(FConfigId(TEXT("Arcwright"), FString()));
    if (SnapFixConfigRoot == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "SnapFix: config is not registered, staying at the compiled-in default");
        return;
    }
    // The search stops at the first property of that name, so one that is not a bool ends up null
    // here, just like a missing one.
    UConfigPropertyBool* const Switch = Cast<UConfigPropertyBool>(FindInTree(SnapFixConfigRoot, SnapFixKey));
    if (Switch == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "SnapFix: config property '%s' is not in the asset yet, staying enabled", SnapFixKey);
        return;
    }
    SnapFixConfigProperty = Switch;
    // Bound by name and held weakly, so a module that is gone is not called.
    SnapFixConfigProperty->OnPropertyValueChanged.AddDynamic(this,
                                                             &UArcwrightGameInstanceModule::OnSnapFixConfigChanged);
    // The callback reports changes only, so the value already stored has to be read once here.
    bFoundationSnapFixEnabled = SnapFixConfigProperty->Value;
    ARCWRIGHT_LOG(Display, "SnapFix: config bound, enabled = %d", bFoundationSnapFixEnabled ? 1 : 0);
}

void UArcwrightGameInstanceModule::OnSnapFixConfigChanged()
{
    if (SnapFixConfigProperty == nullptr)
    {
        return;
    }
    // The callback carries no value, so the property is read again.
    bFoundationSnapFixEnabled = SnapFixConfigProperty->Value;
    ARCWRIGHT_LOG(Display, "SnapFix: toggled to %d", bFoundationSnapFixEnabled ? 1 : 0);
}
