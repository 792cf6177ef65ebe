#pragma once

// TObjectIterator<T>: every living object of class T (and its children) that is neither marked as garbage nor a
// class default object, in the order the objects were made. It walks a snapshot taken when it was made, so
// objects made meanwhile are not visited; do not collect garbage while one is in use.

#include "UObject/Object.h"

template <typename T>
class TObjectIterator
{
public:
    explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject,
                             bool bIncludeDerivedClasses = true)
    {
        GetObjectsOfClass(T::StaticClass(), Objects, bIncludeDerivedClasses, AdditionalExclusionFlags);
    }

    explicit operator bool() const { return Index < Objects.Num(); }
    T* operator*() const { return static_cast<T*>(Objects[Index]); }
    T* operator->() const { return static_cast<T*>(Objects[Index]); }

    TObjectIterator& operator++()
    {
        ++Index;
        return *this;
    }

private:
    TArray<UObject*> Objects;
    int32 Index = 0;
};
