/*
 * Keeps a tree of values per configuration, built from the registry's effective JSON, and fills
 * records from it through cached plans. Initialize builds the registered configurations and then
 * listens for changes; a change is applied to the existing tree, or a new tree is built where that
 * fails. A fill looks for the plan of its configuration and record type and makes one at first
 * use. Plans point into the trees, so the whole cache is emptied before a tree is touched.
 */
#include "Configuration/ConfigManager.h"

#include "Configuration/ConfigFillPlan.h"
#include "Configuration/ConfigPropertySection.h"
#include "Configuration/ConfigurationTree.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "LoaderLog.h"
#include "UObject/Class.h"

void UConfigManager::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    FModConfigurationRegistry& Registry = FModConfigurationRegistry::Get();
    for (const FConfigId& ConfigId : Registry.GetRegisteredConfigurations())
    {
        BuildConfiguration(ConfigId);
    }
    ChangedHandle = Registry.OnConfigurationChanged.AddUObject(this, &UConfigManager::OnConfigurationChanged);
}

void UConfigManager::Deinitialize()
{
    FModConfigurationRegistry::Get().OnConfigurationChanged.Remove(ChangedHandle);
    FillPlans.Empty();
    Super::Deinitialize();
}

void UConfigManager::FillConfigurationStruct(const FConfigId& ConfigId, const FDynamicStructInfo& StructInfo)
{
    if (!StructInfo.Struct || !StructInfo.StructValue)
    {
        UE_LOG(LogConfigManager, Error, TEXT("Cannot fill the configuration of '%s': no record given"),
               *FModConfigurationRegistry::MakeKey(ConfigId));
        return;
    }
    // Both must match, since one configuration may fill several record types, each with its own
    // offsets.
    for (const TSharedRef<FConfigFillPlan>& Plan : FillPlans)
    {
        if (Plan->Struct == StructInfo.Struct && Plan->ConfigId == ConfigId)
        {
            CorvaneConfigFillPlan::Fill(*Plan, StructInfo.StructValue);
            return;
        }
    }
    const UConfigPropertySection* Root = GetConfigurationRootSection(ConfigId);
    if (!Root)
    {
        // Callers fill at every use; once is enough to tell.
        const FString Key = FModConfigurationRegistry::MakeKey(ConfigId);
        // The key stays in the set until a build succeeds, so a configuration that is lost again
        // later is reported again.
        if (!ReportedMissing.Contains(Key))
        {
            ReportedMissing.Add(Key);
            UE_LOG(LogConfigManager, Warning, TEXT("'%s' has no configuration; %s keeps its values"), *Key,
                   *StructInfo.Struct->GetName());
        }
        return;
    }
    const TSharedRef<FConfigFillPlan> Plan = MakeShared<FConfigFillPlan>(CorvaneConfigFillPlan::Make(
        ConfigId, StructInfo.Struct, *Root, FModConfigurationRegistry::MakeKey(ConfigId)));
    FillPlans.Add(Plan);
    CorvaneConfigFillPlan::Fill(*Plan, StructInfo.StructValue);
}

UConfigPropertySection* UConfigManager::GetConfigurationRootSection(const FConfigId& ConfigId) const
{
    const TObjectPtr<UConfigPropertySection>* Found = Configurations.Find(FModConfigurationRegistry::MakeKey(ConfigId));
    return Found ? Found->Get() : nullptr;
}

void UConfigManager::OnConfigurationChanged(const FConfigId& ConfigId)
{
    // Plans of other configurations go too; they are made again at their next fill.
    FillPlans.Empty();
    UConfigPropertySection* Existing = GetConfigurationRootSection(ConfigId);
    FString Effective;
    CorvaneConfigurationJson::FJson Json;
    CorvaneConfigurationJson::FProblem Problem;
    // The steps run in order and the first failure leads to a full rebuild. When Apply succeeds,
    // the root section stays the same object, so pointers obtained from
    // GetConfigurationRootSection still lead to the current tree.
    if (!Existing || !FModConfigurationRegistry::Get().GetEffectiveConfiguration(ConfigId, Effective) ||
        !CorvaneConfigurationJson::Parse(Effective.ToUtf8(), Json, Problem) ||
        !CorvaneConfigurationTree::Apply(*Existing, Json))
    {
        BuildConfiguration(ConfigId);
    }
}

void UConfigManager::BuildConfiguration(const FConfigId& ConfigId)
{
    FillPlans.Empty();
    const FString Key = FModConfigurationRegistry::MakeKey(ConfigId);
    FString Effective;
    CorvaneConfigurationJson::FJson Json;
    CorvaneConfigurationJson::FProblem Problem;
    if (!FModConfigurationRegistry::Get().GetEffectiveConfiguration(ConfigId, Effective) ||
        !CorvaneConfigurationJson::Parse(Effective.ToUtf8(), Json, Problem))
    {
        // Without usable JSON the old tree is dropped too; lookups then give null and records keep
        // their values.
        Configurations.Remove(Key);
        return;
    }
    // Add replaces the root already stored under this key, which is why the plans had to go first.
    Configurations.Add(Key, CorvaneConfigurationTree::Build(this, Json));
    ReportedMissing.Remove(Key);
}
