#pragma once

// The engine's small value helpers: moves and forwards that say what they mean, swaps, scoped value guards.

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

// A move of a const object silently copies, so it is refused here as the engine refuses it.
template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
    using CastType = std::remove_reference_t<T>;
    static_assert(std::is_lvalue_reference_v<T>, "MoveTemp called on an rvalue");
    static_assert(!std::is_const_v<CastType>, "MoveTemp called on a const object");
    return static_cast<CastType&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept
{
    return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr std::decay_t<T> CopyTemp(T&& Val)
{
    return std::decay_t<T>(Forward<T>(Val));
}

template <typename T>
FORCEINLINE constexpr void Swap(T& A, T& B) noexcept(std::is_nothrow_move_constructible_v<T>)
{
    T Temp = MoveTemp(A);
    A = MoveTemp(B);
    B = MoveTemp(Temp);
}

template <typename T, typename U = T>
FORCEINLINE constexpr T Exchange(T& Target, U&& NewValue)
{
    T Old = MoveTemp(Target);
    Target = Forward<U>(NewValue);
    return Old;
}

// Derive from this to forbid copies.
class FNoncopyable
{
protected:
    FNoncopyable() = default;
    ~FNoncopyable() = default;

public:
    FNoncopyable(const FNoncopyable&) = delete;
    FNoncopyable& operator=(const FNoncopyable&) = delete;
};

// Sets a variable for the life of a scope and puts the old value back when the scope ends.
template <typename RefType, typename AssignedType = RefType>
struct TGuardValue : private FNoncopyable
{
    TGuardValue(RefType& ReferenceValue, const AssignedType& NewValue)
        : RefValue(ReferenceValue), OriginalValue(ReferenceValue)
    {
        RefValue = NewValue;
    }

    ~TGuardValue()
    {
        RefValue = OriginalValue;
    }

    const AssignedType& GetOriginalValue() const
    {
        return OriginalValue;
    }

private:
    RefType& RefValue;
    AssignedType OriginalValue;
};
