#pragma once

// FField: a member of a reflected struct or class that is not an object itself (a property). CastField finds
// what kind of field it is: by the field's cast bits for the kinds that declare them, else through type information.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/FieldMetaData.h"
#include "UObject/NameTypes.h"

#include <type_traits>

class UStruct;

class COREUOBJECT_API FField : public FFieldMetaData
{
public:
    FField(UStruct* InOwner, FName InName);
    FField(const FField&) = delete;
    FField& operator=(const FField&) = delete;
    virtual ~FField();

    // Every field's kind declares its own bit on top of those of its parents (DECLARE_FIELD_CAST).
    using FFieldCastClass = FField;
    static constexpr uint64 StaticCastFlag = 1;
    static constexpr uint64 StaticCastFlags = StaticCastFlag;
    virtual uint64 GetCastFlags() const { return StaticCastFlags; }

    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    // The struct or class that declares the field; for the inner property of a container, that of the container.
    UStruct* GetOwnerStruct() const { return Owner; }

    // The next field of the owner's own list.
    FField* Next = nullptr;

private:
    UStruct* Owner;
    FName NamePrivate;
};

// Gives a kind of field its own cast bit. Casting by bits matters because dynamic_cast across shared libraries
// compares type names, and filling records by field names casts every field several times.
#define DECLARE_FIELD_CAST(ThisClass, SuperClass, Bit)                                                       \
public:                                                                                                      \
    using FFieldCastClass = ThisClass;                                                                       \
    static constexpr uint64 StaticCastFlag = uint64(1) << (Bit);                                             \
    static constexpr uint64 StaticCastFlags = StaticCastFlag | SuperClass::StaticCastFlags;                  \
    uint64 GetCastFlags() const override { return StaticCastFlags; }

namespace UE::CoreUObject::Private
{
    // A kind that inherits its parent's bits without declaring its own is cast through type information.
    template <typename FieldType>
    concept HasOwnFieldCast = std::is_same_v<typename FieldType::FFieldCastClass, std::remove_cv_t<FieldType>>;
}

template <typename FieldType>
FieldType* CastField(FField* Field)
{
    if constexpr (UE::CoreUObject::Private::HasOwnFieldCast<FieldType>)
    {
        return Field && (Field->GetCastFlags() & FieldType::StaticCastFlag) ? static_cast<FieldType*>(Field) : nullptr;
    }
    else
    {
        return dynamic_cast<FieldType*>(Field);
    }
}

template <typename FieldType>
const FieldType* CastField(const FField* Field)
{
    return CastField<FieldType>(const_cast<FField*>(Field));
}

template <typename FieldType>
FieldType* CastFieldChecked(FField* Field)
{
    FieldType* Result = CastField<FieldType>(Field);
    check(Result != nullptr);
    return Result;
}
