// Script classes and script overrides, and the calls that generated event thunks make to find them.

#include "UObject/ScriptClass.h"

#include "UObject/GeneratedEventCalls.h"
#include "UObject/ObjectAccess.h"
#include "UObject/Package.h"

using UE::CoreUObject::Private::FObjectAccess;

namespace
{
    // What a script class keeps of its parent's class flags.
    constexpr EClassFlags InheritedClassFlags =
        CLASS_Config | CLASS_DefaultConfig | CLASS_Transient | CLASS_Const | CLASS_MinimalAPI | CLASS_NotPlaceable;

    // Shared by both ways of registering an override. It gives null, after logging the reason, for
    // a null class, an unknown name, or a function without FUNC_Event.
    UFunction* FindEvent(UClass* Class, FName EventName)
    {
        if (Class == nullptr)
        {
            UE_LOG(LogScript, Error, TEXT("Cannot override %s of a null class"), *EventName.ToString());
            return nullptr;
        }
        UFunction* Event = Class->FindFunctionByName(EventName);
        if (Event == nullptr || !Event->HasAnyFunctionFlags(FUNC_Event))
        {
            UE_LOG(LogScript, Error, TEXT("Cannot override %s: %s has no event of that name"), *EventName.ToString(),
                   *Class->GetName());
            return nullptr;
        }
        return Event;
    }
}

// The new class has no native code of its own: it borrows the parent's constructor, reference
// callback, layout and prefix. Gives null when the parent is missing or an interface, or when the
// object cannot be created.
UClass* CreateScriptClass(UClass* Parent, FName Name, UPackage* Package)
{
    if (Parent == nullptr || Parent->HasAnyClassFlags(CLASS_Interface))
    {
        UE_LOG(LogClass, Error, TEXT("Script class %s needs a parent class that is not an interface"),
               *Name.ToString());
        return nullptr;
    }
    UClass* Class = NewObject<UClass>(Package, UClass::StaticClass(), Name, RF_Public);
    if (Class == nullptr)
    {
        return nullptr;
    }
    FObjectAccess::SuperStructOf(Class) = Parent;
    // Size and alignment must match the parent's, because the parent's constructor is what fills
    // the memory of an instance.
    FObjectAccess::SetLayout(Class, Parent->GetPropertiesSize(), Parent->GetMinAlignment());
    FObjectAccess::SetPrefixCPP(Class, Parent->GetPrefixCPP());
    // Flags outside the mask are dropped, CLASS_Native among them. The added
    // CLASS_CompiledFromBlueprint is what AddScriptInterface later checks to recognise a script
    // class.
    Class->ClassFlags = (Parent->ClassFlags & InheritedClassFlags) | CLASS_CompiledFromBlueprint;
    Class->ClassConstructor = Parent->ClassConstructor;
    Class->ClassAddReferencedObjects = Parent->ClassAddReferencedObjects;
    Class->ClassConfigName = Parent->ClassConfigName;
    return Class;
}

bool AddScriptInterface(UClass* ScriptClass, UClass* InterfaceClass)
{
    // Each null test stands before the flag test on the same pointer, and short-circuiting keeps a
    // null from being dereferenced.
    if (ScriptClass == nullptr || !ScriptClass->HasAnyClassFlags(CLASS_CompiledFromBlueprint) ||
        InterfaceClass == nullptr || !InterfaceClass->HasAnyClassFlags(CLASS_Interface))
    {
        UE_LOG(LogClass, Error, TEXT("AddScriptInterface takes a script class and an interface class"));
        return false;
    }
    // Only the class is filled in; the other members keep their defaults, as no native interface
    // address is given here.
    FImplementedInterface Implemented;
    Implemented.Class = InterfaceClass;
    ScriptClass->Interfaces.Add(Implemented);
    return true;
}

// Checks only that the event exists. The override's signature is not compared, so the caller must
// know how the event passes its arguments; RegisterTypedScriptOverride does compare it.
bool RegisterScriptOverride(UClass* Class, FName EventName, FScriptEventOverride Override)
{
    if (FindEvent(Class, EventName) == nullptr)
    {
        return false;
    }
    FObjectAccess::ScriptOverridesOf(Class).Add(EventName, MoveTemp(Override));
    return true;
}

namespace UE::CoreUObject::Private
{
    bool RegisterTypedScriptOverride(UClass* Class, FName EventName, const FString& ReturnType,
                                     const FString* const* ParamTypes, int32 NumParams, FScriptEventOverride Override)
    {
        const UFunction* Event = FindEvent(Class, EventName);
        if (Event == nullptr)
        {
            return false;
        }
        // Checked at registration, so a mismatch is reported once, with both names at hand, and
        // the override is never stored.
        if (!Event->MatchesSignature(ReturnType, ParamTypes, NumParams, false))
        {
            UE_LOG(LogScript, Error, TEXT("Cannot override %s: the override's signature differs from %s"),
                   *Event->GetPathName(), *Event->GetSignatureText());
            return false;
        }
        FObjectAccess::ScriptOverridesOf(Class).Add(EventName, MoveTemp(Override));
        return true;
    }

    // The search starts at the object's actual class, not at the class that declares the event.
    // Object must not be null.
    const FScriptEventOverride* FindScriptOverride(const UObject* Object, FName EventName)
    {
        return Object->GetClass()->FindScriptOverride(EventName);
    }

    void CheckInterfaceCall(const UObject* Object, const UClass* InterfaceClass, const TCHAR* ExecuteName)
    {
        // Has to come before the next check, which dereferences the object.
        checkf(Object != nullptr, TEXT("%s called on a null object"), ExecuteName);
        checkf(Object->GetClass()->ImplementsInterface(InterfaceClass),
               TEXT("%s called on %s, whose class does not implement %s"), ExecuteName, *Object->GetFullName(),
               *InterfaceClass->GetName());
    }

    void FailDirectInterfaceEventCall(const TCHAR* InterfaceName, const TCHAR* EventName)
    {
        // EventName is passed twice because the message names it twice, once after the interface
        // and once after Execute_.
        FDebug::AssertFailed("interface event called directly", __FILE__, __LINE__,
                             TEXT("Do not call %s::%s directly; call Execute_%s with the object"), InterfaceName,
                             EventName, EventName);
    }

    // Routes a call by the callspace of the object. Arguments serve only the remote call;
    // RunLocally takes no parameters and so must carry its own.
    void CallNetFunctionByName(UObject* Object, FName FunctionName, void* const* Arguments,
                               TFunctionRef<void()> RunLocally)
    {
        UFunction* Function = Object->FindFunctionChecked(FunctionName);
        const int32 Callspace = Object->GetFunctionCallspace(Function);
        // Callspace is tested as a set of bits, not as one choice: with both bits set the call is
        // sent and also run here, and with neither nothing happens. Sending comes first, before
        // the local body can change the arguments.
        if (Callspace & FunctionCallspace::Remote)
        {
            Object->CallRemoteFunction(Function, Arguments);
        }
        if (Callspace & FunctionCallspace::Local)
        {
            RunLocally();
        }
    }
}
