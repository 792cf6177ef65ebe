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

private:
    // OutContext receives the class default object, which a static script function runs on.
    static const UFunction* Find(const TCHAR* ClassPath, const TCHAR* FunctionName, UObject*& OutContext);
};
