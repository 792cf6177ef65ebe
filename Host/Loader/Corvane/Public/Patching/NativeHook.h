#pragma once

// One hookable game function, named by its member-function pointer and hook id: adds and removes its handlers
// through the hook manager. The first handler hooks the function, the last one to go unhooks it; every module
// hooking the function joins the same handler list. Game thread only.

#include "CoreMinimal.h"
#include "Patching/HookHandlerList.h"
#include "Patching/NativeHookManager.h"
#include "Patching/PatchPoint.h"

template <auto MemberFunction, TPatchPointId HookId, typename ResultType, typename ObjectType, typename... ArgTypes>
class THookBody
{
public:
    using FList = THookHandlerList<ResultType, ObjectType, ArgTypes...>;
    using FScope = typename FList::FScope;
    using FBeforeHandler = typename FList::FBeforeHandler;
    using FAfterHandler = typename FList::FAfterHandler;

    // Each returns the new handler's handle, or 0 with an Error logged when the handler is not set or the
    // function cannot be hooked. A virtual function needs the sample object, the class default object; others
    // take it or null.
    static uint64 AddBefore(const void* SampleObject, FBeforeHandler Handler)
    {
        FList* List = Join(SampleObject, Handler.IsSet());
        return List != nullptr ? List->AddBefore(MoveTemp(Handler)) : 0;
    }

    static uint64 AddAfter(const void* SampleObject, FAfterHandler Handler)
    {
        FList* List = Join(SampleObject, Handler.IsSet());
        return List != nullptr ? List->AddAfter(MoveTemp(Handler)) : 0;
    }

    // False when the function has no handler with this handle.
    static bool Remove(uint64 Handle)
    {
        if (Key == nullptr)
        {
            return false;
        }
        FList* List = static_cast<FList*>(FNativeHookManagerInternal::GetHandlerListInternal(Key));
        if (List == nullptr || !List->Remove(Handle))
        {
            return false;
        }
        if (List->IsEmpty())
        {
            FNativeHookManagerInternal::UnregisterHookFunction(HookId.Text, Key);
            FNativeHookManagerInternal::SetHandlerListInstanceInternal(Key, nullptr);
        }
        return true;
    }

private:
    using FGameFunction = typename FList::FGameFunction;

    // The replacement function that the patch point calls while the function is hooked.
    static ResultType Dispatch(ObjectType* Object, ArgTypes... Args)
    {
        if (InstalledList == nullptr)
        {
            return Game(Object, Forward<ArgTypes>(Args)...);
        }
        return InstalledList->Dispatch(Game, Object, Forward<ArgTypes>(Args)...);
    }

    static FList* Join(const void* SampleObject, bool bHandlerSet)
    {
        if (!bHandlerSet)
        {
            // An empty handler would fail inside the game's call.
            UE_LOG(LogNativeHookManager, Error, TEXT("Cannot hook '%s': the handler is not set"), HookId.Text);
            return nullptr;
        }
        UE_LOG(LogNativeHookManager, Display, TEXT("Size of member pointer is %d"), int32(sizeof(MemberFunction)));
        void* Original = nullptr;
        void* const FunctionKey = FNativeHookManagerInternal::RegisterHookFunction(
            HookId.Text, MemberFunction, SampleObject, reinterpret_cast<void*>(&Dispatch), &Original);
        if (FunctionKey == nullptr)
        {
            return nullptr;
        }
        FList* List = static_cast<FList*>(FNativeHookManagerInternal::GetHandlerListInternal(FunctionKey));
        if (List == nullptr)
        {
            List = new FList();
            FNativeHookManagerInternal::SetHandlerListInstanceInternal(FunctionKey, List);
        }
        // Only read by this Dispatch, which runs only while this registration's hook is the installed one.
        Key = FunctionKey;
        Game = reinterpret_cast<FGameFunction>(Original);
        InstalledList = List;
        return List;
    }

    // A function's key stays the same for as long as the game is loaded.
    static inline void* Key = nullptr;
    static inline FGameFunction Game = nullptr;
    static inline FList* InstalledList = nullptr;
};

template <auto MemberFunction, TPatchPointId HookId>
struct THookFor
{
    template <typename ResultType, typename ObjectType, typename... ArgTypes>
    using TBody = THookBody<MemberFunction, HookId, ResultType, ObjectType, ArgTypes...>;
};

// The hook of one game function, for example THook<&AKSBuildable::BeginPlay, TEXT("AKSBuildable::BeginPlay")>.
template <auto MemberFunction, TPatchPointId HookId>
using THook = typename TPatchSignature<decltype(MemberFunction)>::template TApply<
    THookFor<MemberFunction, HookId>::template TBody>;
