/*
 * Tells which reflected number and enumeration fields a configuration value may go into, and does
 * the raw write. The value classes ask EnumOf, IntegerFieldHolds or IsFloatingPointField from
 * their FitsField, then call SetInteger or SetFloatingPoint from WriteField. The setters check
 * neither the kind of field nor the range, so the question has to come first.
 */
#include "Configuration/ConfigFieldWriting.h"

#include "Configuration/ConfigProperty.h"
#include "LoaderLog.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <limits>

namespace CorvaneConfigFields
{
const UEnum* EnumOf(const FProperty* Field)
{
    if (const FEnumProperty* EnumField = CastField<FEnumProperty>(Field))
    {
        return EnumField->GetEnum();
    }
    const FByteProperty* ByteField = CastField<FByteProperty>(Field);
    return ByteField ? ByteField->Enum : nullptr;
}

namespace
{
    template <class T>
    bool Holds(int64 Value)
    {
        // The largest uint64 turns into -1 as an int64, so the comparison below would refuse every
        // value. A non-negative int64 is within uint64 anyway.
        if constexpr (std::is_same_v<T, uint64>)
        {
            return Value >= 0;
        }
        else
        {
            return Value >= int64(std::numeric_limits<T>::min()) && Value <= int64(std::numeric_limits<T>::max());
        }
    }
}

bool IntegerFieldHolds(const FProperty* Field, int64 Value)
{
    // Has to come before the FByteProperty test: a byte with an enumeration is one too, and would
    // take 200 whether or not an enumerator has that value.
    if (EnumOf(Field))
    {
        return false;
    }
    if (CastField<FInt8Property>(Field))
    {
        return Holds<int8>(Value);
    }
    if (CastField<FByteProperty>(Field))
    {
        return Holds<uint8>(Value);
    }
    if (CastField<FInt16Property>(Field))
    {
        return Holds<int16>(Value);
    }
    if (CastField<FUInt16Property>(Field))
    {
        return Holds<uint16>(Value);
    }
    if (CastField<FIntProperty>(Field))
    {
        return Holds<int32>(Value);
    }
    if (CastField<FUInt32Property>(Field))
    {
        return Holds<uint32>(Value);
    }
    if (CastField<FInt64Property>(Field))
    {
        return true;
    }
    return CastField<FUInt64Property>(Field) && Holds<uint64>(Value);
}

bool IsFloatingPointField(const FProperty* Field)
{
    return CastField<FFloatProperty>(Field) || CastField<FDoubleProperty>(Field);
}

void SetInteger(const FProperty* Field, void* FieldValue, int64 Value)
{
    // An enum class field is not a numeric property itself; its number is stored through the
    // underlying one. A byte with an enumeration is numeric and takes the path below.
    if (const FEnumProperty* EnumField = CastField<FEnumProperty>(Field))
    {
        EnumField->GetUnderlyingProperty()->SetIntPropertyValue(FieldValue, Value);
        return;
    }
    CastField<FNumericProperty>(Field)->SetIntPropertyValue(FieldValue, Value);
}

void SetFloatingPoint(const FProperty* Field, void* FieldValue, double Value)
{
    CastField<FNumericProperty>(Field)->SetFloatingPointPropertyValue(FieldValue, Value);
}

FString JoinKey(const FString& KeyPath, const FString& Key)
{
    // An empty path adds no leading dot: "" and "Speed" give "Speed", "Mod" and "Speed" give
    // "Mod.Speed".
    return KeyPath.IsEmpty() ? Key : KeyPath + TEXT(".") + Key;
}

void WarnDoesNotFit(const FString& KeyPath, const UConfigProperty& Value, const FProperty* Field,
                    const UStruct* Owner)
{
    UE_LOG(LogConfigManager, Warning,
           TEXT("Configuration value '%s' is %s, which does not fit the field %s of %s; the field keeps its value"),
           *KeyPath, *Value.DescribeKind(), *Field->GetName(), *Owner->GetName());
}
}
