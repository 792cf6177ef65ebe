#pragma once

// A view of contiguous elements that someone else owns: a pointer and a count.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerChecks.h"

#include <initializer_list>
#include <type_traits>

template <typename InElementType>
class TArrayView
{
public:
    using ElementType = InElementType;
    using SizeType = int32;

    TArrayView() = default;

    TArrayView(ElementType* InData, int32 InCount) : DataPtr(InData), ArrayNum(InCount)
    {
        if (InCount < 0)
        {
            UE::Core::Private::OnInvalidArrayNum(InCount);
        }
    }

    template <typename OtherElementType, typename AllocatorType>
        requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
    TArrayView(TArray<OtherElementType, AllocatorType>& Array) : DataPtr(Array.GetData()), ArrayNum(Array.Num())
    {
    }

    template <typename OtherElementType, typename AllocatorType>
        requires std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>
    TArrayView(const TArray<OtherElementType, AllocatorType>& Array) : DataPtr(Array.GetData()), ArrayNum(Array.Num())
    {
    }

    template <typename OtherElementType>
        requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
    TArrayView(const TArrayView<OtherElementType>& Other) : DataPtr(Other.GetData()), ArrayNum(Other.Num())
    {
    }

    // Only safe while the list lives, as with any view of a temporary.
    TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List)
        requires std::is_const_v<ElementType>
        : DataPtr(List.begin()), ArrayNum(int32(List.size()))
    {
    }

    ElementType* GetData() const
    {
        return DataPtr;
    }

    int32 Num() const
    {
        return ArrayNum;
    }

    bool IsEmpty() const
    {
        return ArrayNum == 0;
    }

    bool IsValidIndex(int32 Index) const
    {
        return Index >= 0 && Index < ArrayNum;
    }

    ElementType& operator[](int32 Index) const
    {
        if (!IsValidIndex(Index))
        {
            UE::Core::Private::OnInvalidArrayIndex(Index, ArrayNum);
        }
        return DataPtr[Index];
    }

    ElementType& Last(int32 IndexFromTheEnd = 0) const
    {
        return (*this)[ArrayNum - IndexFromTheEnd - 1];
    }

    TArrayView Slice(int32 Index, int32 InNum) const
    {
        if (Index < 0 || InNum < 0 || int64(Index) + InNum > ArrayNum)
        {
            UE::Core::Private::OnInvalidArrayIndex(Index, ArrayNum);
        }
        return TArrayView(DataPtr + Index, InNum);
    }

    template <typename KeyType>
    int32 Find(const KeyType& Key) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (DataPtr[Index] == Key)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    template <typename KeyType>
    bool Contains(const KeyType& Key) const
    {
        return Find(Key) != INDEX_NONE;
    }

    ElementType* begin() const
    {
        return DataPtr;
    }

    ElementType* end() const
    {
        return DataPtr + ArrayNum;
    }

private:
    ElementType* DataPtr = nullptr;
    int32 ArrayNum = 0;
};

template <typename ElementType>
TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Count)
{
    return TArrayView<ElementType>(Data, Count);
}

template <typename ElementType, typename AllocatorType>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, AllocatorType>& Array)
{
    return TArrayView<ElementType>(Array);
}

template <typename ElementType, typename AllocatorType>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, AllocatorType>& Array)
{
    return TArrayView<const ElementType>(Array);
}

template <typename ElementType, SIZE_T Count>
TArrayView<ElementType> MakeArrayView(ElementType (&Array)[Count])
{
    return TArrayView<ElementType>(Array, int32(Count));
}
