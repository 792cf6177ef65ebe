// What generated code and the typed templates call into: type names, metadata, functions, enum entries, casts.

#include "UObject/ObjectAccess.h"
#include "UObject/ReflectionBuilders.h"

namespace UE::CoreUObject::Private
{
    // Takes the text between the first "T = " and the last ']' and cuts it at the first semicolon.
    // For "F() [T = int; U = char]" the bracket part is "int; U = char" and the result is "int". A
    // signature without the marker or the bracket comes back whole.
    FString TypeNameFromSignature(const ANSICHAR* Signature)
    {
        const std::string_view Text(Signature);
        const std::string_view Marker = "T = ";
        const size_t Start = Text.find(Marker);
        const size_t End = Text.rfind(']');
        // The marker holds no bracket, so an End beyond Start is also beyond the whole marker, and
        // the length computed below cannot wrap around.
        if (Start == std::string_view::npos || End == std::string_view::npos || End < Start)
        {
            return FString(Signature);
        }
        const std::string_view Name = Text.substr(Start + Marker.size(), End - Start - Marker.size());
        // Without a semicolon find gives npos, and substr then keeps the whole name.
        return FString::FromUtf8(Name.substr(0, Name.find(';')));
    }

    void ApplyMetaData(FFieldMetaData& Target, FMetaDataList MetaData)
    {
        for (const FMetaDataPair& Pair : MetaData)
        {
            Target.SetMetaData(Pair.Key, Pair.Value);
        }
    }

    void SetEnumCppForm(UEnum* Enum, bool bScoped)
    {
        FObjectAccess::SetEnumForm(Enum, bScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular);
    }

    // The enumeration's form must be set through SetEnumCppForm before this call, because it
    // decides the stored name: "Red" in a scoped EColor becomes "EColor::Red", in a regular one it
    // stays "Red".
    void AddEnumeratorTo(UEnum* Enum, const TCHAR* Name, int64 Value, FMetaDataList MetaData)
    {
        const FString FullName = Enum->GetCppForm() == UEnum::ECppForm::EnumClass
                                     ? Enum->GetName() + TEXT("::") + Name
                                     : FString(Name);
        FFieldMetaData EntryMetaData;
        ApplyMetaData(EntryMetaData, MetaData);
        FObjectAccess::AddEnumEntry(Enum, FName(*FullName), Value, MoveTemp(EntryMetaData));
    }

    // The class becomes the outer of the new function. The function enters the class's map last,
    // once its flags, body and metadata are in place, and Parameters is moved from.
    UFunction* AddFunctionToClass(UClass* Class, const TCHAR* Name, EFunctionFlags Flags, UFunction::FInvoker Invoker,
                                  const FString& ReturnType, TArray<FFunctionParameter>&& Parameters,
                                  FMetaDataList MetaData)
    {
        UFunction* Function = NewObject<UFunction>(Class, UFunction::StaticClass(), FName(Name), RF_Public);
        Function->FunctionFlags = Flags;
        FObjectAccess::SetFunctionBody(Function, Invoker, ReturnType, MoveTemp(Parameters));
        ApplyMetaData(*Function, MetaData);
        Class->AddFunctionToFunctionMap(Function, Function->GetFName());
        return Function;
    }

    void SetNetFunctionBody(UFunction* Function, UFunction::FInvoker ImplementationInvoker, int32 ParametersSize,
                            int32 ParametersAlignment)
    {
        FObjectAccess::SetImplementationInvoker(Function, ImplementationInvoker);
        FObjectAccess::SetLayout(Function, ParametersSize, ParametersAlignment);
    }

    // Object must not be null here; Cast returns early for null before it asks.
    bool IsA(const UObject* Object, const UClass* Class)
    {
        return Object->IsA(Class);
    }

    void* InterfaceAddressOf(const UObject* Object, const UClass* InterfaceClass)
    {
        // The const removed here comes back in Cast, whose result type is const whenever its
        // source is.
        return const_cast<UObject*>(Object)->GetInterfaceAddress(InterfaceClass);
    }

    UClass* ClassOf(const UObject* Object)
    {
        return Object->GetClass();
    }

    // Both pointers are dereferenced for the message, so neither may be null. The declaration is
    // [[noreturn]], so control must not come back to CastChecked.
    void FailCastChecked(const UObject* Object, const UClass* Wanted)
    {
        FDebug::AssertFailed("CastChecked", __FILE__, __LINE__, TEXT("Cast of %s to %s failed"),
                             *Object->GetFullName(), *Wanted->GetName());
    }
}
