#pragma once

// TMulticastDelegate<void(Params...)>: any number of bindings, all called by Broadcast in the order they were
// added (callers should not rely on the order, the engine does not promise one).
//
// Changing the bindings from inside a Broadcast is safe: a binding removed during a broadcast is not called
// afterwards in that broadcast, and one added is first called by the next broadcast. A binding whose weakly held
// object is gone is skipped and dropped. Like the engine's, a multicast delegate belongs to one thread.

#include "CoreTypes.h"
#include "Delegates/SingleCastDelegate.h"

#include <vector>

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
    using FFuncType = void(ParamTypes...);

public:
    using FDelegate = TDelegate<FFuncType>;

    TMulticastDelegate() = default;

    TMulticastDelegate(const TMulticastDelegate& Other) { CopyBindingsFrom(Other); }

    TMulticastDelegate& operator=(const TMulticastDelegate& Other)
    {
        if (this != &Other)
        {
            Clear();
            CopyBindingsFrom(Other);
        }
        return *this;
    }

    // Adding. Each returns the handle of the new binding, or an empty handle when there was nothing to bind.

    FDelegateHandle Add(FDelegate InNewDelegate)
    {
        if (!InNewDelegate.Instance.IsValid())
        {
            return FDelegateHandle();
        }
        CompactIfIdle();
        const FDelegateHandle Handle = InNewDelegate.Instance->GetHandle();
        Invocations.push_back(MoveTemp(InNewDelegate.Instance));
        return Handle;
    }

    template <typename... ArgTypes>
    FDelegateHandle AddStatic(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateStatic(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddLambda(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateLambda(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddRaw(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateRaw(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddSP(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateSP(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddThreadSafeSP(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateThreadSafeSP(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddSPLambda(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateSPLambda(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddUObject(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateUObject(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddWeakLambda(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateWeakLambda(Forward<ArgTypes>(Args)...));
    }

    template <typename... ArgTypes>
    FDelegateHandle AddUFunction(ArgTypes&&... Args)
    {
        return Add(FDelegate::CreateUFunction(Forward<ArgTypes>(Args)...));
    }

    // Removing

    // Removes the binding with this handle; false when there is none.
    bool Remove(FDelegateHandle Handle)
    {
        if (!Handle.IsValid())
        {
            return false;
        }
        for (TDelegateInstancePtr<FFuncType>& Invocation : Invocations)
        {
            if (Invocation.IsValid() && Invocation->GetHandle() == Handle)
            {
                Invocation.Reset();
                CompactIfIdle();
                return true;
            }
        }
        return false;
    }

    // Removes every binding to this object; returns how many there were.
    int32 RemoveAll(const void* InUserObject)
    {
        int32 Removed = 0;
        for (TDelegateInstancePtr<FFuncType>& Invocation : Invocations)
        {
            if (Invocation.IsValid() && Invocation->HasSameObject(InUserObject))
            {
                Invocation.Reset();
                ++Removed;
            }
        }
        CompactIfIdle();
        return Removed;
    }

    void Clear()
    {
        for (TDelegateInstancePtr<FFuncType>& Invocation : Invocations)
        {
            Invocation.Reset();
        }
        CompactIfIdle();
    }

    // Asking

    // True when at least one binding may run now.
    bool IsBound() const
    {
        for (const TDelegateInstancePtr<FFuncType>& Invocation : Invocations)
        {
            if (Invocation.IsValid() && Invocation->IsSafeToExecute())
            {
                return true;
            }
        }
        return false;
    }

    bool IsBoundToObject(const void* InUserObject) const
    {
        for (const TDelegateInstancePtr<FFuncType>& Invocation : Invocations)
        {
            if (Invocation.IsValid() && Invocation->HasSameObject(InUserObject))
            {
                return true;
            }
        }
        return false;
    }

    // Calling

    void Broadcast(ParamTypes... Params) const
    {
        ++BroadcastDepth;
        // Bindings added by the calls land beyond this count; removed ones are reset in place.
        const SIZE_T NumAtStart = Invocations.size();
        for (SIZE_T Index = 0; Index < NumAtStart; ++Index)
        {
            // The copy keeps the binding alive while it runs, even if the call removes it.
            const TDelegateInstancePtr<FFuncType> Invocation = Invocations[Index];
            if (Invocation.IsValid())
            {
                Invocation->ExecuteIfSafe(Params...);
            }
        }
        --BroadcastDepth;
        CompactIfIdle();
    }

private:
    void CopyBindingsFrom(const TMulticastDelegate& Other)
    {
        for (const TDelegateInstancePtr<FFuncType>& Invocation : Other.Invocations)
        {
            if (Invocation.IsValid())
            {
                Invocations.push_back(Invocation->Clone());
            }
        }
    }

    // Drops removed bindings and those whose object is gone, unless a broadcast is walking the list.
    void CompactIfIdle() const
    {
        if (BroadcastDepth > 0)
        {
            return;
        }
        std::erase_if(Invocations, [](const TDelegateInstancePtr<FFuncType>& Invocation) {
            return !Invocation.IsValid() || !Invocation->IsSafeToExecute();
        });
    }

    mutable std::vector<TDelegateInstancePtr<FFuncType>> Invocations;
    mutable int32 BroadcastDepth = 0;
};
