/*
 * Keeps one record per hooked game function, keyed by the address of its patch point, with the
 * state of the hook and the handler list that serves it. Registration finds the patch point by
 * name, swaps in the replacement and returns the key that the later calls take. Hook and list are
 * cleared independently and in either order; the record goes once both are gone.
 */
#include "Patching/NativeHookManager.h"

#include "Patching/HookHandlerListBase.h"
#include "Patching/PatchPoint.h"

DEFINE_LOG_CATEGORY(LogNativeHookManager);

namespace
{
    // A function's key is its patch point, which lives as long as the game library.
    struct FHookedFunction
    {
        bool bRegistered = false;
        FHookHandlerListBase* HandlerList = nullptr;
    };

    // Built on first use, so a hook registered during static initialisation still finds a
    // constructed map.
    TMap<void*, FHookedFunction>& HookedFunctions()
    {
        static TMap<void*, FHookedFunction> Functions;
        return Functions;
    }

    // Function refers into the map and dangles after the removal, so callers do this last.
    void ForgetIfUnused(void* Key, const FHookedFunction& Function)
    {
        if (!Function.bRegistered && Function.HandlerList == nullptr)
        {
            HookedFunctions().Remove(Key);
        }
    }
}

void* FNativeHookManagerInternal::RegisterHookFunction(const FString& HookId,
                                                       const FMemberFunctionPointer& MemberFunction,
                                                       const void* SampleObject, void* ReplacementFunction,
                                                       void** OutOriginal)
{
    // Cleared before any check, so a failed registration leaves the caller with null rather than a
    // stale pointer.
    if (OutOriginal != nullptr)
    {
        *OutOriginal = nullptr;
    }
    FPatchPoint* const Point = FPatchPoint::Find(*HookId);
    if (Point == nullptr)
    {
        UE_LOG(LogNativeHookManager, Error, TEXT("Cannot hook '%s': the game has no function of that name"), *HookId);
        return nullptr;
    }
    if (ReplacementFunction == nullptr || OutOriginal == nullptr)
    {
        UE_LOG(LogNativeHookManager, Error, TEXT("Cannot hook '%s': no replacement function or original to fill"),
               *HookId);
        return nullptr;
    }
    if (MemberFunction.IsVirtual() && SampleObject == nullptr)
    {
        UE_LOG(LogNativeHookManager, Error, TEXT("Cannot hook virtual function '%s' without a sample object"),
               *HookId);
        return nullptr;
    }

    void* const Key = Point;
    FHookedFunction& Function = HookedFunctions().FindOrAdd(Key);
    // Registering again while hooked keeps the first replacement and returns the same key and
    // original. A record that outlived its hook because of its list is hooked anew, with that list
    // still attached.
    if (!Function.bRegistered)
    {
        Point->SwapTarget(ReplacementFunction);
        Function.bRegistered = true;
    }
    *OutOriginal = Point->GetOriginal();
    return Key;
}

bool FNativeHookManagerInternal::UnregisterHookFunction(const FString& HookId, void* Key)
{
    FHookedFunction* const Function = HookedFunctions().Find(Key);
    FPatchPoint* const Point = FPatchPoint::Find(*HookId);
    // The key must belong to the named function: a key obtained for one name is refused with
    // another.
    if (Function == nullptr || !Function->bRegistered || Point != Key)
    {
        UE_LOG(LogNativeHookManager, Error, TEXT("Cannot unhook '%s': it is not hooked under that key"), *HookId);
        return false;
    }
    Point->Restore();
    Function->bRegistered = false;
    ForgetIfUnused(Key, *Function);
    return true;
}

FHookHandlerListBase* FNativeHookManagerInternal::GetHandlerListInternal(void* Key)
{
    const FHookedFunction* const Function = HookedFunctions().Find(Key);
    return Function != nullptr ? Function->HandlerList : nullptr;
}

void FNativeHookManagerInternal::SetHandlerListInstanceInternal(void* Key, FHookHandlerListBase* HandlerList)
{
    FHookedFunction* const Function = HookedFunctions().Find(Key);
    if (Function == nullptr)
    {
        // Keys only come from registration; the caller keeps a list it could not hand over.
        UE_LOG(LogNativeHookManager, Error, TEXT("Cannot keep a handler list for a function that is not hooked"));
        return;
    }
    // Storing the same list again must not drop it, or the record would keep a deleted list. A
    // null list just drops the old one.
    if (Function->HandlerList != HandlerList)
    {
        FHookHandlerListBase::Drop(Function->HandlerList);
        Function->HandlerList = HandlerList;
    }
    ForgetIfUnused(Key, *Function);
}

void FNativeHookManagerInternal::ResetForTests()
{
    // The map is emptied first, so a handler whose destruction calls back into the manager cannot
    // change the map being walked.
    TMap<void*, FHookedFunction> Functions = Exchange(HookedFunctions(), TMap<void*, FHookedFunction>());
    for (auto& [Key, Function] : Functions)
    {
        if (Function.bRegistered)
        {
            static_cast<FPatchPoint*>(Key)->Restore();
        }
        FHookHandlerListBase::Drop(Function.HandlerList);
    }
}
