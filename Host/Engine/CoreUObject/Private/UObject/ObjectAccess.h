#pragma once

// The object system's hands on the private parts of objects and types: construction, registration of types,
// default objects. Only CoreUObject's own sources include this.

#include "UObject/Class.h"
#include "UObject/ObjectRegistry.h"

namespace UE::CoreUObject::Private
{
    struct FObjectAccess
    {
        // Called by UObject's constructors: takes the innermost pending initializer's class, outer, name and
        // flags, and gives the object its slot.
        static void ConstructObject(UObject* Object);
        static void DestructObject(UObject* Object);

        static UObject* ConstructFromParameters(const FStaticConstructObjectParameters& Params);
        static UObject* CreateDefaultObject(UClass* Class);

        // A type object made before the types it needs exist: its class and outer are set by FinishTypeObject.
        template <typename TypeObject>
        static TypeObject* ConstructTypeObject(FName Name)
        {
            FObjectInitializer Initializer(nullptr, nullptr, Name, RF_Public, nullptr);
            FScope Scope(Initializer);
            return new TypeObject();
        }

        static void FinishTypeObject(UObject* Object, UClass* Class, const TCHAR* PackageName);

        static int32 NextUniqueNumber(const UClass* Class) { return Class->ClassUnique++; }
        static UStruct*& SuperStructOf(UStruct* Struct) { return Struct->SuperStruct; }
        static void SetLayout(UStruct* Struct, int32 Size, int32 Alignment);
        static void SetCppStructOps(UScriptStruct* Struct, const UScriptStruct::FCppStructOps* Ops);
        static void SetPrefixCPP(UClass* Class, const TCHAR* Prefix) { Class->PrefixCPP = Prefix; }
        static TMap<FName, FScriptEventOverride>& ScriptOverridesOf(UClass* Class) { return Class->ScriptOverrides; }
        static void SetFunctionBody(UFunction* Function, UFunction::FInvoker Invoker, const FString& ReturnType,
                                    TArray<FFunctionParameter>&& Parameters);
        static void SetImplementationInvoker(UFunction* Function, UFunction::FInvoker Invoker)
        {
            Function->ImplementationInvoker = Invoker;
        }
        static void SetEnumForm(UEnum* Enum, UEnum::ECppForm Form) { Enum->CppForm = Form; }
        static void AddEnumEntry(UEnum* Enum, FName Name, int64 Value, FFieldMetaData&& MetaData);
        static FObjectSlot* SlotOf(const UObject* Object);

        // Makes an initializer the one that UObject's constructors read, until popped.
        static void PushInitializer(FObjectInitializer& Initializer);
        static void PopInitializer(FObjectInitializer& Initializer);

        class FScope
        {
        public:
            explicit FScope(FObjectInitializer& InInitializer) : Initializer(InInitializer)
            {
                PushInitializer(Initializer);
            }
            ~FScope() { PopInitializer(Initializer); }

        private:
            FObjectInitializer& Initializer;
        };
    };

    // The package "/Script/<Module>" of reflected types, made on first use.
    UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName);
}
