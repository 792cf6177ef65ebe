#pragma once

// What the properties share when they write into reflected fields: the numeric and enumeration rules, and the
// warning about a value that does not fit.

#include "CoreMinimal.h"

class FProperty;
class UConfigProperty;
class UEnum;
class UStruct;

namespace CorvaneConfigFields
{
    // The enumeration of an enumeration field (an enum class or a byte with an enumeration), or null.
    const UEnum* EnumOf(const FProperty* Field);

    // An integer field without an enumeration whose range holds the value.
    bool IntegerFieldHolds(const FProperty* Field, int64 Value);
    bool IsFloatingPointField(const FProperty* Field);

    // Writes an integer into an integer or enumeration field, a number into a floating-point one.
    void SetInteger(const FProperty* Field, void* FieldValue, int64 Value);
    void SetFloatingPoint(const FProperty* Field, void* FieldValue, double Value);

    FString JoinKey(const FString& KeyPath, const FString& Key);

    // The field of Owner keeps its value.
    void WarnDoesNotFit(const FString& KeyPath, const UConfigProperty& Value, const FProperty* Field,
                        const UStruct* Owner);
}
