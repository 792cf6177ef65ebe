/*
 * Reads the names of struct fields and function parameters from the object system, so that tests
 * can compare them with the names content binds to. Both functions look their type up by path on
 * each call and keep nothing between calls.
 */
#include "ReflectedNames.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

TArray<FString> GetReflectedFieldNames(const TCHAR* StructPath)
{
    TArray<FString> Names;
    for (TFieldIterator<FProperty> It(FindObject<UScriptStruct>(nullptr, StructPath)); It; ++It)
    {
        Names.Add(It->GetName());
    }
    return Names;
}

TArray<FString> GetReflectedParameterNames(const TCHAR* ClassPath, const TCHAR* FunctionName)
{
    TArray<FString> Names;
    const UClass* const Class = FindObject<UClass>(nullptr, ClassPath);
    // A missing class and a missing function both end as null here and give the same empty list.
    const UFunction* const Function = Class != nullptr ? Class->FindFunctionByName(FunctionName) : nullptr;
    if (Function != nullptr)
    {
        for (const FFunctionParameter& Parameter : Function->GetParameters())
        {
            Names.Add(Parameter.Name.ToString());
        }
    }
    return Names;
}
