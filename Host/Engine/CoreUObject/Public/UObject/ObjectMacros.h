#pragma once

// The reflection markers and the flags that describe objects, classes, properties and functions.
//
// The markers are empty for the compiler; the header tool reads them. GENERATED_BODY() expands to the body macro
// that the tool wrote into <Header>.generated.h for that line, so it declares what the type's registration needs.

#include "CoreTypes.h"

#include <type_traits>

class UObject;
class UClass;
class UScriptStruct;
class UEnum;
class UFunction;
class UPackage;
class FObjectInitializer;
class FReferenceCollector;

#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)

#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)

// Bitwise operators for a flags enumeration, so combined flags keep the enumeration's type.
#define UE_COREUOBJECT_FLAG_OPERATORS(Enum)                                                                   \
    constexpr Enum operator|(Enum A, Enum B)                                                                  \
    {                                                                                                         \
        return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B));                       \
    }                                                                                                         \
    constexpr Enum operator&(Enum A, Enum B)                                                                  \
    {                                                                                                         \
        return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B));                       \
    }                                                                                                         \
    constexpr Enum operator~(Enum A) { return Enum(~std::underlying_type_t<Enum>(A)); }                       \
    constexpr Enum& operator|=(Enum& A, Enum B) { return A = A | B; }                                         \
    constexpr Enum& operator&=(Enum& A, Enum B) { return A = A & B; }

enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Standalone = 1u << 1,
    RF_Transactional = 1u << 2,
    RF_ClassDefaultObject = 1u << 3,
    RF_ArchetypeObject = 1u << 4,
    RF_Transient = 1u << 5,
    RF_DefaultSubObject = 1u << 6,
    RF_BeginDestroyed = 1u << 7,
    RF_FinishDestroyed = 1u << 8,
};
UE_COREUOBJECT_FLAG_OPERATORS(EObjectFlags)

// Flags the object system keeps beside each object rather than in it.
enum class EInternalObjectFlags : uint32
{
    None = 0,
    Garbage = 1u << 0,
    RootSet = 1u << 1,
    Unreachable = 1u << 2,
};
UE_COREUOBJECT_FLAG_OPERATORS(EInternalObjectFlags)

enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Native = 1u << 4,
    CLASS_Interface = 1u << 5,
    CLASS_Const = 1u << 6,
    CLASS_MinimalAPI = 1u << 7,
    CLASS_Deprecated = 1u << 8,
    CLASS_EditInlineNew = 1u << 9,
    CLASS_NotPlaceable = 1u << 10,
    CLASS_DefaultToInstanced = 1u << 11,
    // A class made at run time by content (a script class), not by native code.
    CLASS_CompiledFromBlueprint = 1u << 12,
    // One of the object system's own classes, registered by hand.
    CLASS_Intrinsic = 1u << 13,
};
UE_COREUOBJECT_FLAG_OPERATORS(EClassFlags)

enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 1ull << 0,
    CPF_DisableEditOnInstance = 1ull << 1,
    CPF_DisableEditOnTemplate = 1ull << 2,
    CPF_EditConst = 1ull << 3,
    CPF_BlueprintVisible = 1ull << 4,
    CPF_BlueprintReadOnly = 1ull << 5,
    CPF_BlueprintAssignable = 1ull << 6,
    CPF_BlueprintCallable = 1ull << 7,
    CPF_BlueprintAuthorityOnly = 1ull << 8,
    CPF_Config = 1ull << 9,
    CPF_GlobalConfig = 1ull << 10,
    CPF_Transient = 1ull << 11,
    CPF_DuplicateTransient = 1ull << 12,
    CPF_SaveGame = 1ull << 13,
    CPF_Net = 1ull << 14,
    CPF_RepNotify = 1ull << 15,
    CPF_RepSkip = 1ull << 16,
    CPF_InstancedReference = 1ull << 17,
    CPF_ExportObject = 1ull << 18,
    CPF_EditFixedSize = 1ull << 19,
    CPF_NoClear = 1ull << 20,
    CPF_AdvancedDisplay = 1ull << 21,
    CPF_SimpleDisplay = 1ull << 22,
    CPF_NonTransactional = 1ull << 23,
    CPF_AssetRegistrySearchable = 1ull << 24,
    CPF_Interp = 1ull << 25,
};
UE_COREUOBJECT_FLAG_OPERATORS(EPropertyFlags)

enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 1u << 0,
    FUNC_BlueprintAuthorityOnly = 1u << 1,
    FUNC_BlueprintCosmetic = 1u << 2,
    FUNC_Net = 1u << 3,
    FUNC_NetReliable = 1u << 4,
    FUNC_Exec = 1u << 5,
    FUNC_Native = 1u << 6,
    FUNC_Event = 1u << 7,
    FUNC_Static = 1u << 8,
    FUNC_NetMulticast = 1u << 9,
    FUNC_Delegate = 1u << 10,
    FUNC_MulticastDelegate = 1u << 11,
    FUNC_NetServer = 1u << 12,
    FUNC_NetClient = 1u << 13,
    FUNC_HasOutParms = 1u << 14,
    FUNC_BlueprintCallable = 1u << 15,
    FUNC_BlueprintEvent = 1u << 16,
    FUNC_BlueprintPure = 1u << 17,
    FUNC_Const = 1u << 18,
    FUNC_NetValidate = 1u << 19,
};
UE_COREUOBJECT_FLAG_OPERATORS(EFunctionFlags)

// Where a call of a net function runs; a bit set, as Remote | Local may both apply.
namespace FunctionCallspace
{
    enum Type
    {
        Absorbed = 0x0,
        Remote = 0x1,
        Local = 0x2,
    };
}

// The reflected enumeration of E; the header tool declares and defines one per UENUM.
template <typename EnumType>
UEnum* StaticEnum();

// The body of the object system's own classes, which are registered by hand rather than by the header tool.
#define DECLARE_INTRINSIC_CLASS(TClass, TSuperClass)                                                          \
public:                                                                                                       \
    using ThisClass = TClass;                                                                                 \
    using Super = TSuperClass;                                                                                \
    using Super::Super;                                                                                       \
    static UClass* StaticClass();                                                                             \
                                                                                                              \
private:
