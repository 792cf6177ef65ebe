/*
 * Holds a bool that tells its listeners about real changes only, and writes it into bool fields.
 */
#include "Configuration/ConfigPropertyBool.h"

#include "UObject/UnrealType.h"

void UConfigPropertyBool::SetValue(bool NewValue)
{
    if (Value == NewValue)
    {
        return;
    }
    Value = NewValue;
    OnPropertyValueChanged.Broadcast();
}

bool UConfigPropertyBool::FitsField(const FProperty* Field) const
{
    return CastField<FBoolProperty>(Field) != nullptr;
}

void UConfigPropertyBool::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    (void)KeyPath;
    // Written through the property because a bool field may be a single bit of a shared byte.
    CastField<FBoolProperty>(Field)->SetPropertyValue(FieldValue, Value);
}

FString UConfigPropertyBool::DescribeKind() const
{
    return TEXT("a bool");
}
