/*
 * Binds delegates to an object and a function name, and looks the function up by that name at
 * every call. CheckDynamicBinding compares signatures and is separate from BindUFunction, which
 * stores what it is given. A call goes from ProcessDelegate to InvokeFunctionByName, which trusts
 * the arguments to fit. The multicast form runs the same path for each binding in its list and
 * afterwards drops those that are no longer bound.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"
#include "UObject/Script.h"

DEFINE_LOG_CATEGORY(LogScript);

namespace UE::CoreUObject::Private
{
    // Reduces the text of a member function pointer to the bare name. In "&AFoo::Bar" the last
    // colon is at index 6, so the text from index 7 on, "Bar", remains; "&Bar" has no colon and
    // only loses its ampersand.
    FName FunctionNameOf(const TCHAR* QualifiedName)
    {
        FString Name(QualifiedName);
        int32 Separator;
        if (Name.FindLastChar(TEXT(':'), Separator))
        {
            Name = Name.Mid(Separator + 1);
        }
        Name.RemoveFromStart(TEXT("&"));
        Name.TrimStartAndEndInline();
        return FName(*Name);
    }

    // Arguments and Result are passed on unchecked, so they must match the function's signature.
    // False means that no function of that name was found, and Result is then left untouched.
    bool InvokeFunctionByName(UObject* Object, FName FunctionName, void* const* Arguments, void* Result)
    {
        const UFunction* Function = Object->FindFunction(FunctionName);
        if (Function == nullptr)
        {
            return false;
        }
        Function->InvokeUnchecked(Object, Arguments, Result);
        return true;
    }

    // Reports the first problem found, in the order null object, unknown function, different
    // signature. It only checks; nothing is bound here.
    bool CheckDynamicBinding(const UObject* Object, FName FunctionName, const FString& ReturnType,
                             const FString* const* ParamTypes, int32 NumParams)
    {
        if (Object == nullptr)
        {
            UE_LOG(LogScript, Error, TEXT("Unable to bind delegate to '%s': the object is null"),
                   *FunctionName.ToString());
            return false;
        }
        const UFunction* Function = Object->FindFunction(FunctionName);
        if (Function == nullptr)
        {
            UE_LOG(LogScript, Error, TEXT("Unable to bind delegate to '%s': %s has no UFUNCTION of that name"),
                   *FunctionName.ToString(), *Object->GetFullName());
            return false;
        }
        if (!Function->MatchesSignature(ReturnType, ParamTypes, NumParams, false))
        {
            FString Wanted;
            for (int32 Index = 0; Index < NumParams; ++Index)
            {
                // The separator goes before every type but the first, so two types read "int32,
                // FString".
                Wanted += (Index > 0 ? TEXT(", ") : TEXT("")) + *ParamTypes[Index];
            }
            UE_LOG(LogScript, Error, TEXT("Unable to bind delegate to '%s': it takes %s, the delegate (%s) -> %s"),
                   *Function->GetPathName(), *Function->GetSignatureText(), *Wanted, *ReturnType);
            return false;
        }
        return true;
    }
}

// Neither the object nor the name is tested; a wrong name shows up only when ProcessDelegate
// returns false.
void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
    Object = InObject;
    FunctionName = InFunctionName;
}

void FScriptDelegate::Unbind()
{
    Object.Reset();
    FunctionName = NAME_None;
}

// Looks at the name and the object only. A delegate whose object lacks the function still counts
// as bound.
bool FScriptDelegate::IsBound() const
{
    return !FunctionName.IsNone() && Object.IsValid();
}

bool FScriptDelegate::IsBoundToObject(const void* InObject) const
{
    // Without the null test, asking about null would match every binding whose object is gone,
    // since Get then gives null too.
    return InObject != nullptr && Object.Get() == InObject;
}

UObject* FScriptDelegate::GetUObject() const
{
    return Object.Get();
}

bool FScriptDelegate::operator==(const FScriptDelegate& Other) const
{
    return Object == Other.Object && FunctionName == Other.FunctionName;
}

// False when the object is gone or has no such function; Result then holds nothing new.
bool FScriptDelegate::ProcessDelegate(void* const* Arguments, void* Result) const
{
    UObject* Target = Object.Get();
    return Target != nullptr && UE::CoreUObject::Private::InvokeFunctionByName(Target, FunctionName, Arguments, Result);
}

bool FMulticastScriptDelegate::IsBound() const
{
    return InvocationList.ContainsByPredicate([](const FScriptDelegate& Binding) { return Binding.IsBound(); });
}

bool FMulticastScriptDelegate::Contains(const FScriptDelegate& Delegate) const
{
    return InvocationList.Contains(Delegate);
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
    return InvocationList.ContainsByPredicate([&](const FScriptDelegate& Binding) {
        return Binding.IsBoundToObject(InObject) && Binding.GetFunctionName() == InFunctionName;
    });
}

// Does not look for an equal binding, so a delegate added twice is called twice; AddUnique
// prevents that.
void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
    InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
    InvocationList.AddUnique(Delegate);
}

void FMulticastScriptDelegate::Remove(const FScriptDelegate& Delegate)
{
    InvocationList.Remove(Delegate);
}

// Uses the same match as the Contains overload above: a live object and an equal name. Bindings
// whose object is gone are left for the broadcast to clear.
void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
    InvocationList.RemoveAll([&](const FScriptDelegate& Binding) {
        return Binding.IsBoundToObject(InObject) && Binding.GetFunctionName() == InFunctionName;
    });
}

void FMulticastScriptDelegate::RemoveAll(const void* InObject)
{
    InvocationList.RemoveAll([InObject](const FScriptDelegate& Binding) { return Binding.IsBoundToObject(InObject); });
}

void FMulticastScriptDelegate::Clear()
{
    InvocationList.Empty();
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* const* Arguments) const
{
    // A called function may add or remove bindings on this delegate, which would upset a loop over
    // the list itself. With the copy, a binding added during the broadcast waits for the next one,
    // and a binding removed during it is still called.
    const TArray<FScriptDelegate> Snapshot = InvocationList;
    for (const FScriptDelegate& Binding : Snapshot)
    {
        // Null is passed for the result, as a broadcast has no single return value to hand back.
        Binding.ProcessDelegate(Arguments, nullptr);
    }
    // Clears dead bindings even though the method is const. It runs after the loop and works on
    // the real list, so changes made by the called functions are kept.
    InvocationList.RemoveAll([](const FScriptDelegate& Binding) { return !Binding.IsBound(); });
}
