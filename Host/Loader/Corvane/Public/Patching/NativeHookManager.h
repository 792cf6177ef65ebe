#pragma once

// The loader's hook manager: puts a dispatcher in front of a game function, found by its hook id, and keeps
// the one handler list that every module hooking that function shares. Modules normally reach it through the
// one-line forms of Patching/HookMacros.h.
//
// Game thread only: nothing here is synchronised.

#include "CoreMinimal.h"
#include "HAL/UnrealMemory.h"

#include <type_traits>

class FHookHandlerListBase;

CORVANE_API DECLARE_LOG_CATEGORY_EXTERN(LogNativeHookManager, Log, All);

// The bytes of a member-function pointer (16 of them on this platform), carried across the library boundary
// without its type.
struct FMemberFunctionPointer
{
    template <typename MemberFunctionType>
        requires std::is_member_function_pointer_v<MemberFunctionType>
    FMemberFunctionPointer(MemberFunctionType Pointer)
        : Size(int32(sizeof(Pointer)))
    {
        static_assert(sizeof(Pointer) <= sizeof(Bytes), "member-function pointer larger than expected");
        FMemory::Memcpy(Bytes, &Pointer, sizeof(Pointer));
    }

    // In this platform's ABI a virtual function's pointer holds its vtable offset plus 1 where a non-virtual
    // one holds the function's (even) address.
    bool IsVirtual() const
    {
        UPTRINT First = 0;
        FMemory::Memcpy(&First, Bytes, sizeof(First));
        return (First & 1) != 0;
    }

    uint8 Bytes[16] = {};
    int32 Size = 0;
};

class CORVANE_API FNativeHookManagerInternal
{
public:
    // Puts ReplacementFunction in front of the game function named by HookId ("AKSBuildable::BeginPlay") and
    // returns the function's key; OutOriginal receives the game's own function, of the replacement's type.
    // A function that is hooked already keeps its replacement: the same key and original come back, and the
    // caller joins the function's handler list. A virtual function needs a sample object (the class default
    // object). Null, with an Error logged, when the game has no such function or an argument is missing.
    static void* RegisterHookFunction(const FString& HookId, const FMemberFunctionPointer& MemberFunction,
                                      const void* SampleObject, void* ReplacementFunction, void** OutOriginal);

    // Puts the game's own function back. False when HookId and Key do not name a hooked function.
    static bool UnregisterHookFunction(const FString& HookId, void* Key);

    // The handler list shared by everything that hooks the function, or null.
    static FHookHandlerListBase* GetHandlerListInternal(void* Key);

    // Hands the function's handler list to the manager, which owns it from then on; null drops the list. A list
    // dropped while it dispatches a call is deleted when that call ends.
    static void SetHandlerListInstanceInternal(void* Key, FHookHandlerListBase* HandlerList);

    // Unhooks every function and drops every list, for tests that need a clean process.
    static void ResetForTests();
};
