/*
 * Holds a list of values and writes it into a reflected array field, leaving the test and the
 * write of each element to the element itself.
 */
#include "Configuration/ConfigPropertyArray.h"

#include "UObject/UnrealType.h"

void UConfigPropertyArray::SetValues(const TArray<TObjectPtr<UConfigProperty>>& NewValues)
{
    Values = NewValues;
    OnPropertyValueChanged.Broadcast();
}

bool UConfigPropertyArray::FitsField(const FProperty* Field) const
{
    const FArrayProperty* ArrayField = CastField<FArrayProperty>(Field);
    if (!ArrayField)
    {
        return false;
    }
    // One misfit refuses the whole array, before WriteField has emptied the field. An empty array
    // fits whatever the element type.
    for (const UConfigProperty* Element : Values)
    {
        if (!Element->FitsField(ArrayField->Inner))
        {
            return false;
        }
    }
    return true;
}

void UConfigPropertyArray::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    const FArrayProperty* ArrayField = CastField<FArrayProperty>(Field);
    FScriptArrayHelper Helper(ArrayField, FieldValue);
    Helper.EmptyValues();
    // The new elements are constructed here, so a section element may write just some of its
    // fields.
    Helper.AddValues(Values.Num());
    for (int32 Index = 0; Index < Values.Num(); ++Index)
    {
        Values[Index]->WriteField(ArrayField->Inner, Helper.GetRawPtr(Index), FConfigKeyPath{&KeyPath, nullptr, Index});
    }
}

FString UConfigPropertyArray::DescribeKind() const
{
    return TEXT("an array");
}
