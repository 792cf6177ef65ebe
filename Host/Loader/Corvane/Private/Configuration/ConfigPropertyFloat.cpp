/*
 * Holds a float that broadcasts when it changes, and writes it into float and double fields.
 * Integer fields are refused even for whole values: 2.0 does not fit an int32 field.
 */
#include "Configuration/ConfigPropertyFloat.h"

#include "Configuration/ConfigFieldWriting.h"
#include "UObject/UnrealType.h"

using namespace CorvaneConfigFields;

void UConfigPropertyFloat::SetValue(float NewValue)
{
    if (Value == NewValue)
    {
        return;
    }
    Value = NewValue;
    OnPropertyValueChanged.Broadcast();
}

bool UConfigPropertyFloat::FitsField(const FProperty* Field) const
{
    return IsFloatingPointField(Field);
}

void UConfigPropertyFloat::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    (void)KeyPath;
    SetFloatingPoint(Field, FieldValue, Value);
}

FString UConfigPropertyFloat::DescribeKind() const
{
    return TEXT("a float");
}
