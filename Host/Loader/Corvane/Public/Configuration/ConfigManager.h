#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"

#include "ConfigManager.generated.h"

class UConfigPropertySection;
class UScriptStruct;
struct FConfigFillPlan;

// Addresses one configuration of a mod; most mods have one, under the empty category.
USTRUCT(BlueprintType)
struct CORVANE_API FConfigId
{
    GENERATED_BODY()

    FConfigId() = default;
    FConfigId(const FString& InModReference, const FString& InCategory)
        : ModReference(InModReference)
        , Category(InCategory)
    {
    }

    bool operator==(const FConfigId& Other) const
    {
        return ModReference == Other.ModReference && Category == Other.Category;
    }

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Configuration")
    FString ModReference;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Configuration")
    FString Category;
};

// A caller's record and its reflected type, filled in place.
struct FDynamicStructInfo
{
    const UScriptStruct* Struct = nullptr;
    void* StructValue = nullptr;
};

// Each mod's configuration as a tree of properties, one tree per configuration, built when the game instance
// starts from the mod's defaults and the user's values, and kept up to date when those change.
UCLASS()
class CORVANE_API UConfigManager : public UGameInstanceSubsystem
{
    GENERATED_BODY()

public:
    virtual void Initialize(FSubsystemCollectionBase& Collection) override;
    virtual void Deinitialize() override;

    // Writes the configuration's current values into the record by field names, sections into nested
    // structures; fields without a value, or with a value that does not fit them, keep what they hold.
    void FillConfigurationStruct(const FConfigId& ConfigId, const FDynamicStructInfo& StructInfo);

    // Null when the mod has no configuration of that id.
    UConfigPropertySection* GetConfigurationRootSection(const FConfigId& ConfigId) const;

private:
    void OnConfigurationChanged(const FConfigId& ConfigId);
    void BuildConfiguration(const FConfigId& ConfigId);

    // Keyed by "ModReference" or "ModReference:Category".
    UPROPERTY()
    TMap<FString, TObjectPtr<UConfigPropertySection>> Configurations;

    TSet<FString> ReportedMissing;
    FDelegateHandle ChangedHandle;

    // One per configuration and record type filled so far; they point into the trees, so any change drops them.
    TArray<TSharedRef<FConfigFillPlan>> FillPlans;
};
