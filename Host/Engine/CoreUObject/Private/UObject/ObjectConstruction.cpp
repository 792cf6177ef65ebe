// Making objects: NewObject's path, default objects and subobjects, and the initializer that constructors read.

#include "UObject/ObjectAccess.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY(LogUObjectGlobals);

namespace UE::CoreUObject::Private
{
    namespace
    {
        // Head of a stack linked through Previous, one for each thread. Constructors can make
        // further objects, such as default subobjects, and the outer initializer becomes current
        // again when the inner one is popped.
        thread_local FObjectInitializer* InnermostInitializer = nullptr;

        // Objects of script classes take their defaults from the class's default object; a script class's
        // default object takes them from its parent's when that is a script class too. Native classes set
        // their defaults in their constructors.
        UObject* DefaultArchetypeFor(UClass* Class, bool bDefaultObject)
        {
            // A default object cannot copy from its own class, whose default is the one being
            // made, so it looks to the parent. With script class B derived from script class A,
            // objects of B copy B's default and B's default copies A's. If A is native, B's
            // default gets no archetype and keeps what the constructor set.
            UClass* Source = bDefaultObject ? Class->GetSuperClass() : Class;
            return Source != nullptr && Source->HasAnyClassFlags(CLASS_CompiledFromBlueprint)
                       ? Source->GetDefaultObject()
                       : nullptr;
        }

        // Strictly inside: an object does not count as inside itself, so a reference to the
        // archetype itself is copied like any other.
        bool IsInside(const UObject* Object, const UObject* Outer)
        {
            for (const UObject* Step = Object->GetOuter(); Step != nullptr; Step = Step->GetOuter())
            {
                if (Step == Outer)
                {
                    return true;
                }
            }
            return false;
        }

        // References to the archetype's own subobjects are not copied: the new object's constructor made its own.
        void CopyPropertiesFromArchetype(UObject* Object, const UObject* Archetype)
        {
            // The properties are those of the archetype's class, which the new object must have
            // too. When a script class's default object copies its parent's, the properties the
            // child adds are therefore left untouched.
            for (TFieldIterator<FProperty> It(Archetype->GetClass()); It; ++It)
            {
                if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(*It))
                {
                    const UObject* Value = ObjectProperty->GetObjectPropertyValue_InContainer(Archetype);
                    if (Value != nullptr && IsInside(Value, Archetype))
                    {
                        continue;
                    }
                }
                It->CopyCompleteValue_InContainer(Object, Archetype);
            }
        }

        bool CheckParameters(const FStaticConstructObjectParameters& Params)
        {
            const UClass* Class = Params.Class;
            if (Class == nullptr)
            {
                UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject without a class"));
                return false;
            }
            // An abstract class may still have a default object, which others read values from.
            if (!(Params.SetFlags & RF_ClassDefaultObject) && Class->HasAnyClassFlags(CLASS_Abstract))
            {
                UE_LOG(LogUObjectGlobals, Error, TEXT("Class %s is abstract: no object of it can be made"),
                       *Class->GetName());
                return false;
            }
            if (Class->ClassConstructor == nullptr)
            {
                UE_LOG(LogUObjectGlobals, Error, TEXT("Class %s has no constructor"), *Class->GetName());
                return false;
            }
            if (Params.Outer == nullptr && !Class->IsChildOf(UPackage::StaticClass()))
            {
                UE_LOG(LogUObjectGlobals, Error, TEXT("An object of class %s needs an outer; only packages have none"),
                       *Class->GetName());
                return false;
            }
            // Names are unique within an outer whatever the class, hence the null class in the
            // search. A taken name is refused; the object that holds it is not replaced.
            if (!Params.Name.IsNone() && StaticFindObjectFast(nullptr, Params.Outer, Params.Name) != nullptr)
            {
                UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot make %s: %s already holds an object of that name"),
                       *Params.Name.ToString(),
                       Params.Outer != nullptr ? *Params.Outer->GetPathName() : TEXT("the top level"));
                return false;
            }
            return true;
        }
    }

    // Push and pop must nest strictly, as popping just restores Previous. FScope sees to that, on
    // early returns too.
    void FObjectAccess::PushInitializer(FObjectInitializer& Initializer)
    {
        Initializer.Previous = InnermostInitializer;
        InnermostInitializer = &Initializer;
    }

    void FObjectAccess::PopInitializer(FObjectInitializer& Initializer)
    {
        InnermostInitializer = Initializer.Previous;
    }

    void FObjectAccess::ConstructObject(UObject* Object)
    {
        FObjectInitializer* Initializer = InnermostInitializer;
        // One initializer serves one object. A plain new inside an object's constructor fails here
        // as well, because the innermost initializer already has its Obj.
        checkf(Initializer != nullptr && Initializer->Obj == nullptr,
               TEXT("Objects are made by NewObject, never constructed directly"));
        Initializer->Obj = Object;
        Object->ClassPrivate = Initializer->Class;
        Object->OuterPrivate = Initializer->Outer;
        Object->NamePrivate = Initializer->Name;
        Object->ObjectFlags = Initializer->Flags;
        Object->InternalIndex = FObjectRegistry::Get().AddSlot(Object);
        // Type objects made before their classes exist arrive with a null class. They get a slot
        // now but are not entered by name here.
        if (Initializer->Class != nullptr)
        {
            FObjectRegistry::Get().AddName(Object);
            if (Initializer->Flags & RF_ClassDefaultObject)
            {
                // Known before the constructor runs, so a constructor asking for its own default gets this one.
                Initializer->Class->ClassDefaultObject = Object;
            }
        }
    }

    void FObjectAccess::DestructObject(UObject* Object)
    {
        FObjectRegistry::Get().RemoveName(Object);
        FObjectRegistry::Get().FreeSlot(Object->InternalIndex);
    }

    // Checks the request, settles name and archetype, runs the class constructor, copies the
    // archetype's values and calls PostInitProperties, in that order. Copying after the
    // constructor lets the archetype's values replace those the constructor set, and
    // PostInitProperties then sees the final ones. Any failure returns null.
    UObject* FObjectAccess::ConstructFromParameters(const FStaticConstructObjectParameters& Params)
    {
        if (!CheckParameters(Params))
        {
            return nullptr;
        }
        UClass* Class = const_cast<UClass*>(Params.Class);
        const bool bDefaultObject = (Params.SetFlags & RF_ClassDefaultObject) != RF_NoFlags;
        const FName Name = Params.Name.IsNone() ? MakeUniqueObjectName(Params.Outer, Class) : Params.Name;
        UObject* Archetype = Params.Template != nullptr ? Params.Template : DefaultArchetypeFor(Class, bDefaultObject);

        UObject* Object;
        {
            // This block ends before the copy and PostInitProperties, so the initializer is
            // already popped when they run, and FObjectInitializer::Get no longer returns it.
            FObjectInitializer Initializer(Class, Params.Outer, Name, Params.SetFlags, Archetype);
            FScope Scope(Initializer);
            Object = Class->ClassConstructor(Initializer);
            if (Object == nullptr)
            {
                // The native type is abstract in C++; its class can have no objects, not even a default one.
                if (!bDefaultObject)
                {
                    UE_LOG(LogUObjectGlobals, Error, TEXT("Class %s is abstract in C++"), *Class->GetName());
                }
                return nullptr;
            }
            checkf(Object == Initializer.Obj, TEXT("UObject must be the first base of %s"), *Class->GetName());
        }
        if (Archetype != nullptr)
        {
            CopyPropertiesFromArchetype(Object, Archetype);
        }
        Object->PostInitProperties();
        return Object;
    }

    UObject* FObjectAccess::CreateDefaultObject(UClass* Class)
    {
        if (UClass* Super = Class->GetSuperClass())
        {
            // A parent's default object first: a script class's default object copies its values.
            Super->GetDefaultObject();
        }
        // Tested only after the parent's default object was asked for, since making that one may
        // already have led to this one.
        if (Class->ClassDefaultObject == nullptr)
        {
            FStaticConstructObjectParameters Params;
            Params.Class = Class;
            Params.Outer = Class->GetOuter();
            // A class Foo gets "Default__Foo", placed beside the class in the same outer.
            Params.Name = FName(*(FString(TEXT("Default__")) + Class->GetName()));
            Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
            // The result is not needed: ConstructObject has already stored the object in
            // ClassDefaultObject. For a type that is abstract in C++ nothing is constructed, and
            // null is returned below.
            ConstructFromParameters(Params);
        }
        return Class->ClassDefaultObject;
    }

    FObjectSlot* FObjectAccess::SlotOf(const UObject* Object)
    {
        return FObjectRegistry::Get().FindSlot(Object->InternalIndex);
    }

    bool IsChildOfClass(const UClass* Class, const UClass* Base)
    {
        return Class != nullptr && Class->IsChildOf(Base);
    }

    void LogNotAChild(const UClass* Class, const UClass* Base)
    {
        UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject of class %s was asked for a %s"), *Class->GetName(),
               *Base->GetName());
    }

    UObject* DefaultObjectOf(UClass* Class)
    {
        return Class->GetDefaultObject();
    }

    // The owner becomes the subobject's outer, so the name must be free within that owner. This
    // runs while the owner's constructor is still active, and the subobject gets an initializer of
    // its own on top of the owner's.
    UObject* CreateDefaultSubobjectOf(UObject* Outer, FName SubobjectName, UClass* Class, bool bTransient)
    {
        FStaticConstructObjectParameters Params;
        Params.Class = Class;
        Params.Outer = Outer;
        Params.Name = SubobjectName;
        Params.SetFlags = RF_Public | RF_DefaultSubObject;
        if (bTransient)
        {
            Params.SetFlags |= RF_Transient;
        }
        // A subobject of a template is part of that template and carries the same flag.
        if (Outer != nullptr && Outer->IsTemplate())
        {
            Params.SetFlags |= RF_ArchetypeObject;
        }
        return StaticConstructObject_Internal(Params);
    }
}

FObjectInitializer::FObjectInitializer(UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags,
                                       UObject* InArchetype)
    : Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Archetype(InArchetype)
{
}

// Gives the innermost initializer on this thread, so after a subobject has been made the owner's
// is returned again.
FObjectInitializer& FObjectInitializer::Get()
{
    checkf(UE::CoreUObject::Private::InnermostInitializer != nullptr,
           TEXT("FObjectInitializer::Get called outside an object's constructor"));
    return *UE::CoreUObject::Private::InnermostInitializer;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
    return UE::CoreUObject::Private::FObjectAccess::ConstructFromParameters(Params);
}

// Takes numbers from a counter kept by the class and shared by all outers, so numbers within one
// outer can have gaps. If the counter stands at 4, Foo_4 is tried first, and if Outer already
// holds that name, Foo_5 is next. The counter moves on even for a rejected name, so the loop does
// not test the same number twice in a row.
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class)
{
    const FString Base = Class->GetName();
    while (true)
    {
        const int32 Number = UE::CoreUObject::Private::FObjectAccess::NextUniqueNumber(Class);
        const FName Candidate(*FString::Printf(TEXT("%s_%d"), *Base, Number));
        if (StaticFindObjectFast(nullptr, Outer, Candidate) == nullptr)
        {
            return Candidate;
        }
    }
}
