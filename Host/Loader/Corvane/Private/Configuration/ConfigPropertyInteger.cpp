/*
 * Holds a 32-bit integer that broadcasts when it changes, and writes it into integer, enumeration
 * and floating-point fields.
 */
#include "Configuration/ConfigPropertyInteger.h"

#include "Configuration/ConfigFieldWriting.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

using namespace CorvaneConfigFields;

void UConfigPropertyInteger::SetValue(int32 NewValue)
{
    if (Value == NewValue)
    {
        return;
    }
    Value = NewValue;
    OnPropertyValueChanged.Broadcast();
}

bool UConfigPropertyInteger::FitsField(const FProperty* Field) const
{
    if (const UEnum* Enum = EnumOf(Field))
    {
        // Being in the range of the underlying type is not enough; the enumeration must list the
        // value.
        return Enum->IsValidEnumValue(Value);
    }
    // 300 fits an int16 or a float field but not a uint8 one.
    return IntegerFieldHolds(Field, Value) || IsFloatingPointField(Field);
}

void UConfigPropertyInteger::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    (void)KeyPath;
    if (IsFloatingPointField(Field))
    {
        SetFloatingPoint(Field, FieldValue, Value);
        return;
    }
    SetInteger(Field, FieldValue, Value);
}

FString UConfigPropertyInteger::DescribeKind() const
{
    return FString::Printf(TEXT("the integer %d"), Value);
}
