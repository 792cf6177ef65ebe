/*
 * Turns a JSON object into a tree of property objects, and lays newer JSON over a tree built
 * earlier. Building recurses through sections and arrays, creating each property with its parent
 * as outer. Applying makes two passes over the same JSON: the first compares shapes and writes
 * nothing, the second hands values to the properties' setters. The second pass relies on the
 * first, since it looks up keys and reads typed values without checking them again.
 */
#include "Configuration/ConfigurationTree.h"

#include "Configuration/ConfigPropertyArray.h"
#include "Configuration/ConfigPropertyBool.h"
#include "Configuration/ConfigPropertyFloat.h"
#include "Configuration/ConfigPropertyInteger.h"
#include "Configuration/ConfigPropertySection.h"
#include "Configuration/ConfigPropertyString.h"

using CorvaneConfigurationJson::FJson;

namespace CorvaneConfigurationTree
{
namespace
{
    // Declared ahead because sections and values build each other recursively.
    UConfigProperty* BuildValue(UObject* Outer, const FJson& Value);

    UConfigPropertySection* BuildSection(UObject* Outer, const FJson& Section)
    {
        UConfigPropertySection* Result = NewObject<UConfigPropertySection>(Outer);
        for (auto It = Section.begin(); It != Section.end(); ++It)
        {
            Result->SectionProperties.Add(FString::FromUtf8(It.key()), BuildValue(Result, It.value()));
        }
        return Result;
    }

    // Picks the property class from the JSON kind alone, so 5 becomes an integer property and 5.0
    // a float one. Null has no branch: it would reach the string case at the end, where
    // get<std::string> throws, so the JSON must not contain it. Fields are written directly here,
    // while ApplyValue goes through the setters.
    UConfigProperty* BuildValue(UObject* Outer, const FJson& Value)
    {
        if (Value.is_object())
        {
            return BuildSection(Outer, Value);
        }
        if (Value.is_array())
        {
            UConfigPropertyArray* Result = NewObject<UConfigPropertyArray>(Outer);
            for (const FJson& Element : Value)
            {
                Result->Values.Add(BuildValue(Result, Element));
            }
            return Result;
        }
        if (Value.is_boolean())
        {
            UConfigPropertyBool* Result = NewObject<UConfigPropertyBool>(Outer);
            Result->Value = Value.get<bool>();
            return Result;
        }
        // Tested before is_number, which is also true for integers and would turn them into float
        // properties.
        if (Value.is_number_integer())
        {
            UConfigPropertyInteger* Result = NewObject<UConfigPropertyInteger>(Outer);
            Result->Value = int32(Value.get<int64>());
            return Result;
        }
        if (Value.is_number())
        {
            UConfigPropertyFloat* Result = NewObject<UConfigPropertyFloat>(Outer);
            Result->Value = float(Value.get<double>());
            return Result;
        }
        UConfigPropertyString* Result = NewObject<UConfigPropertyString>(Outer);
        Result->Value = FString::FromUtf8(Value.get<std::string>());
        return Result;
    }

    // Compares kinds, not values. In a section, equal counts plus a property for each JSON key
    // mean that neither side has extra keys: {A, B} against a section of A, B and C fails on 2 !=
    // 3, and {A, B, D} fails because D is not found.
    bool HasShapeOf(const UConfigProperty* Property, const FJson& Value)
    {
        if (const UConfigPropertySection* Section = Cast<UConfigPropertySection>(Property))
        {
            if (!Value.is_object() || int32(Value.size()) != Section->SectionProperties.Num())
            {
                return false;
            }
            for (auto It = Value.begin(); It != Value.end(); ++It)
            {
                const UConfigProperty* Child = Section->FindProperty(FString::FromUtf8(It.key()));
                if (!Child || !HasShapeOf(Child, It.value()))
                {
                    return false;
                }
            }
            return true;
        }
        if (Property->IsA<UConfigPropertyArray>())
        {
            // Elements are not looked at, because ApplyValue rebuilds them when they differ. A new
            // length or element kind is therefore not a change of shape.
            return Value.is_array();
        }
        if (Property->IsA<UConfigPropertyBool>())
        {
            return Value.is_boolean();
        }
        if (Property->IsA<UConfigPropertyInteger>())
        {
            return Value.is_number_integer();
        }
        if (Property->IsA<UConfigPropertyFloat>())
        {
            // A JSON integer such as 5 does not match here, as BuildValue would have made an
            // integer property of it.
            return Value.is_number_float();
        }
        return Property->IsA<UConfigPropertyString>() && Value.is_string();
    }

    bool HasValueOf(const UConfigProperty* Property, const FJson& Value);

    bool ArrayHasValuesOf(const UConfigPropertyArray& Array, const FJson& Value)
    {
        if (int32(Value.size()) != Array.Values.Num())
        {
            return false;
        }
        for (int32 Index = 0; Index < Array.Values.Num(); ++Index)
        {
            // Shape comes first because HasValueOf reads typed values without checks. If an
            // element was a bool and is now a string, this stops before get<bool> could throw.
            if (!HasShapeOf(Array.Values[Index], Value[Index]) || !HasValueOf(Array.Values[Index], Value[Index]))
            {
                return false;
            }
        }
        return true;
    }

    // Needs a pair that HasShapeOf has accepted, so that each key has its property and the kinds
    // agree.
    bool HasValueOf(const UConfigProperty* Property, const FJson& Value)
    {
        if (const UConfigPropertySection* Section = Cast<UConfigPropertySection>(Property))
        {
            for (auto It = Value.begin(); It != Value.end(); ++It)
            {
                if (!HasValueOf(Section->FindProperty(FString::FromUtf8(It.key())), It.value()))
                {
                    return false;
                }
            }
            return true;
        }
        if (const UConfigPropertyArray* Array = Cast<UConfigPropertyArray>(Property))
        {
            return ArrayHasValuesOf(*Array, Value);
        }
        if (const UConfigPropertyBool* Bool = Cast<UConfigPropertyBool>(Property))
        {
            return Bool->Value == Value.get<bool>();
        }
        if (const UConfigPropertyInteger* Integer = Cast<UConfigPropertyInteger>(Property))
        {
            return Integer->Value == int32(Value.get<int64>());
        }
        if (const UConfigPropertyFloat* Float = Cast<UConfigPropertyFloat>(Property))
        {
            // The JSON number is narrowed just as it was when stored. A stored 0.1f differs from
            // the double 0.1, so without the cast an unchanged value would look changed.
            return Float->Value == float(Value.get<double>());
        }
        return CastChecked<UConfigPropertyString>(Property)->Value == FString::FromUtf8(Value.get<std::string>());
    }

    // Needs a pair that HasShapeOf has accepted. Bools, numbers and strings are passed to SetValue
    // without being compared here; only arrays are compared first.
    void ApplyValue(UConfigProperty* Property, const FJson& Value)
    {
        if (UConfigPropertySection* Section = Cast<UConfigPropertySection>(Property))
        {
            for (auto It = Value.begin(); It != Value.end(); ++It)
            {
                ApplyValue(Section->FindProperty(FString::FromUtf8(It.key())), It.value());
            }
        }
        else if (UConfigPropertyArray* Array = Cast<UConfigPropertyArray>(Property))
        {
            // Elements are replaced together, not updated in place, so an equal array is left
            // alone and keeps its element objects. Going from [1, 2] to [1, 2, 3] differs in
            // length and builds three new properties.
            if (!ArrayHasValuesOf(*Array, Value))
            {
                TArray<TObjectPtr<UConfigProperty>> Elements;
                for (const FJson& Element : Value)
                {
                    Elements.Add(BuildValue(Array, Element));
                }
                Array->SetValues(Elements);
            }
        }
        else if (UConfigPropertyBool* Bool = Cast<UConfigPropertyBool>(Property))
        {
            Bool->SetValue(Value.get<bool>());
        }
        else if (UConfigPropertyInteger* Integer = Cast<UConfigPropertyInteger>(Property))
        {
            Integer->SetValue(int32(Value.get<int64>()));
        }
        else if (UConfigPropertyFloat* Float = Cast<UConfigPropertyFloat>(Property))
        {
            Float->SetValue(float(Value.get<double>()));
        }
        else
        {
            CastChecked<UConfigPropertyString>(Property)->SetValue(FString::FromUtf8(Value.get<std::string>()));
        }
    }
}

UConfigPropertySection* Build(UObject* Outer, const FJson& Section)
{
    return BuildSection(Outer, Section);
}

bool Apply(UConfigPropertySection& Root, const FJson& Section)
{
    // The whole tree is checked before the first write, so a mismatch deep in a later section
    // cannot leave earlier sections already updated.
    if (!HasShapeOf(&Root, Section))
    {
        return false;
    }
    ApplyValue(&Root, Section);
    return true;
}
}
