/*
 * Finds script classes and functions by name for the calling templates, and picks out a factory's
 * result by comparing the class's objects before and after the call.
 */
#include "Content/ScriptFunctionCall.h"

#include "HostContentScript.h"

const UFunction* FScriptFunctionCall::Find(const TCHAR* ClassPath, const TCHAR* FunctionName, UObject*& OutContext)
{
    const UClass* const Class = FindObject<UClass>(nullptr, ClassPath);
    const UFunction* const Function = Class != nullptr ? Class->FindFunctionByName(FunctionName) : nullptr;
    if (Function == nullptr)
    {
        UE_LOG(LogHostContent, Error, TEXT("Content calls %s.%s, which is not loaded"), ClassPath, FunctionName);
        return nullptr;
    }
    // Written only on success; after a failed lookup the caller's context stays as it was.
    OutContext = Class->GetDefaultObject();
    return Function;
}

TArray<UObject*> FScriptFunctionCall::ObjectsOf(const UClass* Class)
{
    TArray<UObject*> Objects;
    GetObjectsOfClass(Class, Objects);
    return Objects;
}

UObject* FScriptFunctionCall::MadeSince(const UClass* Class, const TArray<UObject*>& Before)
{
    // The first object absent from the earlier list is returned, so the call should make just one
    // of this class.
    for (UObject* const Candidate : ObjectsOf(Class))
    {
        if (!Before.Contains(Candidate))
        {
            return Candidate;
        }
    }
    return nullptr;
}
