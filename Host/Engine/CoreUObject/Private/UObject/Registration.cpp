// Turns the records of compiled-in types into type objects: on first use of a type, and per package when the
// module manager reports that a module's library is loaded.

#include "Modules/ModuleManager.h"
#include "UObject/CompiledInRegistration.h"
#include "UObject/ObjectAccess.h"
#include "UObject/Package.h"

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

DEFINE_LOG_CATEGORY(LogClass);

namespace UE::CoreUObject::Private
{
    namespace
    {
        using FPendingType = std::variant<FClassRegistration*, FStructRegistration*, FEnumRegistration*>;

        // Never destroyed: libraries queue their types during static initialisation, in any order.
        std::vector<FPendingType>& PendingTypes()
        {
            // Created at the first call, so a library can queue a type before the other static
            // objects of this file are initialised.
            static auto* Pending = new std::vector<FPendingType>();
            return *Pending;
        }

        // Filled when a record is queued, not when its type is built, so a class can be found by
        // name and built on demand. Entries stay after the queue has been processed.
        std::unordered_map<std::u16string, FClassRegistration*>& ClassesByCppName()
        {
            static auto* Classes = new std::unordered_map<std::u16string, FClassRegistration*>();
            return *Classes;
        }

        const TCHAR* PackageOf(const FPendingType& Pending)
        {
            // The generic lambda compiles once for each alternative, so every record type in the
            // variant needs a PackageName member.
            return std::visit([](auto* Registration) { return Registration->PackageName; }, Pending);
        }

        // The getters return the existing object when a type was already built on first use, so a
        // record still waiting in the queue does no harm.
        void Register(const FPendingType& Pending)
        {
            std::visit(
                [](auto* Registration) {
                    if constexpr (std::is_same_v<decltype(Registration), FClassRegistration*>)
                    {
                        GetClass(*Registration);
                    }
                    else if constexpr (std::is_same_v<decltype(Registration), FStructRegistration*>)
                    {
                        GetStruct(*Registration);
                    }
                    else
                    {
                        GetEnum(*Registration);
                    }
                },
                Pending);
        }

        // Takes the matching records out of the queue first: default-object constructors may load more.
        void ProcessPending(const FString* PackageName)
        {
            std::vector<FPendingType>& Pending = PendingTypes();
            std::vector<FPendingType> Taken;
            std::vector<FPendingType> Kept;
            for (const FPendingType& Entry : Pending)
            {
                // A null PackageName matches every record; otherwise the whole package name has to
                // be equal.
                const bool bMatches = PackageName == nullptr || PackageName->Equals(PackageOf(Entry));
                (bMatches ? Taken : Kept).push_back(Entry);
            }
            if (Taken.empty())
            {
                return;
            }
            // Pending refers to the shared queue itself. It must hold only the remaining records
            // before Register runs, since a nested call would otherwise take the same batch again,
            // and records queued meanwhile would be overwritten by this assignment.
            Pending = std::move(Kept);
            for (const FPendingType& Entry : Taken)
            {
                Register(Entry);
            }
            // Every type of the batch exists before any constructor runs, so those may look them up.
            for (const FPendingType& Entry : Taken)
            {
                // get_if gives null for structs and enumerations, which have no default object to
                // create.
                if (FClassRegistration* const* Class = std::get_if<FClassRegistration*>(&Entry))
                {
                    (*Class)->Class->GetDefaultObject();
                }
            }
        }

        // Only the first letter counts: "AActor" gives "A", "FThing" gives "F", and every other
        // start, such as that of "UObject", gives "U".
        const TCHAR* PrefixOf(const TCHAR* CppName)
        {
            switch (CppName[0])
            {
            case TEXT('A'):
                return TEXT("A");
            case TEXT('F'):
                return TEXT("F");
            default:
                return TEXT("U");
            }
        }

        // The last entry of every enumeration: "<Enum>_MAX", one past the largest value.
        void AddMaxEntry(UEnum* Enum)
        {
            const FString MaxName = Enum->GetName() + TEXT("_MAX");
            if (Enum->GetIndexByName(FName(*MaxName)) != INDEX_NONE)
            {
                return;
            }
            // An enumeration without entries has no largest value to ask for, so 0 is used.
            const int64 MaxValue = Enum->NumEnums() > 0 ? Enum->GetMaxEnumValue() : 0;
            // A scoped EColor gets "EColor::EColor_MAX" and a regular one "EColor_MAX", the same
            // two forms that AddEnumeratorTo builds.
            const FString FullName =
                Enum->GetCppForm() == UEnum::ECppForm::EnumClass ? Enum->GetName() + TEXT("::") + MaxName : MaxName;
            FObjectAccess::AddEnumEntry(Enum, FName(*FullName), MaxValue, FFieldMetaData());
        }

        void OnModuleObjectsLoaded(FName ModuleName)
        {
            ProcessNewlyLoadedUObjects(ModuleName);
        }

        // The module manager tells the object system about each module it loads, from CoreUObject's load on.
        struct FModuleLoadListener
        {
            // Runs during static initialisation of this library, so the subscription is in place
            // without anyone calling it.
            FModuleLoadListener()
            {
                FModuleManager::Get().OnProcessLoadedObjectsCallback().AddStatic(&OnModuleObjectsLoaded);
            }
        } ModuleLoadListener;
    }

    // Builds the class at the first request and answers later ones from the record. The order of
    // the steps matters: the record is filled first, the parent is fetched before anything is
    // taken from it, and Describe runs on a class that already has its layout, parent, package and
    // name.
    UClass* GetClass(FClassRegistration& Registration)
    {
        if (Registration.Class != nullptr)
        {
            return Registration.Class;
        }
        // Skips the prefix letter, so "UObject" is named "Object"; the letter itself is kept
        // through SetPrefixCPP below.
        UClass* Class = FObjectAccess::ConstructTypeObject<UClass>(FName(Registration.CppName + 1));
        // Stored before the parent and UClass::StaticClass() are asked for. A request for the same
        // record made during those steps then gets this object instead of starting a second build
        // without end.
        Registration.Class = Class;
        Class->ClassFlags = Registration.Flags | CLASS_Native;
        Class->ClassConstructor = Registration.Construct;
        Class->ClassAddReferencedObjects = Registration.AddReferencedObjects;
        FObjectAccess::SetLayout(Class, int32(Registration.Size), int32(Registration.Alignment));
        FObjectAccess::SetPrefixCPP(Class, PrefixOf(Registration.CppName));
        // Calling the function gets the parent's class, building it if need be, so a parent is
        // available before its child is finished whatever the queue order. A class without a
        // parent has a null function here.
        UClass* Super = Registration.SuperClass != nullptr ? Registration.SuperClass() : nullptr;
        FObjectAccess::SuperStructOf(Class) = Super;
        FObjectAccess::FinishTypeObject(Class, UClass::StaticClass(), Registration.PackageName);
        if (Super != nullptr)
        {
            // Copied before Describe runs, so that a name set there replaces the inherited one.
            Class->ClassConfigName = Super->ClassConfigName;
        }
        // Optional for classes only; GetStruct and GetEnum call their Describe without a test, so
        // those records must supply one.
        if (Registration.Describe != nullptr)
        {
            Registration.Describe(Class);
        }
        return Class;
    }

    // Follows the same pattern as GetClass: cache the object in the record first, then fetch the
    // parent, finish the object and describe it. Size and alignment come from Ops, not from the
    // record itself.
    UScriptStruct* GetStruct(FStructRegistration& Registration)
    {
        if (Registration.Struct != nullptr)
        {
            return Registration.Struct;
        }
        // The prefix letter is dropped here too: "FVector" is named "Vector".
        UScriptStruct* Struct = FObjectAccess::ConstructTypeObject<UScriptStruct>(FName(Registration.CppName + 1));
        Registration.Struct = Struct;
        FObjectAccess::SetCppStructOps(Struct, Registration.Ops);
        FObjectAccess::SuperStructOf(Struct) =
            Registration.SuperStruct != nullptr ? Registration.SuperStruct() : nullptr;
        FObjectAccess::FinishTypeObject(Struct, UScriptStruct::StaticClass(), Registration.PackageName);
        Registration.Describe(Struct);
        return Struct;
    }

    UEnum* GetEnum(FEnumRegistration& Registration)
    {
        if (Registration.Enum != nullptr)
        {
            return Registration.Enum;
        }
        // Enumerations keep their full C++ name, so "EColor" stays "EColor".
        UEnum* Enum = FObjectAccess::ConstructTypeObject<UEnum>(FName(Registration.CppName));
        Registration.Enum = Enum;
        FObjectAccess::FinishTypeObject(Enum, UEnum::StaticClass(), Registration.PackageName);
        Registration.Describe(Enum);
        // Must follow Describe, because it reads the enumeration's form and the entries present by
        // then.
        AddMaxEntry(Enum);
        return Enum;
    }

    FQueuedRegistration::FQueuedRegistration(FClassRegistration& Registration)
    {
        PendingTypes().push_back(&Registration);
        // The key is the full C++ name with its prefix. If two records share a name, the later one
        // replaces the earlier in this map, while both stay in the queue.
        ClassesByCppName()[std::u16string(Registration.CppName)] = &Registration;
    }

    FQueuedRegistration::FQueuedRegistration(FStructRegistration& Registration)
    {
        PendingTypes().push_back(&Registration);
    }

    FQueuedRegistration::FQueuedRegistration(FEnumRegistration& Registration)
    {
        PendingTypes().push_back(&Registration);
    }

    // May build the class as a side effect, since a match goes through GetClass. An unknown name
    // gives null.
    UClass* FindClassByCppName(const FString& CppName)
    {
        const auto Found = ClassesByCppName().find(std::u16string(*CppName));
        return Found != ClassesByCppName().end() ? GetClass(*Found->second) : nullptr;
    }

    // Falls back to UObject's class after logging, so the caller gets a class to work with even
    // when the name is unknown.
    UClass* ResolvePropertyClass(const FString& CppName, FName PropertyName)
    {
        if (UClass* Class = FindClassByCppName(CppName))
        {
            return Class;
        }
        UE_LOG(LogClass, Error, TEXT("Property %s refers to %s, which is not a registered class"),
               *PropertyName.ToString(), *CppName);
        return UObject::StaticClass();
    }

    // The name is registered last, when the object already has its class and its package as outer.
    void FObjectAccess::FinishTypeObject(UObject* Object, UClass* Class, const TCHAR* PackageName)
    {
        Object->ClassPrivate = Class;
        Object->OuterPrivate = FindOrCreateScriptPackage(PackageName);
        FObjectRegistry::Get().AddName(Object);
    }

    void FObjectAccess::SetLayout(UStruct* Struct, int32 Size, int32 Alignment)
    {
        Struct->PropertiesSize = Size;
        Struct->MinAlignment = Alignment;
    }

    void FObjectAccess::SetCppStructOps(UScriptStruct* Struct, const UScriptStruct::FCppStructOps* Ops)
    {
        // Ops is dereferenced for the layout, so it must not be null.
        Struct->CppStructOps = Ops;
        SetLayout(Struct, Ops->Size, Ops->Alignment);
    }
}

void ProcessNewlyLoadedUObjects(FName ModuleName)
{
    // For a module named Engine this gives "/Script/Engine", which must equal the PackageName in
    // the records of that module's types.
    const FString PackageName = FString(TEXT("/Script/")) + ModuleName.ToString();
    UE::CoreUObject::Private::ProcessPending(&PackageName);
}

void ProcessNewlyLoadedUObjects()
{
    // Null takes the whole queue, whatever package its records name.
    UE::CoreUObject::Private::ProcessPending(nullptr);
}
