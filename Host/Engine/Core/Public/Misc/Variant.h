#pragma once

// FVariant: one value of any of the types below, or nothing. Reading it as another type than it holds is a check
// failure, as in the engine; TryGetValue asks instead.
//
// Integers are stored by size and signedness, so a long long and an int64 are the same Int64.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Misc/AssertionMacros.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Timespan.h"
#include "UObject/NameTypes.h"

#include <type_traits>
#include <variant>

// In the order of FVariant's storage: each value is its type's index there.
enum class EVariantTypes : int32
{
    Empty,
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Name,
    DateTime,
    Timespan,
    Guid,
    ByteArray,
    Vector,
    Vector2d,
    Rotator,
    Quat,
    LinearColor,
    Color,
    IntPoint,
    IntVector,
};

// "Bool", "Float", ...
CORE_API const TCHAR* LexToString(EVariantTypes Type);

namespace UE::Variant::Private
{
    using FStorage =
        std::variant<std::monostate, bool, int8, int16, int32, int64, uint8, uint16, uint32, uint64, float, double,
                     FString, FName, FDateTime, FTimespan, FGuid, TArray<uint8>, FVector, FVector2D, FRotator, FQuat,
                     FLinearColor, FColor, FIntPoint, FIntVector>;

    template <typename T>
    inline constexpr bool TIsCharacter = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                         std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                         std::is_same_v<T, char32_t>;

    template <typename T>
    constexpr auto StorageTypeOf()
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !TIsCharacter<T>)
        {
            using FWide = std::conditional_t<sizeof(T) == 4, int32, int64>;
            using FSigned = std::conditional_t<sizeof(T) == 1, int8, std::conditional_t<sizeof(T) == 2, int16, FWide>>;
            using FStored = std::conditional_t<std::is_signed_v<T>, FSigned, std::make_unsigned_t<FSigned>>;
            return std::type_identity<FStored>{};
        }
        else
        {
            return std::type_identity<T>{};
        }
    }

    template <typename T>
    using TStorageType = typename decltype(StorageTypeOf<std::remove_cvref_t<T>>())::type;

    template <typename T, typename StorageType>
    struct TIndexIn;

    template <typename T, typename... Alternatives>
    struct TIndexIn<T, std::variant<Alternatives...>>
    {
        static constexpr int32 Find()
        {
            constexpr bool Matches[] = {std::is_same_v<T, Alternatives>...};
            for (int32 Index = 0; Index < int32(sizeof...(Alternatives)); ++Index)
            {
                if (Matches[Index])
                {
                    return Index;
                }
            }
            return INDEX_NONE;
        }
    };

    template <typename T>
    inline constexpr int32 TTypeIndex = TIndexIn<TStorageType<T>, FStorage>::Find();
}

template <typename T>
concept CVariantValue = UE::Variant::Private::TTypeIndex<T> > 0;

template <typename T>
struct TVariantTraits
{
    static constexpr EVariantTypes GetType()
        requires CVariantValue<T>
    {
        return EVariantTypes(UE::Variant::Private::TTypeIndex<T>);
    }
};

class CORE_API FVariant
{
public:
    FVariant() = default;

    template <typename T>
        requires CVariantValue<T>
    FVariant(T&& InValue) : Value(std::in_place_type<UE::Variant::Private::TStorageType<T>>, Forward<T>(InValue))
    {
    }

    FVariant(const TCHAR* InString) : Value(std::in_place_type<FString>, InString) {}

    template <typename T>
        requires CVariantValue<T>
    FVariant& operator=(T&& InValue)
    {
        Value.emplace<UE::Variant::Private::TStorageType<T>>(Forward<T>(InValue));
        return *this;
    }

    FVariant& operator=(const TCHAR* InString)
    {
        Value.emplace<FString>(InString);
        return *this;
    }

    EVariantTypes GetType() const { return EVariantTypes(Value.index()); }
    bool IsEmpty() const { return GetType() == EVariantTypes::Empty; }
    void Empty() { Value = std::monostate(); }

    // The type must be the one held; a check failure otherwise.
    template <typename T>
        requires CVariantValue<T>
    T GetValue() const
    {
        using FStored = UE::Variant::Private::TStorageType<T>;
        const FStored* Stored = std::get_if<FStored>(&Value);
        checkf(Stored != nullptr, TEXT("FVariant holds %s, not %s"), LexToString(GetType()),
               LexToString(TVariantTraits<T>::GetType()));
        return T(*Stored);
    }

    // Host API: false, OutValue untouched, unless the variant holds a T.
    template <typename T>
        requires CVariantValue<T>
    bool TryGetValue(T& OutValue) const
    {
        const auto* Stored = std::get_if<UE::Variant::Private::TStorageType<T>>(&Value);
        if (Stored == nullptr)
        {
            return false;
        }
        OutValue = T(*Stored);
        return true;
    }

    // Same type and same value; text compares case-sensitively, as the engine compares the bytes.
    bool operator==(const FVariant& Other) const;

    // The value as text: "true"/"false", numbers as LexToString writes them, others by their own ToString; empty
    // for an empty variant.
    FString ToString() const;

private:
    UE::Variant::Private::FStorage Value;
};
