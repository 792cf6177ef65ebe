#pragma once

// The handlers of one hooked function and the dispatch that runs them around the game's function: the
// before-handlers as a chain, the game's function unless the chain settled the call, then every after-handler
// (also after a cancel) with the object and the arguments as the call left them.
//
// Adding or removing handlers while a call is dispatched is safe: a handler removed meanwhile does not run
// again in that call, one added runs from the next call. Game thread only.

#include "CoreMinimal.h"
#include "Patching/CallScope.h"
#include "Patching/HookHandlerListBase.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

template <typename ResultType, typename ObjectType, typename... ArgTypes>
struct THookAfterHandler
{
    using Type = TFunction<void(typename TCallScopeResult<ResultType>::FAfterResult, ObjectType*, ArgTypes...)>;
};

template <typename ObjectType, typename... ArgTypes>
struct THookAfterHandler<void, ObjectType, ArgTypes...>
{
    using Type = TFunction<void(ObjectType*, ArgTypes...)>;
};

template <typename ResultType, typename ObjectType, typename... ArgTypes>
class THookHandlerList final : public FHookHandlerListBase
{
public:
    using FScope = TCallScope<ResultType, ObjectType, ArgTypes...>;
    using FGameFunction = ResultType (*)(ObjectType*, ArgTypes...);
    using FBeforeHandler = TFunction<void(FScope&, ObjectType*, ArgTypes...)>;
    // Receives the result the scope holds (for non-void functions), then the object and the arguments.
    using FAfterHandler = typename THookAfterHandler<ResultType, ObjectType, ArgTypes...>::Type;

    THookHandlerList() = default;

    // Each returns the new handler's handle; handlers run in the order of addition.
    uint64 AddBefore(FBeforeHandler Handler) { return Add(Before, MoveTemp(Handler)); }
    uint64 AddAfter(FAfterHandler Handler) { return Add(After, MoveTemp(Handler)); }

    // False when no handler of this list has the handle.
    bool Remove(uint64 Handle) { return RemoveFrom(Before, Handle) || RemoveFrom(After, Handle); }

    bool IsEmpty() const { return NumHandlers == 0; }

    ResultType Dispatch(FGameFunction Game, ObjectType* Object, ArgTypes... Args)
    {
        FDispatchGuard Guard(*this);
        FScope Scope(*this, Game, Object);
        const int32 NumAfter = After.Num();
        Scope.RunFrom(0, Args...);
        for (int32 Index = 0; Index < NumAfter; ++Index)
        {
            auto& Entry = *After[Index];
            if (!Entry.bRemoved)
            {
                Scope.RunAfter(Entry.Handler, Object, Args...);
            }
        }
        return Scope.TakeResult();
    }

private:
    friend FScope;

    template <typename HandlerType>
    struct THandlerEntry
    {
        uint64 Handle;
        HandlerType Handler;
        bool bRemoved = false;
    };

    template <typename HandlerType>
    using THandlerEntries = TArray<TUniquePtr<THandlerEntry<HandlerType>>>;

    template <typename HandlerType>
    uint64 Add(THandlerEntries<HandlerType>& Entries, HandlerType&& Handler)
    {
        const uint64 Handle = AllocateHandle();
        Entries.Add(MakeUnique<THandlerEntry<HandlerType>>(THandlerEntry<HandlerType>{Handle, MoveTemp(Handler)}));
        ++NumHandlers;
        return Handle;
    }

    template <typename HandlerType>
    bool RemoveFrom(THandlerEntries<HandlerType>& Entries, uint64 Handle)
    {
        for (int32 Index = 0; Index < Entries.Num(); ++Index)
        {
            THandlerEntry<HandlerType>& Entry = *Entries[Index];
            if (Entry.Handle != Handle || Entry.bRemoved)
            {
                continue;
            }
            --NumHandlers;
            if (IsDispatching())
            {
                // A running dispatch may be inside this very handler; it is deleted once the dispatch ends.
                Entry.bRemoved = true;
                NoteRemovedWhileDispatching();
            }
            else
            {
                Entries.RemoveAt(Index);
            }
            return true;
        }
        return false;
    }

    virtual void DeleteRemovedHandlers() override
    {
        const auto IsRemoved = [](const auto& Entry) { return Entry->bRemoved; };
        Before.RemoveAll(IsRemoved);
        After.RemoveAll(IsRemoved);
    }

    THandlerEntries<FBeforeHandler> Before;
    THandlerEntries<FAfterHandler> After;
    int32 NumHandlers = 0;
};
