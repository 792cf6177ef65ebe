/*
 * Matches a section's values with a record's fields once, then writes them as often as needed
 * without looking up names again. Make walks the structure and flattens nested sections into one
 * list of steps. Fill runs through that list and tests each value against its field at that
 * moment, since a step points to the value and holds no copy.
 */
#include "Configuration/ConfigFillPlan.h"

#include "Configuration/ConfigFieldWriting.h"
#include "Configuration/ConfigPropertySection.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace CorvaneConfigFillPlan
{
namespace
{
    void AddSteps(TArray<FConfigFillStep>& Steps, const UStruct* Struct, const UConfigPropertySection& Section,
                  int32 BaseOffset, const FString& KeyPath)
    {
        for (TFieldIterator<FProperty> It(Struct); It; ++It)
        {
            const FProperty* Field = *It;
            const UConfigProperty* Child = Section.FindProperty(Field->GetName());
            if (!Child)
            {
                continue;
            }
            const FString ChildPath = CorvaneConfigFields::JoinKey(KeyPath, Field->GetName());
            // Offsets add up on the way down: a structure at 16 with a field at 8 gives 24 from
            // the record's start.
            const int32 Offset = BaseOffset + Field->GetOffset_ForInternal();
            // A section always fits a structure field, whatever its values, so its fields are planned directly.
            const UConfigPropertySection* ChildSection = Cast<UConfigPropertySection>(Child);
            if (ChildSection && ChildSection->FitsField(Field))
            {
                AddSteps(Steps, CastField<FStructProperty>(Field)->Struct, *ChildSection, Offset, ChildPath);
                continue;
            }
            // A value that does not fit is planned as well, so that Fill can warn about it.
            Steps.Add(FConfigFillStep{Child, Field, Struct, Offset, ChildPath});
        }
    }
}

FConfigFillPlan Make(const FConfigId& ConfigId, const UScriptStruct* Struct, const UConfigPropertySection& Root,
                     const FString& RootKey)
{
    FConfigFillPlan Plan;
    Plan.ConfigId = ConfigId;
    Plan.Struct = Struct;
    AddSteps(Plan.Steps, Struct, Root, 0, RootKey);
    return Plan;
}

void Fill(const FConfigFillPlan& Plan, void* StructValue)
{
    for (const FConfigFillStep& Step : Plan.Steps)
    {
        if (!Step.Value->FitsField(Step.Field))
        {
            CorvaneConfigFields::WarnDoesNotFit(Step.KeyPath, *Step.Value, Step.Field, Step.Owner);
            continue;
        }
        // The step's path is already joined in full, so it is passed as a key without a parent.
        Step.Value->WriteField(Step.Field, static_cast<uint8*>(StructValue) + Step.Offset,
                               FConfigKeyPath{nullptr, &Step.KeyPath});
    }
}
}
