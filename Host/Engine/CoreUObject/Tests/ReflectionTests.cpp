/*
 * Checks that the reflection data describes the fixture types correctly and can be used to read,
 * write and call them without knowing them at compile time. The helpers at the top form a small
 * loader: FillStruct looks up each field by name and FillValue writes it according to the
 * property's kind, both calling each other for nested data. The tests then cover property kinds,
 * flags and metadata, casts, calls by name, enumerations and access by name. Wrong types have to
 * be refused without conversion, with messages counted through FLogCapture.
 */
#include "FixtureObjects.h"
#include "FixtureTypes.h"
#include "UObject/CoreStructs.h"
#include "UObject/PropertyByName.h"
#include "UObject/UnrealType.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
    // Declared ahead because the two types contain each other: a value holds a vector of fields,
    // and a field holds a value. The vector may name the type while it is still incomplete.
    struct FFixtureField;

    // A configuration value as a loader reads it: a number, a text, a list, or a section of named values.
    struct FFixtureValue
    {
        // Nothing records which of the four members is in use; the property being filled decides
        // which one is read. A text given to a plain integer property would therefore write 0,
        // because Number keeps its default.
        double Number = 0.0;
        FString Text;
        std::vector<FFixtureValue> Elements;
        std::vector<FFixtureField> Fields;
    };

    struct FFixtureField
    {
        FString Name;
        FFixtureValue Value;
    };

    // Declared ahead because FillStruct and FillValue call each other to descend into nested
    // structs.
    void FillValue(const FProperty* Property, void* Address, const FFixtureValue& Value);

    // Writes each named value into the struct's field of that name; fields without a value stay untouched.
    void FillStruct(const UStruct* Struct, void* Data, const std::vector<FFixtureField>& Fields)
    {
        // Fields are applied in list order, so if a number or text is named twice, the later entry
        // wins.
        for (const FFixtureField& Field : Fields)
        {
            // A name the struct does not have is skipped without a message, which the NoSuchField
            // entry in the first test relies on.
            if (const FProperty* Property = Struct->FindPropertyByName(FName(*Field.Name)))
            {
                // Data has to point at the start of an initialised instance of Struct; the
                // property adds its own offset to reach the member.
                FillValue(Property, Property->ContainerPtrToValuePtr<void>(Data), Field.Value);
            }
        }
    }

    // Address is the value itself, not the struct around it, so the same code serves struct
    // members and array elements. A property kind without a branch here leaves the memory as it
    // was.
    void FillValue(const FProperty* Property, void* Address, const FFixtureValue& Value)
    {
        if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
        {
            Bool->SetPropertyValue(Address, Value.Number != 0.0);
        }
        else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
        {
            const int64 EnumValue = Enum->GetEnum()->GetValueByNameString(Value.Text);
            // The integer goes through the underlying numeric property, which knows how wide the
            // stored enumeration is.
            Enum->GetUnderlyingProperty()->SetIntPropertyValue(Address, EnumValue);
        }
        else if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
        {
            // A byte property may carry an enumeration. This has to be asked before the plain
            // number cases, since the value then arrives as a name in Text and Number would still
            // be 0.
            if (const UEnum* ByteEnum = Numeric->GetIntPropertyEnum())
            {
                Numeric->SetIntPropertyValue(Address, ByteEnum->GetValueByNameString(Value.Text));
            }
            else if (Numeric->IsFloatingPoint())
            {
                Numeric->SetFloatingPointPropertyValue(Address, Value.Number);
            }
            else
            {
                // The conversion cuts off the fraction towards zero, so 7.9 is stored as 7 and
                // -2.5 as -2.
                Numeric->SetIntPropertyValue(Address, int64(Value.Number));
            }
        }
        else if (const FStrProperty* String = CastField<FStrProperty>(Property))
        {
            String->SetPropertyValue(Address, Value.Text);
        }
        else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
        {
            // The address of a struct member is also the start of the nested struct, so it can be
            // passed on as the new container.
            FillStruct(StructProperty->Struct, Address, Value.Fields);
        }
        else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
        {
            FScriptArrayHelper Helper(Array, Address);
            // The array takes exactly the length of the list: surplus old elements are dropped,
            // and an empty list empties it. Sizing comes before filling because growing may move
            // the elements and make earlier addresses stale.
            Helper.Resize(int32(Value.Elements.size()));
            for (int32 Index = 0; Index < Helper.Num(); ++Index)
            {
                // Inner describes one element and GetRawPtr gives its address directly, so no
                // container offset is applied. Elements may be structs or arrays themselves, as
                // the recursion handles both.
                FillValue(Array->Inner, Helper.GetRawPtr(Index), Value.Elements[size_t(Index)]);
            }
        }
    }

    // Each of these four makers sets one member and leaves the rest empty, which keeps the nested
    // tables in the test readable.
    FFixtureValue Number(double Value) { return FFixtureValue{Value, {}, {}, {}}; }
    FFixtureValue Text(const TCHAR* Value) { return FFixtureValue{0.0, Value, {}, {}}; }
    FFixtureValue List(std::vector<FFixtureValue> Elements) { return FFixtureValue{0.0, {}, std::move(Elements), {}}; }
    FFixtureValue Section(std::vector<FFixtureField> Fields) { return FFixtureValue{0.0, {}, {}, std::move(Fields)}; }
}

TEST(Host_Reflection, AStructIsFilledByFieldNamesAndFieldsWithoutAValueStayUntouched)
{
    // The table mixes the cases the loader has to tell apart: enumeration names with and without
    // their prefix, a vector without Y, list elements that each set a different field, and one
    // name that matches nothing.
    const std::vector<FFixtureField> Values = {
        {TEXT("Inner"), Section({{TEXT("Count"), Number(4)}, {TEXT("Label"), Text(TEXT("inner"))}})},
        {TEXT("Numbers"), List({Number(1), Number(2), Number(3)})},
        {TEXT("Mode"), Text(TEXT("Stopped"))},
        {TEXT("ModeByte"), Text(TEXT("EFixtureMode::Running"))},
        {TEXT("Name"), Text(TEXT("record"))},
        {TEXT("bEnabled"), Number(1)},
        {TEXT("Offset"), Section({{TEXT("X"), Number(1.5)}, {TEXT("Z"), Number(-2)}})},
        {TEXT("Items"), List({Section({{TEXT("Count"), Number(7)}}), Section({{TEXT("Label"), Text(TEXT("b"))}})})},
        {TEXT("NoSuchField"), Number(99)},
    };

    UScriptStruct* Struct = FFixtureRecord::StaticStruct();
    // The struct is built in raw memory, using only the size and alignment from its reflection
    // data. The alignment is passed explicitly because it may exceed what plain new guarantees,
    // and the matching delete needs the same value.
    void* Memory = ::operator new(size_t(Struct->GetStructureSize()), std::align_val_t(Struct->GetMinAlignment()));
    // The members have to be constructed before anything is assigned, because writing a string or
    // an array into raw memory would treat leftover bytes as a live object.
    Struct->InitializeStruct(Memory);
    FillStruct(Struct, Memory, Values);
    FFixtureRecord Record;
    // The copy has to own its strings and arrays, since the source is destroyed on the next line
    // while Record is checked afterwards.
    Struct->CopyScriptStruct(&Record, Memory);
    // Destroying releases what the members own; freeing the block alone would leak the strings and
    // arrays.
    Struct->DestroyStruct(Memory);
    ::operator delete(Memory, std::align_val_t(Struct->GetMinAlignment()));

    EXPECT_EQ(Record.Inner.Count, 4);
    EXPECT_EQ(Record.Inner.Label, TEXT("inner"));
    EXPECT_EQ(Record.Numbers, (TArray<int32>{1, 2, 3}));
    EXPECT_EQ(Record.Mode, EFixtureMode::Stopped);
    EXPECT_EQ(Record.ModeByte, EFixtureMode::Running);
    EXPECT_EQ(Record.Name, TEXT("record"));
    EXPECT_TRUE(Record.bEnabled);
    // Only X and Z were given, so Y keeps the 0.0 it had from initialisation.
    EXPECT_EQ(Record.Offset, FVector(1.5, 0.0, -2.0));
    ASSERT_EQ(Record.Items.Num(), 2);
    EXPECT_EQ(Record.Items[0].Count, 7);
    EXPECT_EQ(Record.Items[1].Label, TEXT("b"));
    // Neither Ratio nor Untouched appears in the table, so 0.5 and 7.0 are the defaults surviving
    // both the filling and the copy.
    EXPECT_FLOAT_EQ(Record.Ratio, 0.5f);
    EXPECT_DOUBLE_EQ(Record.Untouched, 7.0);
}

TEST(Host_Reflection, PropertiesAreTheKindTheirMemberTypeCalls)
{
    struct FPropertyCase
    {
        const TCHAR* Name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*IsExpectedKind)(const FProperty*);
    };
    const FPropertyCase Cases[] = {
        {TEXT("Width"), [](const FProperty* P) { return CastField<FIntProperty>(P) != nullptr; }},
        {TEXT("Title"), [](const FProperty* P) { return CastField<FStrProperty>(P) != nullptr; }},
        {TEXT("OnValue"), [](const FProperty* P) { return CastField<FMulticastDelegateProperty>(P) != nullptr; }},
        {TEXT("Held"),
         [](const FProperty* P) {
             const FObjectProperty* Object = CastField<FObjectProperty>(P);
             // The cast alone would accept a property for objects of a narrower class, so the
             // declared class is compared as well.
             return Object != nullptr && Object->PropertyClass == UObject::StaticClass();
         }},
        {TEXT("HeldList"),
         [](const FProperty* P) {
             const FArrayProperty* Array = CastField<FArrayProperty>(P);
             return Array != nullptr && CastField<FObjectProperty>(Array->Inner) != nullptr;
         }},
        {TEXT("HeldByName"),
         [](const FProperty* P) {
             const FMapProperty* Map = CastField<FMapProperty>(P);
             return Map != nullptr && CastField<FNameProperty>(Map->KeyProp) != nullptr;
         }},
        {TEXT("HeldSet"), [](const FProperty* P) { return CastField<FSetProperty>(P) != nullptr; }},
        {TEXT("HeldInStruct"),
         [](const FProperty* P) {
             const FStructProperty* Struct = CastField<FStructProperty>(P);
             return Struct != nullptr && Struct->Struct == FFixtureHolder::StaticStruct();
         }},
        {TEXT("Watched"), [](const FProperty* P) { return CastField<FWeakObjectProperty>(P) != nullptr; }},
        {TEXT("PreferredClass"),
         [](const FProperty* P) {
             const FClassProperty* Class = CastField<FClassProperty>(P);
             return Class != nullptr && Class->MetaClass == UFixtureBase::StaticClass();
         }},
        {TEXT("Secret"), [](const FProperty* P) { return CastField<FIntProperty>(P) != nullptr; }},
    };
    for (const FPropertyCase& Case : Cases)
    {
        // The lookup starts at the child class but also finds inherited members, such as Width,
        // which UFixtureBase declares.
        const FProperty* Property = FindFProperty<FProperty>(UFixtureChild::StaticClass(), Case.Name);
        ASSERT_NE(Property, nullptr) << FString(Case.Name).ToUtf8();
        EXPECT_TRUE(Case.IsExpectedKind(Property))
            << FString(Case.Name).ToUtf8() << " is " << Property->GetCPPType().ToUtf8();
    }

    const FProperty* Offset = FindFProperty<FStructProperty>(FFixtureRecord::StaticStruct(), TEXT("Offset"));
    ASSERT_NE(Offset, nullptr);
    EXPECT_EQ(CastField<FStructProperty>(Offset)->Struct, TBaseStructure<FVector>::Get());
    EXPECT_EQ(TBaseStructure<FVector>::Get()->GetPathName(), TEXT("/Script/CoreUObject.Vector"));
    // The lookup asks for FByteProperty directly, so a member of that name but of another kind
    // would come back as null and stop the test.
    const FByteProperty* ModeByte = FindFProperty<FByteProperty>(FFixtureRecord::StaticStruct(), TEXT("ModeByte"));
    ASSERT_NE(ModeByte, nullptr);
    EXPECT_EQ(ModeByte->Enum, StaticEnum<EFixtureMode>());
}

// CastField tests cast bits; it must agree with the type information on every kind, parents included.
TEST(Host_Reflection, CastFieldAgreesWithTheTypeOfEveryProperty)
{
    using FIsKind = std::pair<bool, bool> (*)(const FProperty*);
    struct FKindCase
    {
        const char* Kind;
        FIsKind Compare;
    };
// A macro is used because the kind is needed both as a type for the two casts and as text for the
// failure message. The first value of the pair comes from CastField, the second from dynamic_cast.
#define KIND_CASE(Type)                                                                                            \
    FKindCase{#Type, [](const FProperty* P) {                                                                     \
                  return std::pair(CastField<Type>(P) != nullptr, dynamic_cast<const Type*>(P) != nullptr);      \
              }}
    // The list includes shared parents such as FField and FNumericProperty, because a kind's bits
    // must also cover its ancestors. It is kept by hand, so a new property kind is only tested
    // once it is added here.
    const FKindCase Kinds[] = {
        KIND_CASE(FField), KIND_CASE(FProperty), KIND_CASE(FNumericProperty), KIND_CASE(FByteProperty),
        KIND_CASE(FInt8Property), KIND_CASE(FIntProperty), KIND_CASE(FInt64Property), KIND_CASE(FUInt32Property),
        KIND_CASE(FFloatProperty), KIND_CASE(FDoubleProperty), KIND_CASE(FBoolProperty), KIND_CASE(FStrProperty),
        KIND_CASE(FNameProperty), KIND_CASE(FTextProperty), KIND_CASE(FEnumProperty), KIND_CASE(FStructProperty),
        KIND_CASE(FObjectPropertyBase), KIND_CASE(FObjectProperty), KIND_CASE(FClassProperty),
        KIND_CASE(FWeakObjectProperty), KIND_CASE(FSoftObjectProperty), KIND_CASE(FSoftClassProperty),
        KIND_CASE(FInterfaceProperty), KIND_CASE(FArrayProperty), KIND_CASE(FMapProperty), KIND_CASE(FSetProperty),
        KIND_CASE(FDelegateProperty), KIND_CASE(FMulticastDelegateProperty),
    };
#undef KIND_CASE

    std::vector<const FProperty*> Properties;
    // The casts give both entries the common type UStruct, without which the braced list would
    // have no single element type.
    for (const UStruct* Owner : {static_cast<const UStruct*>(UFixtureChild::StaticClass()),
                                 static_cast<const UStruct*>(FFixtureRecord::StaticStruct())})
    {
        for (TFieldIterator<FProperty> It(Owner); It; ++It)
        {
            Properties.push_back(*It);
            if (const FArrayProperty* Array = CastField<FArrayProperty>(*It))
            {
                // Element, key and value properties belong to their container property and not to
                // the struct, so the iterator does not reach them and they are added by hand.
                Properties.push_back(Array->Inner);
            }
            if (const FMapProperty* Map = CastField<FMapProperty>(*It))
            {
                Properties.push_back(Map->KeyProp);
                Properties.push_back(Map->ValueProp);
            }
        }
    }
    // Without a lower bound, an iterator that found nothing would let the loops below pass without
    // comparing anything.
    ASSERT_GT(Properties.size(), 10u);
    EXPECT_EQ(CastField<FProperty>(static_cast<const FField*>(nullptr)), nullptr);
    for (const FProperty* Property : Properties)
    {
        for (const FKindCase& Kind : Kinds)
        {
            const auto [bByBits, bByType] = Kind.Compare(Property);
            // Comparing the two answers catches errors in both directions. Width is an
            // FIntProperty, so as FNumericProperty both have to be true, and as FStrProperty both
            // have to be false.
            EXPECT_EQ(bByBits, bByType) << Property->GetName().ToUtf8() << " as " << Kind.Kind;
        }
    }
}

TEST(Host_Reflection, SpecifiersBecomeFlagsAndMetadata)
{
    const FProperty* Inner = FFixtureRecord::StaticStruct()->FindPropertyByName(TEXT("Inner"));
    EXPECT_TRUE(Inner->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
    // Visible without the read-only flag means that scripts may also write the property.
    EXPECT_FALSE(Inner->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
    EXPECT_EQ(Inner->GetMetaData(TEXT("Category")), TEXT("Fixture|Record"));
    EXPECT_EQ(Inner->GetMetaData(TEXT("DisplayName")), TEXT("Inner Part"));
    EXPECT_TRUE(UFixtureBase::StaticClass()->FindPropertyByName(TEXT("Title"))->HasAllPropertyFlags(
        CPF_Edit | CPF_DisableEditOnInstance | CPF_Config));
    EXPECT_TRUE(UFixtureBase::StaticClass()->FindPropertyByName(TEXT("OnValue"))->HasAnyPropertyFlags(
        CPF_BlueprintAssignable));

    const UFunction* Join = UFixtureBase::StaticClass()->FindFunctionByName(TEXT("Join"));
    EXPECT_TRUE(Join->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Native));
    EXPECT_EQ(Join->GetMetaData(TEXT("WorldContext")), TEXT("Left"));
    const UFunction* Add = UFixtureBase::StaticClass()->FindFunctionByName(TEXT("Add"));
    EXPECT_TRUE(Add->HasAllFunctionFlags(FUNC_Const | FUNC_BlueprintCallable));
    EXPECT_EQ(Add->GetMetaData(TEXT("Category")), TEXT("Fixture"));
    // Only the arguments count as parameters. Add also returns a value, as the call test shows,
    // yet the list has two entries and index 1 is the second argument.
    ASSERT_EQ(Add->GetParameters().Num(), 2);
    EXPECT_EQ(Add->GetParameters()[1].Name, FName(TEXT("B")));
    EXPECT_TRUE(UFixtureBase::StaticClass()->FindFunctionByName(TEXT("Describe"))->HasAllFunctionFlags(
        FUNC_Event | FUNC_BlueprintEvent | FUNC_Native));
    // Describe above is an event with a native body, while Notified has none, and the native flag
    // is what tells them apart.
    EXPECT_FALSE(UFixtureBase::StaticClass()->FindFunctionByName(TEXT("Notified"))->HasAnyFunctionFlags(FUNC_Native));

    EXPECT_TRUE(UFixtureAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_TRUE(UFixtureHandler::StaticClass()->HasAllClassFlags(CLASS_Interface | CLASS_Native));
    EXPECT_EQ(UFixtureChild::StaticClass()->ClassConfigName, FName(TEXT("Game")));
}

TEST(Host_Reflection, ClassesFormAHierarchyThatCastsFollow)
{
    UFixtureChild* Child = NewObject<UFixtureChild>();
    UObject* AsObject = Child;
    UFixtureBase* Base = NewObject<UFixtureBase>();

    EXPECT_TRUE(UFixtureChild::StaticClass()->IsChildOf(UFixtureBase::StaticClass()));
    EXPECT_TRUE(UFixtureChild::StaticClass()->IsChildOf<UObject>());
    EXPECT_FALSE(UFixtureBase::StaticClass()->IsChildOf(UFixtureChild::StaticClass()));
    EXPECT_EQ(UFixtureChild::StaticClass()->GetSuperClass(), UFixtureBase::StaticClass());
    EXPECT_TRUE(AsObject->IsA<UFixtureBase>());
    EXPECT_FALSE(Base->IsA<UFixtureChild>());

    EXPECT_EQ(Cast<UFixtureChild>(AsObject), Child);
    EXPECT_EQ(Cast<UFixtureChild>(static_cast<UObject*>(Base)), nullptr);
    EXPECT_EQ(Cast<UFixtureBase>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_EQ(CastChecked<UFixtureBase>(AsObject), Child);
    // ExactCast accepts only the object's own class, so it refuses the parent type that Cast and
    // CastChecked accept for the same object.
    EXPECT_EQ(ExactCast<UFixtureBase>(AsObject), nullptr);
    EXPECT_EQ(ExactCast<UFixtureChild>(AsObject), Child);

    IFixtureHandler* Handler = Cast<IFixtureHandler>(AsObject);
    ASSERT_NE(Handler, nullptr);
    // The interface is a further base of the child, so its address may differ from the object's.
    // The static cast applies the right offset, and the reflected cast has to arrive at the same
    // address.
    EXPECT_EQ(static_cast<IFixtureHandler*>(Child), Handler);
    EXPECT_EQ(Handler->_getUObject(), AsObject);
    EXPECT_EQ(Cast<UFixtureChild>(Handler), Child);
    // UFixtureBase does not implement the interface, so the cast gives null even though its child
    // class would succeed.
    EXPECT_EQ(Cast<IFixtureHandler>(Base), nullptr);
    EXPECT_TRUE(Child->Implements<UFixtureHandler>());
    EXPECT_FALSE(Base->Implements<UFixtureHandler>());

    TSubclassOf<UFixtureBase> Preferred = UFixtureChild::StaticClass();
    EXPECT_EQ(Preferred.Get(), UFixtureChild::StaticClass());
    EXPECT_EQ(Preferred.GetDefaultObject(), GetDefault<UFixtureChild>());
    // Assigning a class outside the allowed hierarchy leaves the wrapper empty, and asking it for
    // a default object then gives null as well.
    TSubclassOf<UFixtureChild> NotAChild = UFixtureBase::StaticClass();
    EXPECT_EQ(NotAChild.Get(), nullptr);
    EXPECT_EQ(NotAChild.GetDefaultObject(), nullptr);
}

TEST(Host_ReflectionDeathTest, CastCheckedStopsOnAnObjectOfAnotherClass)
{
    UObject* Base = NewObject<UFixtureBase>();
    // The statement runs in a child process, so stopping there does not end the test run. The
    // pattern leaves the middle open because the object's name is generated.
    EXPECT_DEATH(CastChecked<UFixtureChild>(Base), "Cast of FixtureBase .* to FixtureChild failed");
}

TEST(Host_Reflection, FunctionsAreCalledByNameWithTheirSignatureChecked)
{
    FLogCapture Log;
    UFixtureBase* Object = NewObject<UFixtureBase>();
    // The expected sum of 15 is 10 + 2 + 3, so the call has to read Width from the very object it
    // was given.
    Object->Width = 10;
    const UFunction* Add = Object->FindFunction(TEXT("Add"));
    const UFunction* Join = Object->FindFunction(TEXT("Join"));

    int32 Sum = 0;
    EXPECT_TRUE(Add->InvokeWithResult(Object, Sum, int32(2), int32(3)));
    EXPECT_EQ(Sum, 15);
    FString Joined;
    // Join is static, so no object is needed here; the same null is refused for the member
    // function Add further down.
    EXPECT_TRUE(Join->InvokeWithResult(nullptr, Joined, FString(TEXT("a")), FString(TEXT("b"))));
    EXPECT_EQ(Joined, TEXT("a+b"));
    // The result may be ignored: Invoke succeeds although Add returns a value.
    EXPECT_TRUE(Add->Invoke(Object, int32(1), int32(1)));

    struct FMismatch
    {
        const TCHAR* What;
        bool (*Call)(const UFunction* Add, UFixtureBase* Object);
    };
    const FMismatch Mismatches[] = {
        {TEXT("wrong parameter type"),
         [](const UFunction* F, UFixtureBase* O) { return F->Invoke(O, 2.0f, int32(3)); }},
        {TEXT("too few arguments"), [](const UFunction* F, UFixtureBase* O) { return F->Invoke(O, int32(2)); }},
        {TEXT("wrong result type"),
         [](const UFunction* F, UFixtureBase* O) {
             FString Wrong;
             return F->InvokeWithResult(O, Wrong, int32(2), int32(3));
         }},
        {TEXT("no object"), [](const UFunction* F, UFixtureBase*) { return F->Invoke(nullptr, int32(2), int32(3)); }},
        {TEXT("object of another class"),
         [](const UFunction* F, UFixtureBase*) {
             return F->Invoke(NewObject<UFixtureCounted>(), int32(2), int32(3));
         }},
    };
    for (const FMismatch& Mismatch : Mismatches)
    {
        // Cleared for each case, so that the count of 1 below shows that this refusal alone logged
        // exactly one message.
        Log.Clear();
        Object->Width = 0;
        EXPECT_FALSE(Mismatch.Call(Add, Object)) << FString(Mismatch.What).ToUtf8();
        EXPECT_EQ(Log.Num(), 1) << FString(Mismatch.What).ToUtf8();
    }
}

TEST(Host_Reflection, EnumerationsNameTheirEntriesAsTheEngineDoes)
{
    const UEnum* Enum = StaticEnum<EFixtureMode>();
    // The four entries include the closing _MAX entry. Index and value are different things here:
    // index 3 is _MAX with value 6, one above Stopped, which has value 5.
    EXPECT_EQ(Enum->NumEnums(), 4);
    EXPECT_EQ(Enum->GetNameByIndex(1), FName(TEXT("EFixtureMode::Running")));
    EXPECT_EQ(Enum->GetNameStringByValue(5), TEXT("Stopped"));
    EXPECT_EQ(Enum->GetNameStringByIndex(3), TEXT("EFixtureMode_MAX"));
    EXPECT_EQ(Enum->GetValueByIndex(3), 6);
    // Both the short name and the one with the enumeration's prefix are accepted for a lookup.
    EXPECT_EQ(Enum->GetValueByName(TEXT("Running")), 1);
    EXPECT_EQ(Enum->GetValueByName(TEXT("EFixtureMode::Stopped")), 5);
    EXPECT_EQ(Enum->GetValueByNameString(TEXT("Sideways")), INDEX_NONE);
    EXPECT_EQ(Enum->GetDisplayNameTextByValue(1).ToString(), TEXT("Running Fast"));
    EXPECT_EQ(Enum->GetDisplayNameTextByValue(0).ToString(), TEXT("Idle"));
    // The value 2 lies between Running at 1 and Stopped at 5, but gaps inside the range do not
    // count as valid.
    EXPECT_FALSE(Enum->IsValidEnumValue(2));
    EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
}

TEST(Host_Reflection, PropertiesAreSetByNameOnlyWithTheirOwnType)
{
    FLogCapture Log;
    UFixtureBase* Object = NewObject<UFixtureBase>();
    UFixtureChild* Child = NewObject<UFixtureChild>();

    EXPECT_TRUE(SetPropertyValueByName(Object, TEXT("Width"), int32(42)));
    EXPECT_EQ(Object->Width, 42);
    EXPECT_TRUE(SetPropertyValueByName(Object, TEXT("Secret"), int32(5)));
    int32 Secret = 0;
    EXPECT_TRUE(GetPropertyValueByName(Object, TEXT("Secret"), Secret));
    EXPECT_EQ(Secret, 5);
    // Held is declared for UObject, so a pointer to a derived class is accepted as it stands.
    EXPECT_TRUE(SetPropertyValueByName(Object, TEXT("Held"), Child));
    EXPECT_EQ(Object->Held, Child);
    // The given class is checked against the property's MetaClass, UFixtureBase, which
    // UFixtureChild derives from.
    EXPECT_TRUE(SetPropertyValueByName(Object, TEXT("PreferredClass"), UFixtureChild::StaticClass()));
    EXPECT_EQ(Object->PreferredClass.Get(), UFixtureChild::StaticClass());

    FFixtureRecord Record;
    // A struct has no class to ask, so this form takes the struct's type and the address of the
    // instance separately.
    EXPECT_TRUE(SetPropertyValueByName(FFixtureRecord::StaticStruct(), &Record, TEXT("Name"), FString(TEXT("n"))));
    EXPECT_EQ(Record.Name, TEXT("n"));

    Log.Clear();
    // A whole-numbered float is still refused for an integer property, as nothing is converted.
    EXPECT_FALSE(SetPropertyValueByName(Object, TEXT("Width"), 4.0f));
    EXPECT_FALSE(SetPropertyValueByName(Object, TEXT("NoSuchProperty"), int32(1)));
    // The value is of the right kind, a class, but UFixtureCounted is not below UFixtureBase, so
    // the MetaClass check refuses it.
    EXPECT_FALSE(SetPropertyValueByName(Object, TEXT("PreferredClass"), UFixtureCounted::StaticClass()));
    EXPECT_FALSE(SetPropertyValueByName(Object, TEXT("Width"), static_cast<UObject*>(Child)));
    EXPECT_EQ(Log.Num(), 4);
    // A refused write must leave the old value in place, so both properties still hold what was
    // set above.
    EXPECT_EQ(Object->Width, 42);
    EXPECT_EQ(Object->PreferredClass.Get(), UFixtureChild::StaticClass());
}
