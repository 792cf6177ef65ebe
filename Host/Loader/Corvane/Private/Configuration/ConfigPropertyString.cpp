/*
 * Holds a string that broadcasts when it changes, and writes it into string, name and text fields,
 * or into enumeration fields as the name of an enumerator. FitsField must have agreed before
 * WriteField runs.
 */
#include "Configuration/ConfigPropertyString.h"

#include "Configuration/ConfigFieldWriting.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

using namespace CorvaneConfigFields;

void UConfigPropertyString::SetValue(const FString& NewValue)
{
    // The == of FString ignores case, so a change from "on" to "On" would be lost with it.
    if (Value.Equals(NewValue, ESearchCase::CaseSensitive))
    {
        return;
    }
    Value = NewValue;
    OnPropertyValueChanged.Broadcast();
}

bool UConfigPropertyString::FitsField(const FProperty* Field) const
{
    if (const UEnum* Enum = EnumOf(Field))
    {
        // INDEX_NONE means that the enumeration has no such name.
        return Enum->GetValueByNameString(Value) != INDEX_NONE;
    }
    return CastField<FStrProperty>(Field) || CastField<FNameProperty>(Field) || CastField<FTextProperty>(Field);
}

void UConfigPropertyString::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    (void)KeyPath;
    if (const UEnum* Enum = EnumOf(Field))
    {
        SetInteger(Field, FieldValue, Enum->GetValueByNameString(Value));
    }
    else if (const FStrProperty* StrField = CastField<FStrProperty>(Field))
    {
        StrField->SetPropertyValue(FieldValue, Value);
    }
    else if (const FNameProperty* NameField = CastField<FNameProperty>(Field))
    {
        NameField->SetPropertyValue(FieldValue, FName(*Value));
    }
    else
    {
        // What is left can only be a text field, as FitsField accepts nothing else.
        CastField<FTextProperty>(Field)->SetPropertyValue(FieldValue, FText::FromString(Value));
    }
}

FString UConfigPropertyString::DescribeKind() const
{
    return FString::Printf(TEXT("the string \"%s\""), *Value);
}
