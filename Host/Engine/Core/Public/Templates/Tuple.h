/*
 * Holds a fixed list of differently typed values in one object, with access by compile-time index,
 * comparison and hashing. The general form inherits one base per element, and Get casts to the
 * base for the wanted index; the specialisation for two types stores plain members behind the same
 * calls. Comparison and hashing of the general form recurse over the index at compile time. The
 * free get functions and the std specialisations let structured bindings accept either form.
 */
#pragma once

// TTuple with Get<I>() and the two-element TPair whose members are Key and Value, as the engine names them.

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace UE::Core::Private
{
    // Index is part of the type so that element types may repeat: TTuple<int, int, float> has
    // three distinct bases, where a repeated direct base would not compile. The braces zero
    // built-in types on default construction.
    template <SIZE_T Index, typename T>
    struct TTupleElement
    {
        T Value{};
    };

    template <typename Indices, typename... Types>
    struct TTupleStorage;

    template <SIZE_T... Indices, typename... Types>
    struct TTupleStorage<std::index_sequence<Indices...>, Types...> : TTupleElement<Indices, Types>...
    {
        TTupleStorage() = default;

        template <typename... ArgTypes>
        explicit TTupleStorage(ArgTypes&&... Args) : TTupleElement<Indices, Types>{Forward<ArgTypes>(Args)}...
        {
        }
    };
}

template <typename... Types>
struct TTuple : UE::Core::Private::TTupleStorage<std::index_sequence_for<Types...>, Types...>
{
    using Super = UE::Core::Private::TTupleStorage<std::index_sequence_for<Types...>, Types...>;

    TTuple() = default;

    // The > 0 test leaves TTuple<> to the default constructor. With one element, the last test
    // stops this template from hijacking a copy: for a non-const TTuple it would match better than
    // the copy constructor and try to build the element from the whole tuple.
    template <typename... ArgTypes>
        requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0 &&
                 !(sizeof...(Types) == 1 && (std::is_same_v<std::remove_cvref_t<ArgTypes>, TTuple> || ...)))
    TTuple(ArgTypes&&... Args) : Super(Forward<ArgTypes>(Args)...)
    {
    }

    template <SIZE_T Index>
    auto& Get() &
    {
        return static_cast<UE::Core::Private::TTupleElement<Index, ElementAt<Index>>&>(*this).Value;
    }

    template <SIZE_T Index>
    const auto& Get() const&
    {
        return static_cast<const UE::Core::Private::TTupleElement<Index, ElementAt<Index>>&>(*this).Value;
    }

    template <SIZE_T Index>
    auto&& Get() &&
    {
        return MoveTempIfPossible(static_cast<UE::Core::Private::TTupleElement<Index, ElementAt<Index>>&>(*this).Value);
    }

    static constexpr SIZE_T Num()
    {
        return sizeof...(Types);
    }

    friend bool operator==(const TTuple& A, const TTuple& B)
    {
        return A.EqualFrom<0>(B);
    }

    friend bool operator<(const TTuple& A, const TTuple& B)
    {
        return A.LessFrom<0>(B);
    }

    friend uint32 GetTypeHash(const TTuple& Tuple)
    {
        return Tuple.HashFrom<0>();
    }

private:
    template <SIZE_T Index>
    using ElementAt = std::tuple_element_t<Index, std::tuple<Types...>>;

    // Stops at the first difference, since && skips the rest. The end test must be if constexpr,
    // because Get past the last element would not compile.
    template <SIZE_T Index>
    bool EqualFrom(const TTuple& Other) const
    {
        if constexpr (Index == sizeof...(Types))
        {
            return true;
        }
        else
        {
            return Get<Index>() == Other.Get<Index>() && EqualFrom<Index + 1>(Other);
        }
    }

    // Lexicographic, needing only operator< of the elements. Testing both directions tells equal
    // from greater: for (1, 5) and (1, 3), index 0 is less neither way, so index 1 decides, and 3
    // < 5 returns false. Running off the end means equal, hence not less.
    template <SIZE_T Index>
    bool LessFrom(const TTuple& Other) const
    {
        if constexpr (Index == sizeof...(Types))
        {
            return false;
        }
        else
        {
            if (Get<Index>() < Other.Get<Index>())
            {
                return true;
            }
            if (Other.Get<Index>() < Get<Index>())
            {
                return false;
            }
            return LessFrom<Index + 1>(Other);
        }
    }

    // Folds from the right: three elements give HashCombine(h0, HashCombine(h1, h2)). The last
    // hash is passed on unmixed, so a one-element tuple hashes like its element.
    template <SIZE_T Index>
    uint32 HashFrom() const
    {
        if constexpr (Index == sizeof...(Types))
        {
            return 0;
        }
        else if constexpr (Index + 1 == sizeof...(Types))
        {
            return GetTypeHash(Get<Index>());
        }
        else
        {
            return HashCombine(GetTypeHash(Get<Index>()), HashFrom<Index + 1>());
        }
    }
};

// Maps and sets hand out their pairs by these member names.
template <typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
    KeyType Key{};
    ValueType Value{};

    TTuple() = default;

    template <typename KeyArgType, typename ValueArgType>
    TTuple(KeyArgType&& InKey, ValueArgType&& InValue) : Key(Forward<KeyArgType>(InKey)), Value(Forward<ValueArgType>(InValue))
    {
    }

    template <SIZE_T Index>
    auto& Get() &
    {
        static_assert(Index < 2, "TPair has two elements");
        if constexpr (Index == 0)
        {
            return Key;
        }
        else
        {
            return Value;
        }
    }

    template <SIZE_T Index>
    const auto& Get() const&
    {
        static_assert(Index < 2, "TPair has two elements");
        if constexpr (Index == 0)
        {
            return Key;
        }
        else
        {
            return Value;
        }
    }

    static constexpr SIZE_T Num()
    {
        return 2;
    }

    friend bool operator==(const TTuple& A, const TTuple& B)
    {
        return A.Key == B.Key && A.Value == B.Value;
    }

    friend bool operator<(const TTuple& A, const TTuple& B)
    {
        // Value counts only when neither key is less: (1, 5) < (1, 7) holds, while (2, 0) < (1, 9)
        // fails because 1 < 2.
        return A.Key < B.Key || (!(B.Key < A.Key) && A.Value < B.Value);
    }

    friend uint32 GetTypeHash(const TTuple& Pair)
    {
        return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
    }
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

template <typename... Types>
FORCEINLINE TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
    // Decay makes the tuple own its elements: an lvalue int is stored as int, not int&, and a
    // string literal as a const char*.
    return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

// Structured bindings: auto [A, B] = Tuple;
template <SIZE_T Index, typename... Types>
decltype(auto) get(TTuple<Types...>& Tuple)
{
    return Tuple.template Get<Index>();
}

template <SIZE_T Index, typename... Types>
decltype(auto) get(const TTuple<Types...>& Tuple)
{
    return Tuple.template Get<Index>();
}

template <SIZE_T Index, typename... Types>
decltype(auto) get(TTuple<Types...>&& Tuple)
{
    // Tuple is an lvalue once named, so Get returns an lvalue reference and the move is applied to
    // its result. This also serves the pair, which has no && overload of Get.
    return MoveTempIfPossible(Tuple.template Get<Index>());
}

template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template <std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
    using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
