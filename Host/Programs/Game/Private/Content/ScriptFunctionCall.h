#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// Content calls a module's script functions by name, as the game's scripts do: the host program links no module.
class FScriptFunctionCall
{
public:
    // ClassPath names a loaded class ("/Script/Tierlift.TL_BPFL"). False, with an Error, when the class, the
    // function or its signature is not there.
    template <typename... ArgTypes>
    static bool Call(const TCHAR* ClassPath, const TCHAR* FunctionName, ArgTypes&&... Args)
    {
        UObject* Context = nullptr;
        const UFunction* const Function = Find(ClassPath, FunctionName, Context);
        return Function != nullptr && Function->Invoke(Context, Forward<ArgTypes>(Args)...);
    }

    template <typename RetType, typename... ArgTypes>
    static bool CallWithResult(const TCHAR* ClassPath, const TCHAR* FunctionName, RetType& OutResult,
                               ArgTypes&&... Args)
    {
        UObject* Context = nullptr;
        const UFunction* const Function = Find(ClassPath, FunctionName, Context);
        return Function != nullptr && Function->InvokeWithResult(Context, OutResult, Forward<ArgTypes>(Args)...);
    }

    // For a factory whose result is of a module's own class, which the host does not know: the result is the one
    // object of the factory's class that the call made. Null when the call failed or made none.
    template <typename... ArgTypes>
    static UObject* CallFactory(const TCHAR* ClassPath, const TCHAR* FunctionName, ArgTypes&&... Args)
    {
        UObject* Context = nullptr;
        const UFunction* const Function = Find(ClassPath, FunctionName, Context);
        if (Function == nullptr)
        {
            return nullptr;
        }
        const TArray<UObject*> Before = ObjectsOf(Context->GetClass());
        return Function->Invoke(Context, Forward<ArgTypes>(Args)...) ? MadeSince(Context->GetClass(), Before)
                                                                     : nullptr;
    }

private:
    static TArray<UObject*> ObjectsOf(const UClass* Class);
    static UObject* MadeSince(const UClass* Class, const TArray<UObject*>& Before);
    // OutContext receives the class default object, which a static script function runs on.
    static const UFunction* Find(const TCHAR* ClassPath, const TCHAR* FunctionName, UObject*& OutContext);
};
