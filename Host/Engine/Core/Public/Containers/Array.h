/*
 * Stores elements side by side in one block, with the live ones in front and raw slots behind
 * them. Additions take a raw slot or first move everything to a larger block; removals destroy
 * elements, close the hole and may move the rest to a smaller block. Pointers, references and
 * range loops into the array therefore do not survive a change that moves elements. Construction,
 * relocation and destruction are separate steps in the private helpers, and the public methods
 * must call them in the right order, as the counts do not show which slots are raw in between.
 */
#pragma once

// TArray: the engine's contiguous array with int32 sizes and indices. Every index is checked; a bad one stops
// the process with a message instead of touching memory that is not there.

#include "CoreTypes.h"
#include "Containers/AllowShrinking.h"
#include "Containers/ContainerChecks.h"
#include "Containers/ContainersFwd.h"
#include "HAL/UnrealMemory.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace UE::Core::Private
{
    // Sorting an array of pointers orders the pointed-to values, as the engine does.
    template <typename PredicateType>
    struct TDereferenceWrapper
    {
        // A reference, so the copies that the standard sorts make of this wrapper share one
        // predicate. It must outlive the sort call.
        const PredicateType& Predicate;

        template <typename T>
        bool operator()(const T& A, const T& B) const
        {
            // The predicate of a pointer array takes the values, so the array must not hold null
            // pointers when it is sorted.
            if constexpr (std::is_pointer_v<T>)
            {
                return Predicate(*A, *B);
            }
            else
            {
                return Predicate(A, B);
            }
        }
    };

    struct FLess
    {
        template <typename T>
        bool operator()(const T& A, const T& B) const
        {
            return A < B;
        }
    };

    // Walks an indexed container and can remove the element it stands on.
    template <typename ContainerType, typename ElementType>
    class TIndexedContainerIterator
    {
    public:
        // Holds an index rather than a pointer, so the iterator still works after the container
        // has moved its elements.
        explicit TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
            : Container(InContainer), Index(StartIndex)
        {
        }

        TIndexedContainerIterator& operator++()
        {
            ++Index;
            return *this;
        }

        TIndexedContainerIterator& operator--()
        {
            --Index;
            return *this;
        }

        // Goes through the container's operator[], so an iterator past either end is caught there.
        ElementType& operator*() const
        {
            return Container[Index];
        }

        ElementType* operator->() const
        {
            return &Container[Index];
        }

        // False before the first element as well as after the last, so loops in both directions
        // can use it to stop.
        explicit operator bool() const
        {
            return Container.IsValidIndex(Index);
        }

        int32 GetIndex() const
        {
            return Index;
        }

        void Reset()
        {
            Index = 0;
        }

        // One past the last element; step back with -- before reading.
        void SetToEnd()
        {
            Index = Container.Num();
        }

        // The next ++ lands on the element that followed the removed one.
        void RemoveCurrent()
        {
            Container.RemoveAt(Index);
            // Removing element 0 leaves -1, so the iterator tests false until the next ++.
            --Index;
        }

        void RemoveCurrentSwap()
        {
            Container.RemoveAtSwap(Index);
            // An element from the end may now stand at this index; stepping back makes the next ++
            // visit it instead of skipping it.
            --Index;
        }

    private:
        ContainerType& Container;
        int32 Index;
    };
}

// ArrayNum lies between 0 and ArrayMax, and Data is null while ArrayMax is 0. Between calls
// exactly the slots below ArrayNum hold constructed objects, and the others must be constructed
// into, not assigned to.
template <typename InElementType, typename InAllocatorType>
class TArray
{
    template <typename OtherElementType, typename OtherAllocatorType>
    friend class TArray;

public:
    using ElementType = InElementType;
    using AllocatorType = InAllocatorType;
    using SizeType = int32;
    using TIterator = UE::Core::Private::TIndexedContainerIterator<TArray, ElementType>;
    using TConstIterator = UE::Core::Private::TIndexedContainerIterator<const TArray, const ElementType>;

    // Allocates nothing until the first element or reservation.
    TArray() = default;

    TArray(std::initializer_list<ElementType> InitList)
    {
        Append(InitList.begin(), int32(InitList.size()));
    }

    TArray(const ElementType* Ptr, int32 Count)
    {
        Append(Ptr, Count);
    }

    // Copies the elements but not the capacity: a copy of 10 elements gets 10 + 3 + 4 = 17 slots
    // from GrowCapacity.
    TArray(const TArray& Other)
    {
        Append(Other.Data, Other.ArrayNum);
    }

    // Takes over the whole block, so the elements stay at their addresses and the source is left
    // empty but usable.
    TArray(TArray&& Other) noexcept
        : Data(Exchange(Other.Data, nullptr)), ArrayNum(Exchange(Other.ArrayNum, 0)), ArrayMax(Exchange(Other.ArrayMax, 0))
    {
    }

    // Converts element by element, reserving first so that there is one allocation. It is explicit
    // because the cost is a full copy.
    template <typename OtherElementType, typename OtherAllocatorType>
        requires std::is_constructible_v<InElementType, const OtherElementType&>
    explicit TArray(const TArray<OtherElementType, OtherAllocatorType>& Other)
    {
        Reserve(Other.Num());
        for (const OtherElementType& Element : Other)
        {
            Emplace(Element);
        }
    }

    ~TArray()
    {
        DestructItems(0, ArrayNum);
        FMemory::Free(Data);
    }

    TArray& operator=(const TArray& Other)
    {
        // Without this test, self-assignment would destroy the elements before copying them.
        if (this != &Other)
        {
            // Keeps the present block when it is large enough.
            Reset(Other.ArrayNum);
            Append(Other.Data, Other.ArrayNum);
        }
        return *this;
    }

    TArray& operator=(TArray&& Other) noexcept
    {
        // Moving onto itself would otherwise free the block it is about to take.
        if (this != &Other)
        {
            DestructItems(0, ArrayNum);
            FMemory::Free(Data);
            Data = Exchange(Other.Data, nullptr);
            ArrayNum = Exchange(Other.ArrayNum, 0);
            ArrayMax = Exchange(Other.ArrayMax, 0);
        }
        return *this;
    }

    TArray& operator=(std::initializer_list<ElementType> InitList)
    {
        Reset(int32(InitList.size()));
        Append(InitList.begin(), int32(InitList.size()));
        return *this;
    }

    // Size and storage

    int32 Num() const
    {
        return ArrayNum;
    }

    int32 Max() const
    {
        return ArrayMax;
    }

    int32 GetSlack() const
    {
        return ArrayMax - ArrayNum;
    }

    bool IsEmpty() const
    {
        return ArrayNum == 0;
    }

    // Null while the array has no storage; otherwise good until the elements next move.
    ElementType* GetData()
    {
        return Data;
    }

    const ElementType* GetData() const
    {
        return Data;
    }

    static constexpr uint32 GetTypeSize()
    {
        return sizeof(ElementType);
    }

    // Counts unused slots too, but not memory that the elements own elsewhere.
    SIZE_T GetAllocatedSize() const
    {
        return SIZE_T(ArrayMax) * sizeof(ElementType);
    }

    bool IsValidIndex(int32 Index) const
    {
        return Index >= 0 && Index < ArrayNum;
    }

    void RangeCheck(int32 Index) const
    {
        if (!IsValidIndex(Index))
        {
            UE::Core::Private::OnInvalidArrayIndex(Index, ArrayNum);
        }
    }

    // Element access

    ElementType& operator[](int32 Index)
    {
        RangeCheck(Index);
        return Data[Index];
    }

    const ElementType& operator[](int32 Index) const
    {
        RangeCheck(Index);
        return Data[Index];
    }

    // 0 is the last element and 1 the one before it. On an empty array this asks for index -1,
    // which the range check catches.
    ElementType& Last(int32 IndexFromTheEnd = 0)
    {
        return (*this)[ArrayNum - IndexFromTheEnd - 1];
    }

    const ElementType& Last(int32 IndexFromTheEnd = 0) const
    {
        return (*this)[ArrayNum - IndexFromTheEnd - 1];
    }

    ElementType& Top()
    {
        return Last();
    }

    const ElementType& Top() const
    {
        return Last();
    }

    // Adding

    template <typename... ArgTypes>
    int32 Emplace(ArgTypes&&... Args)
    {
        const int32 Index = ArrayNum;
        // Growth from empty gives capacities of 5, 12 and 21 when elements are added one at a
        // time.
        if (ArrayNum == ArrayMax)
        {
            // The arguments may refer into the old storage, so the element is built before that goes.
            const int32 NewMax = GrowCapacity(ArrayNum, 1);
            ElementType* NewData = Allocate(NewMax);
            new (NewData + Index) ElementType(Forward<ArgTypes>(Args)...);
            RelocateTo(NewData, NewMax);
        }
        else
        {
            // Nothing moves on this path, so arguments that refer to elements of this array stay
            // readable.
            new (Data + Index) ElementType(Forward<ArgTypes>(Args)...);
        }
        ++ArrayNum;
        return Index;
    }

    // The index is taken first: adding may move the elements, so Data is read only afterwards.
    template <typename... ArgTypes>
    ElementType& Emplace_GetRef(ArgTypes&&... Args)
    {
        const int32 Index = Emplace(Forward<ArgTypes>(Args)...);
        return Data[Index];
    }

    int32 Add(const ElementType& Item)
    {
        return Emplace(Item);
    }

    int32 Add(ElementType&& Item)
    {
        return Emplace(MoveTempIfPossible(Item));
    }

    ElementType& Add_GetRef(const ElementType& Item)
    {
        const int32 Index = Emplace(Item);
        return Data[Index];
    }

    ElementType& Add_GetRef(ElementType&& Item)
    {
        const int32 Index = Emplace(MoveTempIfPossible(Item));
        return Data[Index];
    }

    // Searches from the front with ==, so the cost grows with the array. For a duplicate the index
    // of the existing element comes back and the new item is not stored.
    int32 AddUnique(const ElementType& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(Item);
    }

    int32 AddUnique(ElementType&& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(MoveTempIfPossible(Item));
    }

    int32 Push(const ElementType& Item)
    {
        return Add(Item);
    }

    int32 Push(ElementType&& Item)
    {
        return Add(MoveTempIfPossible(Item));
    }

    // Value-initialised: numbers start at zero, classes run their default constructor.
    int32 AddDefaulted(int32 Count = 1)
    {
        // Growth happens once for the whole batch, before any element is constructed.
        const int32 Index = AddSpace(Count);
        for (int32 Offset = 0; Offset < Count; ++Offset)
        {
            new (Data + Index + Offset) ElementType();
        }
        return Index;
    }

    ElementType& AddDefaulted_GetRef()
    {
        const int32 Index = AddDefaulted();
        return Data[Index];
    }

    // The engine's containers and value types treat all-zero bytes as a valid value; other classes are still
    // default-constructed over the zeroed bytes so that they are never left unbuilt.
    int32 AddZeroed(int32 Count = 1)
    {
        const int32 Index = AddSpace(Count);
        // Has to come before construction, or it would wipe what the constructors set up.
        FMemory::Memzero(Data + Index, SIZE_T(Count) * sizeof(ElementType));
        if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
        {
            for (int32 Offset = 0; Offset < Count; ++Offset)
            {
                new (Data + Index + Offset) ElementType;
            }
        }
        return Index;
    }

    ElementType& AddZeroed_GetRef()
    {
        const int32 Index = AddZeroed();
        return Data[Index];
    }

    // Trivial types are left as the memory was; classes are default-constructed so they can be destroyed.
    int32 AddUninitialized(int32 Count = 1)
    {
        const int32 Index = AddSpace(Count);
        for (int32 Offset = 0; Offset < Count; ++Offset)
        {
            new (Data + Index + Offset) ElementType;
        }
        return Index;
    }

    void Append(const ElementType* Ptr, int32 Count)
    {
        CheckCount(Count);
        if (Count == 0)
        {
            return;
        }
        // Growing would free the block that Ptr reads from, so such a source is copied aside
        // first. With enough slack no copy is needed, because the new elements go behind the
        // existing ones.
        if (PointsInside(Ptr) && Count > GetSlack())
        {
            const TArray Copy(Ptr, Count);
            Append(Copy);
            return;
        }
        const int32 Index = AddSpace(Count);
        CopyConstruct(Data + Index, Ptr, Count);
    }

    void Append(const TArray& Other)
    {
        Append(Other.Data, Other.ArrayNum);
    }

    void Append(TArray&& Other)
    {
        // For a self-append, AddSpace would also raise the count that the loop below runs to, so
        // it is handled as a copy, which doubles the array.
        if (this == &Other)
        {
            return Append(static_cast<const TArray&>(Other));
        }
        const int32 Index = AddSpace(Other.ArrayNum);
        for (int32 Offset = 0; Offset < Other.ArrayNum; ++Offset)
        {
            new (Data + Index + Offset) ElementType(MoveTemp(Other.Data[Offset]));
        }
        // Destroys the moved-from objects and gives the source's block back.
        Other.Empty();
    }

    template <typename OtherAllocatorType>
    void Append(const TArray<ElementType, OtherAllocatorType>& Other)
    {
        Append(Other.GetData(), Other.Num());
    }

    void Append(std::initializer_list<ElementType> InitList)
    {
        Append(InitList.begin(), int32(InitList.size()));
    }

    TArray& operator+=(const TArray& Other)
    {
        Append(Other);
        return *this;
    }

    TArray& operator+=(TArray&& Other)
    {
        Append(MoveTemp(Other));
        return *this;
    }

    TArray& operator+=(std::initializer_list<ElementType> InitList)
    {
        Append(InitList);
        return *this;
    }

    // Inserting

    template <typename... ArgTypes>
    void EmplaceAt(int32 Index, ArgTypes&&... Args)
    {
        CheckInsertIndex(Index);
        // Built before the gap opens, because the arguments may refer to elements that are about
        // to shift.
        ElementType Item(Forward<ArgTypes>(Args)...);
        OpenGap(Index, 1);
        new (Data + Index) ElementType(MoveTemp(Item));
    }

    int32 Insert(const ElementType& Item, int32 Index)
    {
        EmplaceAt(Index, Item);
        return Index;
    }

    int32 Insert(ElementType&& Item, int32 Index)
    {
        EmplaceAt(Index, MoveTempIfPossible(Item));
        return Index;
    }

    int32 Insert(const ElementType* Ptr, int32 Count, int32 Index)
    {
        CheckInsertIndex(Index);
        CheckCount(Count);
        // Copied aside even when there is slack, unlike in Append, since opening the gap can shift
        // the very elements that Ptr points to.
        if (PointsInside(Ptr))
        {
            const TArray Copy(Ptr, Count);
            return Insert(Copy.Data, Count, Index);
        }
        // Leaves raw slots that the next step has to construct.
        OpenGap(Index, Count);
        CopyConstruct(Data + Index, Ptr, Count);
        return Index;
    }

    int32 Insert(const TArray& Items, int32 Index)
    {
        return Insert(Items.Data, Items.ArrayNum, Index);
    }

    int32 Insert(std::initializer_list<ElementType> InitList, int32 Index)
    {
        return Insert(InitList.begin(), int32(InitList.size()), Index);
    }

    int32 InsertDefaulted(int32 Index, int32 Count = 1)
    {
        CheckInsertIndex(Index);
        CheckCount(Count);
        OpenGap(Index, Count);
        for (int32 Offset = 0; Offset < Count; ++Offset)
        {
            new (Data + Index + Offset) ElementType();
        }
        return Index;
    }

    // Removing

    void RemoveAt(int32 Index, int32 Count = 1, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        // The order matters: the range is checked, destroyed, overwritten by the tail and only
        // then may the block shrink. Removing 2 at index 1 from A B C D E moves D and E down and
        // gives A D E.
        CheckRemoveRange(Index, Count);
        DestructItems(Index, Count);
        CloseGap(Index, Count);
        ShrinkIfAllowed(AllowShrinking);
    }

    // Faster than RemoveAt: the last elements fill the hole, so the order changes.
    void RemoveAtSwap(int32 Index, int32 Count = 1, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        CheckRemoveRange(Index, Count);
        DestructItems(Index, Count);
        // Moves no more than the tail holds, so the source does not overlap the hole. Removing 1
        // at index 1 from A B C D E moves E and gives A E C D; removing the last elements moves
        // nothing.
        const int32 NumToMove = std::min(Count, ArrayNum - Index - Count);
        Relocate(Data + Index, Data + ArrayNum - NumToMove, NumToMove);
        ArrayNum -= Count;
        ShrinkIfAllowed(AllowShrinking);
    }

    ElementType Pop(EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        // Catches an empty array, where the index is -1.
        RangeCheck(ArrayNum - 1);
        // Moved out first, since the removal destroys the slot and may replace the block.
        ElementType Result = MoveTemp(Data[ArrayNum - 1]);
        RemoveAt(ArrayNum - 1, 1, AllowShrinking);
        return Result;
    }

    // Compacts in one pass and keeps the order. Removing the even values from 1 2 3 4 moves 3 to
    // index 1, then destroys the last 2 slots. The capacity stays as it is, and the predicate must
    // not change the array.
    template <typename PredicateType>
    int32 RemoveAll(const PredicateType& Predicate)
    {
        int32 WriteIndex = 0;
        for (int32 ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
        {
            if (Predicate(Data[ReadIndex]))
            {
                continue;
            }
            if (WriteIndex != ReadIndex)
            {
                // Assigns rather than constructs, because the target slot still holds an object.
                Data[WriteIndex] = MoveTemp(Data[ReadIndex]);
            }
            ++WriteIndex;
        }
        const int32 NumRemoved = ArrayNum - WriteIndex;
        DestructItems(WriteIndex, NumRemoved);
        ArrayNum = WriteIndex;
        return NumRemoved;
    }

    template <typename PredicateType>
    int32 RemoveAllSwap(const PredicateType& Predicate, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        const int32 OldNum = ArrayNum;
        for (int32 Index = 0; Index < ArrayNum;)
        {
            // After a removal the index stays, as the slot may now hold an element from the end
            // that has not been tested.
            if (Predicate(Data[Index]))
            {
                // Shrinking waits until the loop is done, so the block is replaced at most once.
                RemoveAtSwap(Index, 1, EAllowShrinking::No);
            }
            else
            {
                ++Index;
            }
        }
        ShrinkIfAllowed(AllowShrinking);
        return OldNum - ArrayNum;
    }

    int32 Remove(const ElementType& Item)
    {
        // The item may be one of ours and move while we compact.
        const ElementType Copy(Item);
        return RemoveAll([&Copy](const ElementType& Element) { return Element == Copy; });
    }

    int32 RemoveSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        // The reference may point at an element that the removal destroys or replaces, so
        // comparisons use a copy.
        const ElementType Copy(Item);
        return RemoveAllSwap([&Copy](const ElementType& Element) { return Element == Copy; }, AllowShrinking);
    }

    // Removes the first match only and returns 0 or 1. Item is not read after the search, so it
    // may be an element of this array.
    int32 RemoveSingle(const ElementType& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAt(Index);
        return 1;
    }

    int32 RemoveSingleSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAtSwap(Index, 1, AllowShrinking);
        return 1;
    }

    // Searching

    int32 Find(const ElementType& Item) const
    {
        return IndexOfByKey(Item);
    }

    bool Find(const ElementType& Item, int32& Index) const
    {
        Index = Find(Item);
        return Index != INDEX_NONE;
    }

    int32 FindLast(const ElementType& Item) const
    {
        return FindLastByPredicate([&Item](const ElementType& Element) { return Element == Item; });
    }

    bool FindLast(const ElementType& Item, int32& Index) const
    {
        Index = FindLast(Item);
        return Index != INDEX_NONE;
    }

    // Searches from the back, so the highest matching index is returned.
    template <typename PredicateType>
    int32 FindLastByPredicate(const PredicateType& Predicate) const
    {
        for (int32 Index = ArrayNum - 1; Index >= 0; --Index)
        {
            if (Predicate(Data[Index]))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // The key may be of another type, as long as an element can be compared with it by ==; no
    // element has to be built for the search.
    template <typename KeyType>
    int32 IndexOfByKey(const KeyType& Key) const
    {
        return IndexOfByPredicate([&Key](const ElementType& Element) { return Element == Key; });
    }

    template <typename PredicateType>
    int32 IndexOfByPredicate(const PredicateType& Predicate) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (Predicate(Data[Index]))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // Returns a pointer into the array, or null if nothing matches; it is good only until the
    // elements move.
    template <typename KeyType>
    ElementType* FindByKey(const KeyType& Key)
    {
        const int32 Index = IndexOfByKey(Key);
        return Index != INDEX_NONE ? Data + Index : nullptr;
    }

    template <typename KeyType>
    const ElementType* FindByKey(const KeyType& Key) const
    {
        const int32 Index = IndexOfByKey(Key);
        return Index != INDEX_NONE ? Data + Index : nullptr;
    }

    template <typename PredicateType>
    ElementType* FindByPredicate(const PredicateType& Predicate)
    {
        const int32 Index = IndexOfByPredicate(Predicate);
        return Index != INDEX_NONE ? Data + Index : nullptr;
    }

    template <typename PredicateType>
    const ElementType* FindByPredicate(const PredicateType& Predicate) const
    {
        const int32 Index = IndexOfByPredicate(Predicate);
        return Index != INDEX_NONE ? Data + Index : nullptr;
    }

    template <typename KeyType>
    bool Contains(const KeyType& Key) const
    {
        return IndexOfByKey(Key) != INDEX_NONE;
    }

    template <typename PredicateType>
    bool ContainsByPredicate(const PredicateType& Predicate) const
    {
        return IndexOfByPredicate(Predicate) != INDEX_NONE;
    }

    // Matches are copied in order, and this array stays unchanged.
    template <typename PredicateType>
    TArray FilterByPredicate(const PredicateType& Predicate) const
    {
        TArray Result;
        for (const ElementType& Element : *this)
        {
            if (Predicate(Element))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // Resizing

    void Empty(int32 Slack = 0)
    {
        CheckCount(Slack);
        DestructItems(0, ArrayNum);
        ArrayNum = 0;
        // Leaves a capacity of exactly Slack, which gives the block back when Slack is 0. The
        // count is already 0, so Reallocate moves nothing.
        if (ArrayMax != Slack)
        {
            Reallocate(Slack);
        }
    }

    // Keeps the memory when it already holds NewSize elements.
    void Reset(int32 NewSize = 0)
    {
        CheckCount(NewSize);
        DestructItems(0, ArrayNum);
        ArrayNum = 0;
        if (NewSize > ArrayMax)
        {
            Reallocate(NewSize);
        }
    }

    // New elements are value-initialised, surplus ones are destroyed from the end. Growth goes
    // through GrowCapacity, so the capacity may exceed NewNum.
    void SetNum(int32 NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        CheckCount(NewNum);
        if (NewNum > ArrayNum)
        {
            AddDefaulted(NewNum - ArrayNum);
        }
        else if (NewNum < ArrayNum)
        {
            RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
        }
    }

    // Only the added elements are zeroed; those already present keep their values.
    void SetNumZeroed(int32 NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        CheckCount(NewNum);
        if (NewNum > ArrayNum)
        {
            AddZeroed(NewNum - ArrayNum);
        }
        else if (NewNum < ArrayNum)
        {
            RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
        }
    }

    // Added elements of trivial types have no defined value until the caller writes them.
    void SetNumUninitialized(int32 NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
    {
        CheckCount(NewNum);
        if (NewNum > ArrayNum)
        {
            AddUninitialized(NewNum - ArrayNum);
        }
        else if (NewNum < ArrayNum)
        {
            RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
        }
    }

    void Reserve(int32 Number)
    {
        CheckCount(Number);
        // Allocates exactly the number asked for, without the extra that GrowCapacity adds, and
        // does not reduce the capacity.
        if (Number > ArrayMax)
        {
            Reallocate(Number);
        }
    }

    // Drops all slack; an empty array gives its block back.
    void Shrink()
    {
        if (ArrayMax != ArrayNum)
        {
            Reallocate(ArrayNum);
        }
    }

    void Init(const ElementType& Element, int32 Number)
    {
        // Element may belong to this array, which Empty is about to destroy.
        const ElementType Copy(Element);
        Empty(Number);
        for (int32 Index = 0; Index < Number; ++Index)
        {
            new (Data + Index) ElementType(Copy);
        }
        // Set last, once all the slots hold objects.
        ArrayNum = Number;
    }

    // Ordering

    void Swap(int32 FirstIndex, int32 SecondIndex)
    {
        RangeCheck(FirstIndex);
        RangeCheck(SecondIndex);
        // Equal indices are skipped, so an element is not moved onto itself. The leading :: is
        // needed because this method hides the free function.
        if (FirstIndex != SecondIndex)
        {
            ::Swap(Data[FirstIndex], Data[SecondIndex]);
        }
    }

    void Sort()
    {
        Sort(UE::Core::Private::FLess());
    }

    template <typename PredicateType>
    void Sort(const PredicateType& Predicate)
    {
        // Equal elements may change places; use StableSort where their order matters. The
        // predicate must be a strict ordering, false for equal elements.
        std::sort(begin(), end(), UE::Core::Private::TDereferenceWrapper<PredicateType>{Predicate});
    }

    void StableSort()
    {
        StableSort(UE::Core::Private::FLess());
    }

    template <typename PredicateType>
    void StableSort(const PredicateType& Predicate)
    {
        std::stable_sort(begin(), end(), UE::Core::Private::TDereferenceWrapper<PredicateType>{Predicate});
    }

    // Comparison

    friend bool operator==(const TArray& A, const TArray& B)
    {
        // Sizes are compared first, which keeps std::equal from running past the end of B.
        // Capacity plays no part.
        return A.ArrayNum == B.ArrayNum && std::equal(A.begin(), A.end(), B.begin());
    }

    // Iteration

    ElementType* begin()
    {
        return Data;
    }

    ElementType* end()
    {
        return Data + ArrayNum;
    }

    const ElementType* begin() const
    {
        return Data;
    }

    const ElementType* end() const
    {
        return Data + ArrayNum;
    }

    // Unlike a range loop, this iterator allows removing the current element while walking.
    TIterator CreateIterator()
    {
        return TIterator(*this);
    }

    TConstIterator CreateConstIterator() const
    {
        return TConstIterator(*this);
    }

private:
    static constexpr int32 MaxNum = 0x7fffffff;

    // Takes 64 bits so that callers can pass a sum that no longer fits int32 and have it rejected
    // instead of wrapped.
    static void CheckCount(int64 Count)
    {
        if (Count < 0 || Count > MaxNum)
        {
            UE::Core::Private::OnInvalidArrayNum(Count);
        }
    }

    void CheckInsertIndex(int32 Index) const
    {
        // An index equal to ArrayNum is allowed and means inserting at the end.
        if (Index < 0 || Index > ArrayNum)
        {
            UE::Core::Private::OnInvalidArrayIndex(Index, ArrayNum);
        }
    }

    void CheckRemoveRange(int32 Index, int32 Count) const
    {
        CheckCount(Count);
        // Added in 64 bits, as index 5 with a count of 0x7fffffff would wrap to a negative int32
        // and pass.
        if (Index < 0 || int64(Index) + Count > ArrayNum)
        {
            UE::Core::Private::OnInvalidArrayIndex(Index, ArrayNum);
        }
    }

    bool PointsInside(const ElementType* Ptr) const
    {
        // Covers the whole capacity, not only the live part. The std comparison objects are used
        // because a plain < between pointers into unrelated blocks has no specified result.
        return Data && std::less_equal<const ElementType*>()(Data, Ptr) && std::less<const ElementType*>()(Ptr, Data + ArrayMax);
    }

    // Grows by three eighths plus a little, so that appending one at a time stays linear.
    static int32 GrowCapacity(int32 CurrentNum, int32 Extra)
    {
        const int64 Required = int64(CurrentNum) + Extra;
        CheckCount(Required);
        // A need of 1 gives 5 slots, and 100 gives 100 + 37 + 4 = 141. The 64-bit arithmetic
        // cannot overflow, and the result is capped at the largest int32.
        return int32(std::min<int64>(MaxNum, Required + Required * 3 / 8 + 4));
    }

    static ElementType* Allocate(int32 Count)
    {
        // Keeps to the rule that a capacity of 0 means a null pointer.
        if (Count == 0)
        {
            return nullptr;
        }
        const SIZE_T Bytes = SIZE_T(Count) * sizeof(ElementType);
        void* Memory = FMemory::Malloc(Bytes, alignof(ElementType));
        if (!Memory)
        {
            UE::Core::Private::OnOutOfMemory(Bytes);
        }
        return static_cast<ElementType*>(Memory);
    }

    // Moves the live elements into NewData (of NewMax slots) and frees the old storage.
    void RelocateTo(ElementType* NewData, int32 NewMax)
    {
        // Null only for a capacity of 0, which holds no live elements; the test also tells the compiler so.
        if (NewData != nullptr)
        {
            Relocate(NewData, Data, ArrayNum);
        }
        // Only memory is released here: Relocate has already ended the lives of the old elements.
        FMemory::Free(Data);
        Data = NewData;
        ArrayMax = NewMax;
    }

    // NewMax must be at least ArrayNum, which each caller ensures; a smaller value would move
    // elements past the end of the new block.
    void Reallocate(int32 NewMax)
    {
        RelocateTo(Allocate(NewMax), NewMax);
    }

    // Makes room for Count more elements at the end and returns where they go; the caller constructs them.
    int32 AddSpace(int32 Count)
    {
        CheckCount(Count);
        const int32 Index = ArrayNum;
        if (int64(ArrayNum) + Count > ArrayMax)
        {
            Reallocate(GrowCapacity(ArrayNum, Count));
        }
        // The count is raised before the new slots hold objects, so callers must construct all of
        // them before anything reads, moves or destroys the array's elements.
        ArrayNum += Count;
        return Index;
    }

    // Moves Count elements from Source to uninitialised Dest and ends the source objects' lives.
    static void Relocate(ElementType* Dest, ElementType* Source, int32 Count)
    {
        // Trivially copyable elements move as bytes, and Memmove allows the ranges to overlap.
        if constexpr (std::is_trivially_copyable_v<ElementType>)
        {
            FMemory::Memmove(Dest, Source, SIZE_T(Count) * sizeof(ElementType));
        }
        else
        {
            // Going upwards lets Dest overlap Source from below, as in CloseGap: each step fills a
            // slot that is already vacant. Shifting upwards needs the reverse order, so OpenGap
            // has its own loop.
            for (int32 Index = 0; Index < Count; ++Index)
            {
                new (Dest + Index) ElementType(MoveTemp(Source[Index]));
                Source[Index].~ElementType();
            }
        }
    }

    // Shifts [Index, Num) up by Count, leaving [Index, Index + Count) uninitialised.
    void OpenGap(int32 Index, int32 Count)
    {
        // Saved first, because AddSpace raises ArrayNum and may replace the block.
        const int32 OldNum = ArrayNum;
        AddSpace(Count);
        if constexpr (std::is_trivially_copyable_v<ElementType>)
        {
            FMemory::Memmove(Data + Index + Count, Data + Index, SIZE_T(OldNum - Index) * sizeof(ElementType));
        }
        else
        {
            // From the top down, so no move lands on a live element. A gap of 1 at index 1 in A B
            // C moves C to 3, then B to 2.
            for (int32 Source = OldNum - 1; Source >= Index; --Source)
            {
                new (Data + Source + Count) ElementType(MoveTemp(Data[Source]));
                Data[Source].~ElementType();
            }
        }
    }

    // Shifts the elements after a destroyed range [Index, Index + Count) down over it.
    void CloseGap(int32 Index, int32 Count)
    {
        // The range must already be destroyed, since the tail is constructed over it; ArrayNum
        // still counts it here.
        Relocate(Data + Index, Data + Index + Count, ArrayNum - Index - Count);
        ArrayNum -= Count;
    }

    void ShrinkIfAllowed(EAllowShrinking AllowShrinking)
    {
        // Shrinks only above 16 slots and below a quarter in use, and keeps half as much again: 24
        // elements in 100 slots end up with 36. The spare room keeps alternate adds and removals
        // from reallocating each time.
        if (AllowShrinking == EAllowShrinking::Yes && ArrayMax > 16 && ArrayNum < ArrayMax / 4)
        {
            Reallocate(ArrayNum + ArrayNum / 2);
        }
    }

    static void CopyConstruct(ElementType* Dest, const ElementType* Source, int32 Count)
    {
        // The byte copy needs separate ranges, which is why Append and Insert deal with sources
        // inside the array first.
        if constexpr (std::is_trivially_copyable_v<ElementType>)
        {
            FMemory::Memcpy(Dest, Source, SIZE_T(Count) * sizeof(ElementType));
        }
        else
        {
            for (int32 Index = 0; Index < Count; ++Index)
            {
                new (Dest + Index) ElementType(Source[Index]);
            }
        }
    }

    void DestructItems(int32 Index, int32 Count)
    {
        // Leaves ArrayNum alone; the caller lowers it or refills the slots. Types without a real
        // destructor skip the loop at compile time.
        if constexpr (!std::is_trivially_destructible_v<ElementType>)
        {
            for (int32 Offset = 0; Offset < Count; ++Offset)
            {
                Data[Index + Offset].~ElementType();
            }
        }
    }

    ElementType* Data = nullptr;
    int32 ArrayNum = 0;
    int32 ArrayMax = 0;
};
