#pragma once

// The reflected types: UStruct with its properties, UClass, UScriptStruct, UEnum and UFunction. Registration
// (generated code, or the object system for its own types) makes them; everything else only reads them.

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/FieldMetaData.h"
#include "UObject/ReflectedTypeName.h"
#include "Templates/Function.h"

#include <type_traits>

class FField;
class FProperty;

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogClass, Log, All);

namespace EIncludeSuperFlag
{
    enum Type
    {
        ExcludeSuper,
        IncludeSuper,
    };
}

// A script override of an event: the arguments' addresses in parameter order, and where the result goes (an
// existing value of the return type; null for void events).
using FScriptEventOverride = TFunction<void(UObject* Self, void* const* Arguments, void* Result)>;

class COREUOBJECT_API UField : public UObject, public FFieldMetaData
{
    DECLARE_INTRINSIC_CLASS(UField, UObject)
};

class COREUOBJECT_API UStruct : public UField
{
    DECLARE_INTRINSIC_CLASS(UStruct, UField)

public:
    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* SomeBase) const;

    template <typename T>
    bool IsChildOf() const
    {
        return IsChildOf(T::StaticClass());
    }

    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }
    // The size rounded up to the alignment, as an array of the type lays it out.
    int32 GetStructureSize() const;

    // Its own, then its parents'.
    FProperty* FindPropertyByName(FName InName) const;

    // Takes ownership; properties keep the order in which they were added.
    void AddCppProperty(FProperty* Property);

    // The first of this struct's own properties; each links to the next.
    FField* ChildProperties = nullptr;

protected:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    UStruct* SuperStruct = nullptr;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;
};

struct FImplementedInterface
{
    UClass* Class = nullptr;
    // Where the interface's native part sits in an object of the implementing class.
    void* (*GetAddress)(UObject* Object) = nullptr;
};

class COREUOBJECT_API UClass : public UStruct
{
    DECLARE_INTRINSIC_CLASS(UClass, UStruct)

public:
    using ClassConstructorType = UObject* (*)(const FObjectInitializer&);
    using ClassAddReferencedObjectsType = void (*)(UObject*, FReferenceCollector&);

    EClassFlags ClassFlags = CLASS_None;
    ClassConstructorType ClassConstructor = nullptr;
    ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
    FName ClassConfigName;
    TArray<FImplementedInterface> Interfaces;

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }

    // Made on first use, the same object ever after; null only for a class whose native type is abstract.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;

    template <typename T>
    T* GetDefaultObject() const
    {
        return static_cast<T*>(GetDefaultObject());
    }

    bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
    bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }

    // Its own, then (with IncludeSuper) its parents', then those of the interfaces they implement.
    UFunction* FindFunctionByName(FName InName,
                                  EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
    void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);

    bool ImplementsInterface(const UClass* SomeInterface) const;

    // "U", "A" or "F": the prefix the native type carries before GetName's text.
    const TCHAR* GetPrefixCPP() const { return PrefixCPP; }

    // The script override of the event along the parent chain, or null.
    const FScriptEventOverride* FindScriptOverride(FName EventName) const;

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    mutable UObject* ClassDefaultObject = nullptr;
    // Numbers the generated names of this class's objects.
    mutable int32 ClassUnique = 0;
    const TCHAR* PrefixCPP = TEXT("U");
    TMap<FName, UFunction*> FuncMap;
    TMap<FName, FScriptEventOverride> ScriptOverrides;
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
    DECLARE_INTRINSIC_CLASS(UScriptStruct, UStruct)

public:
    // What the native type can do, for code that makes and copies values it knows only by reflection.
    struct FCppStructOps
    {
        int32 Size = 0;
        int32 Alignment = 1;
        void (*Construct)(void* Dest) = nullptr;
        void (*Destruct)(void* Dest) = nullptr;
        void (*Copy)(void* Dest, const void* Src) = nullptr;
        // Null when the type has no operator==; values are then compared property by property.
        bool (*Identical)(const void* A, const void* B) = nullptr;
    };

    const FCppStructOps* GetCppStructOps() const { return CppStructOps; }

    // Default-constructs ArrayDim values at Dest (raw memory of the struct's size and alignment).
    void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
    void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
    void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
    bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags = 0) const;

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    const FCppStructOps* CppStructOps = nullptr;
};

class COREUOBJECT_API UEnum : public UField
{
    DECLARE_INTRINSIC_CLASS(UEnum, UField)

public:
    enum class ECppForm
    {
        Regular,
        EnumClass,
    };

    ECppForm GetCppForm() const { return CppForm; }

    // Counts the "<Enum>_MAX" entry that follows the declared ones, as the engine does.
    int32 NumEnums() const { return Names.Num(); }

    // Full names: "ECurveBendAxis::Flat" for an enum class, "Flat" for a plain enum.
    FName GetNameByIndex(int32 Index) const;
    FName GetNameByValue(int64 InValue) const;
    int64 GetValueByIndex(int32 Index) const;
    int32 GetIndexByValue(int64 InValue) const;
    // These take the full or the short name, ignoring case.
    int32 GetIndexByName(FName InName) const;
    int32 GetIndexByNameString(const FString& InName) const;
    // Short names without the enum's own: "Flat".
    FString GetNameStringByIndex(int32 Index) const;
    FString GetNameStringByValue(int64 InValue) const;
    // Takes the full or the short name; INDEX_NONE when neither is an entry.
    int64 GetValueByName(FName InName) const;
    int64 GetValueByNameString(const FString& InName) const;
    // The entry's DisplayName metadata, else its short name; empty for a value that is no entry.
    FText GetDisplayNameTextByValue(int64 InValue) const;
    FText GetDisplayNameTextByIndex(int32 Index) const;
    bool IsValidEnumValue(int64 InValue) const;
    // The largest declared value plus one: the value of the "_MAX" entry.
    int64 GetMaxEnumValue() const;

    using FFieldMetaData::GetMetaData;
    using FFieldMetaData::HasMetaData;
    // Metadata of one entry, given by UMETA.
    const FString& GetMetaData(const TCHAR* Key, int32 NameIndex) const;
    bool HasMetaData(const TCHAR* Key, int32 NameIndex) const;

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    struct FEntry
    {
        FName Name;
        int64 Value = 0;
        FFieldMetaData MetaData;
    };

    TArray<FEntry> Names;
    ECppForm CppForm = ECppForm::EnumClass;
};

struct FFunctionParameter
{
    FName Name;
    // The C++ type without references and const, as the compiler spells it.
    FString TypeName;
    bool bIsReference = false;
    bool bIsConst = false;
};

class COREUOBJECT_API UFunction : public UStruct
{
    DECLARE_INTRINSIC_CLASS(UFunction, UStruct)

public:
    using FInvoker = void (*)(UObject* Object, void* const* Arguments, void* Result);

    EFunctionFlags FunctionFlags = FUNC_None;

    bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != FUNC_None; }
    bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }

    UClass* GetOuterUClass() const;
    const TArray<FFunctionParameter>& GetParameters() const { return Parameters; }
    // "void" for a function without a result.
    const FString& GetReturnTypeName() const { return ReturnTypeName; }

    // Calls with the arguments' addresses in parameter order and, unless the result is void, where to put it (an
    // existing value of the return type, or null to drop it). Checks nothing: see Invoke for a checked call.
    void InvokeUnchecked(UObject* Object, void* const* Arguments, void* Result) const;

    // Net functions only: runs <Name>_Implementation, as the side that receives the call does, past the object's
    // callspace and the function's patch point. A net function also describes its parameters as its properties
    // (laid out as one block of GetPropertiesSize() bytes), so that its arguments can outlive the call.
    void InvokeImplementationUnchecked(UObject* Object, void* const* Arguments) const;

    // The parameter types, references and const set aside, are exactly these; and so is the result unless
    // bAnyResult.
    template <typename RetType, typename... ParamTypes>
    bool MatchesSignature(bool bAnyResult = false) const
    {
        const FString* Types[] = {&UE::CoreUObject::Private::TypeNameOf<ParamTypes>()..., nullptr};
        return MatchesSignature(UE::CoreUObject::Private::TypeNameOf<RetType>(), Types, sizeof...(ParamTypes),
                                bAnyResult);
    }

    // Calls with a signature check, dropping any result. On a mismatch, or an object that is null or not of
    // the function's class (for a non-static function), logs an error and returns false without calling.
    template <typename... ArgTypes>
    bool Invoke(UObject* Object, ArgTypes&&... Args) const
    {
        if (!CheckCall<void, ArgTypes...>(Object, true))
        {
            return false;
        }
        void* const Arguments[] = {UE::CoreUObject::Private::ArgumentAddress(Args)..., nullptr};
        InvokeUnchecked(Object, Arguments, nullptr);
        return true;
    }

    // As Invoke, and the result type must match OutResult's too.
    template <typename RetType, typename... ArgTypes>
    bool InvokeWithResult(UObject* Object, RetType& OutResult, ArgTypes&&... Args) const
    {
        if (!CheckCall<RetType, ArgTypes...>(Object, false))
        {
            return false;
        }
        void* const Arguments[] = {UE::CoreUObject::Private::ArgumentAddress(Args)..., nullptr};
        InvokeUnchecked(Object, Arguments, &OutResult);
        return true;
    }

    bool MatchesSignature(const FString& ReturnType, const FString* const* ParamTypes, int32 NumParams,
                          bool bAnyResult) const;
    // "(float, FString) -> bool", for messages.
    FString GetSignatureText() const;

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    template <typename RetType, typename... ArgTypes>
    bool CheckCall(UObject* Object, bool bAnyResult) const
    {
        if (!MatchesSignature<RetType, ArgTypes...>(bAnyResult))
        {
            const FString* Types[] = {&UE::CoreUObject::Private::TypeNameOf<ArgTypes>()..., nullptr};
            LogSignatureMismatch(UE::CoreUObject::Private::TypeNameOf<RetType>(), Types, sizeof...(ArgTypes),
                                 bAnyResult);
            return false;
        }
        return CheckObject(Object);
    }

    void LogSignatureMismatch(const FString& ReturnType, const FString* const* ArgTypes, int32 NumArgs,
                              bool bAnyResult) const;
    bool CheckObject(UObject* Object) const;

    FInvoker Invoker = nullptr;
    FInvoker ImplementationInvoker = nullptr;
    TArray<FFunctionParameter> Parameters;
    FString ReturnTypeName;
};

// A core value type registered by hand under "/Script/CoreUObject" (FVector, FRotator, FGuid, ...).
template <typename T>
struct TBaseStructure;
