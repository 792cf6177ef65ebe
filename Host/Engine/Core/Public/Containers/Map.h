#pragma once

// TMap: keys to values, found in O(1) through GetTypeHash and operator== of the key. Iteration visits the
// pairs in insertion order; removing a pair keeps the order of the rest. FString keys are case-insensitive,
// as FString's own comparison is.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerChecks.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Set.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs
{
    using KeyInitType = const KeyType&;
    using ElementInitType = const TPair<KeyType, ValueType>&;
    static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

    static KeyInitType GetSetKey(ElementInitType Element)
    {
        return Element.Key;
    }

    static bool Matches(KeyInitType A, KeyInitType B)
    {
        return A == B;
    }

    static uint32 GetKeyHash(KeyInitType Key)
    {
        return GetTypeHash(Key);
    }
};

template <typename InKeyType, typename InValueType, typename SetAllocator, typename KeyFuncs>
class TMap
{
public:
    using KeyType = InKeyType;
    using ValueType = InValueType;
    using ElementType = TPair<KeyType, ValueType>;
    using KeyInitType = typename KeyFuncs::KeyInitType;

private:
    using FStore = UE::Core::Private::THashedElements<ElementType, KeyFuncs>;

    // Adds It.Key() and It.Value() to the pair iterator of the store.
    template <typename StoreType, typename PairType>
    class TPairIterator : public UE::Core::Private::THashedIterator<StoreType, PairType>
    {
        using Super = UE::Core::Private::THashedIterator<StoreType, PairType>;

    public:
        using Super::Super;

        auto& Key() const
        {
            return (**this).Key;
        }

        auto& Value() const
        {
            return (**this).Value;
        }
    };

public:
    using TIterator = TPairIterator<FStore, ElementType>;
    using TConstIterator = TPairIterator<const FStore, const ElementType>;

    TMap() = default;

    TMap(std::initializer_list<ElementType> InitList)
    {
        for (const ElementType& Pair : InitList)
        {
            Add(Pair.Key, Pair.Value);
        }
    }

    // Adding. An existing key keeps its place in the order and gets the new value.

    ValueType& Add(const KeyType& Key, const ValueType& Value)
    {
        return Emplace(Key, Value);
    }

    ValueType& Add(const KeyType& Key, ValueType&& Value)
    {
        return Emplace(Key, MoveTemp(Value));
    }

    ValueType& Add(KeyType&& Key, const ValueType& Value)
    {
        return Emplace(MoveTemp(Key), Value);
    }

    ValueType& Add(KeyType&& Key, ValueType&& Value)
    {
        return Emplace(MoveTemp(Key), MoveTemp(Value));
    }

    ValueType& Add(const KeyType& Key)
    {
        return Emplace(Key);
    }

    ValueType& Add(KeyType&& Key)
    {
        return Emplace(MoveTemp(Key));
    }

    ValueType& Add(const ElementType& Pair)
    {
        return Emplace(Pair.Key, Pair.Value);
    }

    template <typename KeyArgType, typename... ValueArgTypes>
    ValueType& Emplace(KeyArgType&& Key, ValueArgTypes&&... ValueArgs)
    {
        ElementType Pair(Forward<KeyArgType>(Key), ValueType(Forward<ValueArgTypes>(ValueArgs)...));
        const int32 Existing = Store.FindSlot(Pair.Key);
        if (Existing != INDEX_NONE)
        {
            ValueType& Value = Store.At(Existing).Value;
            Value = MoveTemp(Pair.Value);
            return Value;
        }
        return Store.At(Store.AddNew(MoveTemp(Pair))).Value;
    }

    ValueType& FindOrAdd(const KeyType& Key)
    {
        const int32 Existing = Store.FindSlot(Key);
        return Existing != INDEX_NONE ? Store.At(Existing).Value : Emplace(Key);
    }

    ValueType& FindOrAdd(KeyType&& Key)
    {
        const int32 Existing = Store.FindSlot(Key);
        return Existing != INDEX_NONE ? Store.At(Existing).Value : Emplace(MoveTemp(Key));
    }

    ValueType& FindOrAdd(const KeyType& Key, const ValueType& Value)
    {
        const int32 Existing = Store.FindSlot(Key);
        return Existing != INDEX_NONE ? Store.At(Existing).Value : Emplace(Key, Value);
    }

    void Append(const TMap& Other)
    {
        for (const ElementType& Pair : Other)
        {
            Add(Pair.Key, Pair.Value);
        }
    }

    // Removing

    int32 Remove(KeyInitType Key)
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        if (SlotIndex == INDEX_NONE)
        {
            return 0;
        }
        Store.RemoveSlot(SlotIndex);
        return 1;
    }

    bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        if (SlotIndex == INDEX_NONE)
        {
            return false;
        }
        OutRemovedValue = MoveTemp(Store.At(SlotIndex).Value);
        Store.RemoveSlot(SlotIndex);
        return true;
    }

    ValueType FindAndRemoveChecked(KeyInitType Key)
    {
        ValueType Result;
        if (!RemoveAndCopyValue(Key, Result))
        {
            UE::Core::Private::OnMissingMapKey();
        }
        return Result;
    }

    void Empty(int32 ExpectedNumElements = 0)
    {
        Store.Empty(ExpectedNumElements);
    }

    void Reset()
    {
        Store.Reset();
    }

    void Reserve(int32 Number)
    {
        Store.Reserve(Number);
    }

    // Looking up

    ValueType* Find(KeyInitType Key)
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        return SlotIndex != INDEX_NONE ? &Store.At(SlotIndex).Value : nullptr;
    }

    const ValueType* Find(KeyInitType Key) const
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        return SlotIndex != INDEX_NONE ? &Store.At(SlotIndex).Value : nullptr;
    }

    // A copy of the value, or a value-initialised one when the key is missing.
    ValueType FindRef(KeyInitType Key) const
    {
        const ValueType* Value = Find(Key);
        return Value ? *Value : ValueType();
    }

    ValueType& FindChecked(KeyInitType Key)
    {
        ValueType* Value = Find(Key);
        if (!Value)
        {
            UE::Core::Private::OnMissingMapKey();
        }
        return *Value;
    }

    const ValueType& FindChecked(KeyInitType Key) const
    {
        const ValueType* Value = Find(Key);
        if (!Value)
        {
            UE::Core::Private::OnMissingMapKey();
        }
        return *Value;
    }

    ValueType& operator[](KeyInitType Key)
    {
        return FindChecked(Key);
    }

    const ValueType& operator[](KeyInitType Key) const
    {
        return FindChecked(Key);
    }

    // The first key, in iteration order, whose value equals Value.
    const KeyType* FindKey(const ValueType& Value) const
    {
        for (const ElementType& Pair : *this)
        {
            if (Pair.Value == Value)
            {
                return &Pair.Key;
            }
        }
        return nullptr;
    }

    bool Contains(KeyInitType Key) const
    {
        return Store.FindSlot(Key) != INDEX_NONE;
    }

    int32 Num() const
    {
        return Store.Num();
    }

    bool IsEmpty() const
    {
        return Store.Num() == 0;
    }

    // Keys and values

    int32 GetKeys(TArray<KeyType>& OutKeys) const
    {
        OutKeys.Reset(Num());
        for (const ElementType& Pair : *this)
        {
            OutKeys.Add(Pair.Key);
        }
        return OutKeys.Num();
    }

    int32 GetKeys(TSet<KeyType>& OutKeys) const
    {
        OutKeys.Reset();
        for (const ElementType& Pair : *this)
        {
            OutKeys.Add(Pair.Key);
        }
        return OutKeys.Num();
    }

    void GenerateKeyArray(TArray<KeyType>& OutArray) const
    {
        GetKeys(OutArray);
    }

    void GenerateValueArray(TArray<ValueType>& OutArray) const
    {
        OutArray.Reset(Num());
        for (const ElementType& Pair : *this)
        {
            OutArray.Add(Pair.Value);
        }
    }

    // Ordering

    template <typename PredicateType>
    void KeySort(const PredicateType& Predicate)
    {
        SortPairs([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
    }

    template <typename PredicateType>
    void ValueSort(const PredicateType& Predicate)
    {
        SortPairs([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
    }

    friend bool operator==(const TMap& A, const TMap& B)
    {
        if (A.Num() != B.Num())
        {
            return false;
        }
        for (const ElementType& Pair : A)
        {
            const ValueType* Other = B.Find(Pair.Key);
            if (!Other || !(*Other == Pair.Value))
            {
                return false;
            }
        }
        return true;
    }

    // Iteration

    TIterator CreateIterator()
    {
        return TIterator(Store, 0);
    }

    TConstIterator CreateConstIterator() const
    {
        return TConstIterator(Store, 0);
    }

    TIterator begin()
    {
        return TIterator(Store, 0);
    }

    TIterator end()
    {
        return TIterator(Store, Store.NumSlots());
    }

    TConstIterator begin() const
    {
        return TConstIterator(Store, 0);
    }

    TConstIterator end() const
    {
        return TConstIterator(Store, Store.NumSlots());
    }

private:
    template <typename PairPredicateType>
    void SortPairs(const PairPredicateType& Predicate)
    {
        TArray<ElementType> Pairs = Store.TakeElements();
        Pairs.StableSort(Predicate);
        for (ElementType& Pair : Pairs)
        {
            Store.AddNew(MoveTemp(Pair));
        }
    }

    FStore Store;
};
