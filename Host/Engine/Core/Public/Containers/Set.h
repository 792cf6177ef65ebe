/*
 * Stores elements in an array of slots and finds them through hash buckets, each heading a chain
 * of slot numbers. TSet turns its calls into slot operations on one store: adding looks the key up
 * first, then overwrites the matching slot or appends a new one, while removing unlinks a slot and
 * leaves a hole that iterators step over. Slot numbers change when holes are closed or the store
 * is emptied and refilled, and ids and iterators taken before that no longer match.
 */
#pragma once

// TSet: unique elements found in O(1) through GetTypeHash and operator==. Iteration follows insertion order,
// and removing an element keeps the order of the rest (a removed slot is only reused by a later compaction).

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>
#include <optional>

// How a set finds the key of an element and hashes and compares keys.
template <typename ElementType, bool bInAllowDuplicateKeys>
struct DefaultKeyFuncs
{
    using KeyType = ElementType;
    using KeyInitType = const ElementType&;
    using ElementInitType = const ElementType&;
    static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

    // The whole element is its own key. The result is a reference into the element, so it lasts no
    // longer than the element does.
    static KeyInitType GetSetKey(ElementInitType Element)
    {
        return Element;
    }

    static bool Matches(KeyInitType A, KeyInitType B)
    {
        return A == B;
    }

    // Must agree with Matches: keys that compare equal have to hash equally, or a lookup searches
    // the wrong chain and a duplicate gets in.
    static uint32 GetKeyHash(KeyInitType Key)
    {
        return GetTypeHash(Key);
    }
};

// Names an element of a set by its slot; valid until the set is compacted by a later addition.
struct FSetElementId
{
    FSetElementId() = default;

    // INDEX_NONE passes through unchanged, so a failed slot lookup turns directly into an invalid
    // id.
    static FSetElementId FromInteger(int32 Integer)
    {
        FSetElementId Id;
        Id.Index = Integer;
        return Id;
    }

    // Tells only that the id was set, not that its slot still holds an element; TSet::IsValidId
    // checks that.
    bool IsValidId() const
    {
        return Index != INDEX_NONE;
    }

    int32 AsInteger() const
    {
        return Index;
    }

    friend bool operator==(FSetElementId A, FSetElementId B)
    {
        return A.Index == B.Index;
    }

private:
    int32 Index = INDEX_NONE;
};

namespace UE::Core::Private
{
    // The hashed store under TSet and TMap: slots in insertion order, chained into hash buckets.
    template <typename ElementType, typename KeyFuncs>
    class THashedElements
    {
    public:
        using KeyInitType = typename KeyFuncs::KeyInitType;

        THashedElements() = default;
        // Memberwise copying is enough because chains link by slot number, not by pointer. Holes
        // are copied too, so an id taken from the source names the equal element in the copy.
        THashedElements(const THashedElements&) = default;
        THashedElements& operator=(const THashedElements&) = default;

        // A moved-from store is empty, count included.
        THashedElements(THashedElements&& Other) noexcept
            : Slots(MoveTemp(Other.Slots)), Buckets(MoveTemp(Other.Buckets)), NumAlive(Exchange(Other.NumAlive, 0))
        {
        }

        THashedElements& operator=(THashedElements&& Other) noexcept
        {
            if (this != &Other)
            {
                Slots = MoveTemp(Other.Slots);
                Buckets = MoveTemp(Other.Buckets);
                NumAlive = Exchange(Other.NumAlive, 0);
            }
            return *this;
        }

        // Counts live elements only; with holes present it is smaller than NumSlots, so it must
        // not be used as a bound for slot numbers.
        int32 Num() const
        {
            return NumAlive;
        }

        int32 NumSlots() const
        {
            return Slots.Num();
        }

        // The range test comes first, so INDEX_NONE and numbers past the end give false instead of
        // reading a slot.
        bool IsAlive(int32 SlotIndex) const
        {
            return Slots.IsValidIndex(SlotIndex) && Slots[SlotIndex].Element.has_value();
        }

        // Writing through the reference does not update the stored hash or the chain, so the part
        // of the element that forms its key must stay the same.
        ElementType& At(int32 SlotIndex)
        {
            CheckAlive(SlotIndex);
            return *Slots[SlotIndex].Element;
        }

        const ElementType& At(int32 SlotIndex) const
        {
            CheckAlive(SlotIndex);
            return *Slots[SlotIndex].Element;
        }

        int32 FindSlot(KeyInitType Key) const
        {
            // Without buckets the mask in BucketOf would be 0 - 1, all bits set, and the index
            // below would be out of range.
            if (Buckets.IsEmpty())
            {
                return INDEX_NONE;
            }
            const uint32 Hash = KeyFuncs::GetKeyHash(Key);
            for (int32 SlotIndex = Buckets[BucketOf(Hash)]; SlotIndex != INDEX_NONE; SlotIndex = Slots[SlotIndex].Next)
            {
                const FSlot& Slot = Slots[SlotIndex];
                // Comparing the stored hashes first spares a call to Matches for slots that merely
                // share the bucket. Chains hold live slots only, so the element can be
                // dereferenced unchecked.
                if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slot.Element), Key))
                {
                    return SlotIndex;
                }
            }
            return INDEX_NONE;
        }

        // Adds a new element at the end of the order; the caller has made sure its key is not present.
        template <typename ArgType>
        int32 AddNew(ArgType&& Element)
        {
            // Compacting only when a quarter are holes keeps removal and re-adding cheap on average.
            if (Slots.Num() == Slots.Max() && (Slots.Num() - NumAlive) * 4 >= Slots.Num() && NumAlive < Slots.Num())
            {
                // With 8 slots in a full array and 6 alive, 2 * 4 >= 8 holds and the holes are
                // closed; with 7 alive, 1 * 4 < 8 and the array grows instead. The last condition
                // keeps a store with no slots at all from compacting.
                Compact();
            }
            const int32 SlotIndex = Slots.AddDefaulted();
            // Taken after the append, which may have moved the slots to new memory.
            FSlot& Slot = Slots[SlotIndex];
            Slot.Element.emplace(Forward<ArgType>(Element));
            // Hashed from the stored element, because the argument may just have been moved from.
            Slot.Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(*Slot.Element));
            ++NumAlive;
            if (Slots.Num() > Buckets.Num())
            {
                // Rehash links every live slot, the new one included, so Link must not run as
                // well: a second link would make the slot its own successor. The first element
                // creates 8 buckets and the ninth slot raises them to 16.
                Rehash(Slots.Num());
            }
            else
            {
                Link(SlotIndex);
            }
            return SlotIndex;
        }

        void RemoveSlot(int32 SlotIndex)
        {
            CheckAlive(SlotIndex);
            FSlot& Slot = Slots[SlotIndex];
            // Points at the link that leads to the slot, first the bucket head and then a Next
            // field, so the first slot of a chain needs no special case. The walk ends because a
            // live slot is always on the chain of its stored hash.
            int32* Link = &Buckets[BucketOf(Slot.Hash)];
            while (*Link != SlotIndex)
            {
                Link = &Slots[*Link].Next;
            }
            *Link = Slot.Next;
            // The slot stays in the array as a hole, so the numbers of the other slots do not
            // change.
            Slot.Element.reset();
            Slot.Next = INDEX_NONE;
            --NumAlive;
        }

        void Empty(int32 ExpectedNumElements)
        {
            Slots.Empty(ExpectedNumElements);
            Buckets.Empty();
            NumAlive = 0;
            // With nothing expected the store stays without buckets, which FindSlot allows for and
            // the next AddNew repairs.
            if (ExpectedNumElements > 0)
            {
                Rehash(ExpectedNumElements);
            }
        }

        void Reset()
        {
            Slots.Reset();
            // The bucket count is kept for refilling, but the heads must be cleared because they
            // name slots that are gone.
            for (int32& Bucket : Buckets)
            {
                Bucket = INDEX_NONE;
            }
            NumAlive = 0;
        }

        void Reserve(int32 Number)
        {
            if (Number > Slots.Max())
            {
                // Holes are closed before growing, so reserving can renumber slots just as an
                // addition can. Number exceeds the old capacity, so the rehash below still leaves
                // at least one bucket per slot.
                Compact();
                Slots.Reserve(Number);
                Rehash(Number);
            }
        }

        // Takes the live elements out in order, leaving the store empty.
        TArray<ElementType> TakeElements()
        {
            TArray<ElementType> Elements;
            Elements.Reserve(NumAlive);
            for (FSlot& Slot : Slots)
            {
                if (Slot.Element)
                {
                    Elements.Add(MoveTemp(*Slot.Element));
                }
            }
            // Moving out leaves the optionals engaged with moved-from values; Reset drops them
            // together with the chains and the count.
            Reset();
            return Elements;
        }

    private:
        struct FSlot
        {
            // Empty marks a hole left by a removal.
            std::optional<ElementType> Element;
            // Kept so that unlinking and rehashing need not hash the key again.
            uint32 Hash = 0;
            int32 Next = INDEX_NONE;
        };

        void CheckAlive(int32 SlotIndex) const
        {
            if (!IsAlive(SlotIndex))
            {
                OnInvalidArrayIndex(SlotIndex, Slots.Num());
            }
        }

        int32 BucketOf(uint32 Hash) const
        {
            // The mask equals a modulo because the bucket count is a power of two: with 16
            // buckets, hash 37 gives 37 & 15 = 5.
            return int32(Hash & uint32(Buckets.Num() - 1));
        }

        // Puts the slot at the front of its chain, overwriting whatever Next held. The slot's Hash
        // must be set beforehand.
        void Link(int32 SlotIndex)
        {
            int32& Bucket = Buckets[BucketOf(Slots[SlotIndex].Hash)];
            Slots[SlotIndex].Next = Bucket;
            Bucket = SlotIndex;
        }

        // Bucket counts are powers of two, at least one bucket per slot.
        void Rehash(int32 MinBuckets)
        {
            int32 NumBuckets = 8;
            while (NumBuckets < MinBuckets)
            {
                NumBuckets *= 2;
            }
            Buckets.Init(INDEX_NONE, NumBuckets);
            for (int32 SlotIndex = 0; SlotIndex < Slots.Num(); ++SlotIndex)
            {
                if (Slots[SlotIndex].Element)
                {
                    Link(SlotIndex);
                }
            }
        }

        // Closes the holes left by removals, keeping the order of what is left.
        void Compact()
        {
            Slots.RemoveAll([](const FSlot& Slot) { return !Slot.Element.has_value(); });
            // Closing holes shifts slot numbers, so every chain has to be rebuilt. Passing the
            // current count keeps the number of buckets, or makes 8 if there were none.
            Rehash(Buckets.Num());
        }

        TArray<FSlot> Slots;
        TArray<int32> Buckets;
        int32 NumAlive = 0;
    };

    // Walks the live slots of a hashed store in order.
    template <typename StoreType, typename ElementType>
    class THashedIterator
    {
    public:
        THashedIterator(StoreType& InStore, int32 StartSlot) : Store(&InStore), SlotIndex(StartSlot)
        {
            // The start slot may be a hole; moving on at once makes begin() of a set whose
            // elements were all removed equal to end().
            SkipDead();
        }

        THashedIterator& operator++()
        {
            ++SlotIndex;
            SkipDead();
            return *this;
        }

        // Goes through the checked At, so reading after RemoveCurrent and before the next ++ is
        // caught as an invalid index.
        ElementType& operator*() const
        {
            return Store->At(SlotIndex);
        }

        ElementType* operator->() const
        {
            return &Store->At(SlotIndex);
        }

        explicit operator bool() const
        {
            return SlotIndex < Store->NumSlots();
        }

        // Compares positions only; both iterators must walk the same store.
        friend bool operator==(const THashedIterator& A, const THashedIterator& B)
        {
            return A.SlotIndex == B.SlotIndex;
        }

        FSetElementId GetId() const
        {
            return FSetElementId::FromInteger(SlotIndex);
        }

        // Removal leaves a hole, so the walk goes on from here with the next ++.
        void RemoveCurrent()
            requires(!std::is_const_v<StoreType>)
        {
            Store->RemoveSlot(SlotIndex);
        }

    private:
        void SkipDead()
        {
            while (SlotIndex < Store->NumSlots() && !Store->IsAlive(SlotIndex))
            {
                ++SlotIndex;
            }
        }

        StoreType* Store;
        int32 SlotIndex;
    };
}

template <typename InElementType, typename KeyFuncs, typename Allocator>
class TSet
{
    using FStore = UE::Core::Private::THashedElements<InElementType, KeyFuncs>;

public:
    using ElementType = InElementType;
    using KeyInitType = typename KeyFuncs::KeyInitType;
    using TIterator = UE::Core::Private::THashedIterator<FStore, ElementType>;
    using TConstIterator = UE::Core::Private::THashedIterator<const FStore, const ElementType>;

    TSet() = default;

    TSet(std::initializer_list<ElementType> InitList)
    {
        Append(InitList);
    }

    explicit TSet(const TArray<ElementType>& Array)
    {
        Append(Array);
    }

    FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr)
    {
        return Emplace(Element, bIsAlreadyInSetPtr);
    }

    FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSetPtr = nullptr)
    {
        return Emplace(MoveTemp(Element), bIsAlreadyInSetPtr);
    }

    // An element whose key is already present replaces the old element in its place.
    template <typename ArgType>
    FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
    {
        // Built before the lookup because the key is read from the finished element. It is also a
        // separate object, so an argument that refers into this set is not disturbed when the
        // slots move.
        ElementType Element(Forward<ArgType>(Arg));
        const int32 Existing = Store.FindSlot(KeyFuncs::GetSetKey(Element));
        if (bIsAlreadyInSetPtr)
        {
            *bIsAlreadyInSetPtr = Existing != INDEX_NONE;
        }
        if (Existing != INDEX_NONE)
        {
            // The keys match and so hash equally, which leaves the slot's stored hash and chain
            // correct without relinking.
            Store.At(Existing) = MoveTemp(Element);
            return FSetElementId::FromInteger(Existing);
        }
        return FSetElementId::FromInteger(Store.AddNew(MoveTemp(Element)));
    }

    template <typename RangeType>
    void Append(const RangeType& Range)
    {
        for (const auto& Element : Range)
        {
            Add(Element);
        }
    }

    void Append(std::initializer_list<ElementType> InitList)
    {
        for (const ElementType& Element : InitList)
        {
            Add(Element);
        }
    }

    // Returns the number removed, 0 or 1. Key may refer to the stored element itself, since it is
    // not read after the lookup.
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

    void Remove(FSetElementId Id)
    {
        Store.RemoveSlot(Id.AsInteger());
    }

    bool Contains(KeyInitType Key) const
    {
        return Store.FindSlot(Key) != INDEX_NONE;
    }

    // The pointer leads into the slot array, so a later addition or Reserve may invalidate it.
    ElementType* Find(KeyInitType Key)
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        return SlotIndex != INDEX_NONE ? &Store.At(SlotIndex) : nullptr;
    }

    const ElementType* Find(KeyInitType Key) const
    {
        const int32 SlotIndex = Store.FindSlot(Key);
        return SlotIndex != INDEX_NONE ? &Store.At(SlotIndex) : nullptr;
    }

    FSetElementId FindId(KeyInitType Key) const
    {
        return FSetElementId::FromInteger(Store.FindSlot(Key));
    }

    // A stale id can still give true when, after compaction, its number belongs to a different
    // live element.
    bool IsValidId(FSetElementId Id) const
    {
        return Store.IsAlive(Id.AsInteger());
    }

    ElementType& operator[](FSetElementId Id)
    {
        return Store.At(Id.AsInteger());
    }

    const ElementType& operator[](FSetElementId Id) const
    {
        return Store.At(Id.AsInteger());
    }

    int32 Num() const
    {
        return Store.Num();
    }

    bool IsEmpty() const
    {
        return Store.Num() == 0;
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

    // Keeps this set's order and appends what is new from Other. Where both hold a key, Other's
    // element takes the place of this set's.
    TSet Union(const TSet& Other) const
    {
        TSet Result(*this);
        Result.Append(Other);
        return Result;
    }

    // The result takes its elements and their order from this set, not from Other.
    TSet Intersect(const TSet& Other) const
    {
        TSet Result;
        for (const ElementType& Element : *this)
        {
            if (Other.Contains(KeyFuncs::GetSetKey(Element)))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    TSet Difference(const TSet& Other) const
    {
        TSet Result;
        for (const ElementType& Element : *this)
        {
            if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // True for an empty Other.
    bool Includes(const TSet& Other) const
    {
        for (const ElementType& Element : Other)
        {
            if (!Contains(KeyFuncs::GetSetKey(Element)))
            {
                return false;
            }
        }
        return true;
    }

    TArray<ElementType> Array() const
    {
        TArray<ElementType> Result;
        Result.Reserve(Num());
        for (const ElementType& Element : *this)
        {
            Result.Add(Element);
        }
        return Result;
    }

    template <typename PredicateType>
    void Sort(const PredicateType& Predicate)
    {
        TArray<ElementType> Elements = Store.TakeElements();
        Elements.Sort(Predicate);
        for (ElementType& Element : Elements)
        {
            // The elements came out of this set with distinct keys, so AddNew can skip the lookup.
            // Slots are numbered afresh in sorted order, so earlier ids now name other elements.
            Store.AddNew(MoveTemp(Element));
        }
    }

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

    // Removing does not lower NumSlots, so an end taken before a loop still holds while the loop
    // removes elements.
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
    FStore Store;
};
