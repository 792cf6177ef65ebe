/*
 * Wraps std::optional behind the engine's interface, adding a check to reads. The operators * and
 * -> and the const GetValue all end in the non-const GetValue, which holds the one check; Get and
 * GetPtrOrNull branch on IsSet instead and so accept an unset optional. Assigning NullOpt or
 * calling Reset destroys the held value.
 */
#pragma once

// TOptional: a value that may be absent. Reading an absent value with GetValue or * is a check failure; Get takes
// the fallback instead.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <optional>
#include <type_traits>

struct FNullOpt
{
    // Taking an int and being explicit keeps {} and a bare 0 from turning into an FNullOpt.
    explicit constexpr FNullOpt(int) {}
};

inline constexpr FNullOpt NullOpt{0};

template <typename OptionalType>
class TOptional
{
public:
    using ElementType = OptionalType;

    TOptional() = default;
    TOptional(FNullOpt) {}
    TOptional(const OptionalType& InValue) : Value(InValue) {}
    TOptional(OptionalType&& InValue) : Value(MoveTemp(InValue)) {}

    template <typename... ArgTypes>
    explicit TOptional(std::in_place_t, ArgTypes&&... Args) : Value(std::in_place, Forward<ArgTypes>(Args)...)
    {
    }

    TOptional& operator=(const OptionalType& InValue)
    {
        Value = InValue;
        return *this;
    }

    TOptional& operator=(OptionalType&& InValue)
    {
        Value = MoveTemp(InValue);
        return *this;
    }

    TOptional& operator=(FNullOpt)
    {
        Value.reset();
        return *this;
    }

    template <typename... ArgTypes>
    OptionalType& Emplace(ArgTypes&&... Args)
    {
        // Destroys a held value before building the new one, so the arguments must not refer to
        // it.
        return Value.emplace(Forward<ArgTypes>(Args)...);
    }

    void Reset() { Value.reset(); }

    bool IsSet() const { return Value.has_value(); }
    // Tells presence, not the value: a TOptional<bool> holding false still converts to true.
    explicit operator bool() const { return Value.has_value(); }

    OptionalType& GetValue()
    {
        checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() "
                             "or use Get(DefaultValue) instead."));
        return *Value;
    }

    const OptionalType& GetValue() const
    {
        return const_cast<TOptional*>(this)->GetValue();
    }

    OptionalType* operator->() { return &GetValue(); }
    const OptionalType* operator->() const { return &GetValue(); }
    OptionalType& operator*() { return GetValue(); }
    const OptionalType& operator*() const { return GetValue(); }

    // Returns a reference, possibly to DefaultValue itself, so copy the result when the default is
    // a temporary.
    const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }

    OptionalType* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
    const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }

    // Two unset optionals are equal; a set one never equals an unset one.
    friend bool operator==(const TOptional& Lhs, const TOptional& Rhs) { return Lhs.Value == Rhs.Value; }

    friend uint32 GetTypeHash(const TOptional& Optional)
    {
        // Unset hashes to 0, which keeps equal optionals on equal hashes.
        return Optional.IsSet() ? GetTypeHash(*Optional.Value) : 0;
    }

private:
    std::optional<OptionalType> Value;
};
