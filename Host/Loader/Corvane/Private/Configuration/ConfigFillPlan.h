#pragma once

// Which fields of a record a configuration has values for, worked out once per configuration and record type so
// that filling at every tick touches only those fields and builds no names.

#include "CoreMinimal.h"
#include "Configuration/ConfigManager.h"

class FProperty;
class UConfigProperty;
class UConfigPropertySection;
class UStruct;

// One field to write: nested sections are flattened into their fields, at offsets from the record's start.
struct FConfigFillStep
{
    const UConfigProperty* Value = nullptr;
    const FProperty* Field = nullptr;
    // The structure whose field this is, for warnings.
    const UStruct* Owner = nullptr;
    int32 Offset = 0;
    FString KeyPath;
};

struct FConfigFillPlan
{
    FConfigId ConfigId;
    const UScriptStruct* Struct = nullptr;
    TArray<FConfigFillStep> Steps;
};

namespace CorvaneConfigFillPlan
{
    // Holds pointers into the tree: make a new plan whenever the tree is rebuilt or changed.
    FConfigFillPlan Make(const FConfigId& ConfigId, const UScriptStruct* Struct, const UConfigPropertySection& Root,
                         const FString& RootKey);

    // Writes every planned value that fits its field; one that does not leaves the field and is warned about.
    void Fill(const FConfigFillPlan& Plan, void* StructValue);
}
