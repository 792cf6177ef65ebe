/*
 * Turns C++ member pointers, functions and enums into runtime reflection data: the builders add
 * properties, functions, interfaces and enumerators to a UStruct, UClass or UEnum the caller
 * already has. For a function, a traits struct splits the type into a TSignature and supplies an
 * Invoke of one shared shape: object, array of argument addresses, result address. TSignature::Add
 * describes the parameters and registers that Invoke. A later reflected call runs from Invoke
 * through Call and CallWith, which turns each address back into a typed argument, to StoreResult.
 * A net function is added first and then given its parameter block and second invoker.
 */
#pragma once

// What generated code calls to describe a type: its properties, functions, interfaces and metadata. Types come
// from the member pointers, never from the header tool.

#include "UObject/CompiledInRegistration.h"
#include "UObject/PropertyFactory.h"
#include "UObject/Script.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace UE::CoreUObject::Private
{
    // Plain pointers that own nothing, passed in an initializer_list whose array normally ends
    // with the call it is written in, so whatever has to last longer must be copied out.
    struct FMetaDataPair
    {
        const TCHAR* Key;
        const TCHAR* Value;
    };

    using FMetaDataList = std::initializer_list<FMetaDataPair>;
    using FParameterNames = std::initializer_list<const TCHAR*>;

    COREUOBJECT_API void ApplyMetaData(FFieldMetaData& Target, FMetaDataList MetaData);
    COREUOBJECT_API void SetEnumCppForm(UEnum* Enum, bool bScoped);
    // Names an enum class's entry "<Enum>::<Name>", as the engine does.
    COREUOBJECT_API void AddEnumeratorTo(UEnum* Enum, const TCHAR* Name, int64 Value, FMetaDataList MetaData);

    // Adds a function to a class; the parameters' types come from the template that calls it.
    COREUOBJECT_API UFunction* AddFunctionToClass(UClass* Class, const TCHAR* Name, EFunctionFlags Flags,
                                                  UFunction::FInvoker Invoker, const FString& ReturnType,
                                                  TArray<FFunctionParameter>&& Parameters,
                                                  FMetaDataList MetaData);

    // Makes a function a net function: what runs where the call is received, and the size and alignment of its
    // parameter block, whose properties the caller has added.
    COREUOBJECT_API void SetNetFunctionBody(UFunction* Function, UFunction::FInvoker ImplementationInvoker,
                                            int32 ParametersSize, int32 ParametersAlignment);

    // Under the Itanium C++ ABI a data member pointer holds the member's byte offset.
    template <typename OwnerType, typename ValueType>
    int32 MemberOffset(ValueType OwnerType::* Member)
    {
        // The bit_cast below reads the pointer's own representation, which is meaningful only
        // while that is a single offset-sized integer. For struct S { int32 A; float B; }, &S::B
        // gives 4. The first member gives 0, so 0 is a real offset; a null member pointer is -1 in
        // this ABI.
        static_assert(sizeof(Member) == sizeof(std::ptrdiff_t), "data member pointers are plain offsets here");
        return int32(std::bit_cast<std::ptrdiff_t>(Member));
    }

    // For const FString& both flags are set, for FString&& only bIsReference, for a plain int32
    // neither. TypeNameOf drops reference and const, so the flags are the only record of them.
    template <typename ParamType>
    FFunctionParameter DescribeParameter(const TCHAR* Name)
    {
        FFunctionParameter Parameter;
        Parameter.Name = Name;
        Parameter.TypeName = TypeNameOf<ParamType>();
        Parameter.bIsReference = std::is_reference_v<ParamType>;
        // std::is_const is false for const FString& itself, so the reference has to come off
        // before const is tested.
        Parameter.bIsConst = std::is_const_v<std::remove_reference_t<ParamType>>;
        return Parameter;
    }

    template <typename... ParamTypes>
    TArray<FFunctionParameter> DescribeParameters(FParameterNames Names)
    {
        // Checked before the walk, because the fold below advances Name once per type and does not
        // compare it with the end: three types with two names would read past the list.
        checkf(Names.size() == sizeof...(ParamTypes), TEXT("a reflected function needs a name for each parameter"));
        TArray<FFunctionParameter> Parameters;
        // The comma fold runs left to right, which pairs the first name with the first type.
        // Without parameters it does nothing and Name is not dereferenced.
        const TCHAR* const* Name = Names.begin();
        (Parameters.Add(DescribeParameter<ParamTypes>(*Name++)), ...);
        return Parameters;
    }

    // The value an argument address stands for, as the parameter takes it: by reference for references (moved
    // for rvalue references), and by value (a copy, so several callees see the same value) otherwise.
    template <typename ParamType>
    decltype(auto) ArgumentValue(void* Address)
    {
        using FBare = std::remove_reference_t<ParamType>;
        if constexpr (std::is_rvalue_reference_v<ParamType>)
        {
            // The callee may empty the caller's object through this, so such an argument is good
            // for one callee only.
            return std::move(*static_cast<FBare*>(Address));
        }
        else
        {
            // An lvalue comes back even for a by-value parameter; the copy happens when the real
            // function's parameter is initialised from it, so a by-value type has to be copyable.
            // For const FString&, FBare is const FString and the const is kept.
            return static_cast<FBare&>(*static_cast<FBare*>(Address));
        }
    }

    // Result must point to a live object of the bare return type, since the value is assigned, not
    // constructed in place. A function returning const FString& thus has its string copied into
    // the caller's FString. A null Result still makes the call and drops the value.
    template <typename RetType, typename CallType>
    void StoreResult(void* Result, CallType&& Call)
    {
        // A branch of its own because a void call cannot stand on the right of an assignment: the
        // code below would not compile for it.
        if constexpr (std::is_void_v<RetType>)
        {
            Call();
        }
        else if (Result != nullptr)
        {
            *static_cast<std::remove_cvref_t<RetType>*>(Result) = Call();
        }
        else
        {
            Call();
        }
    }

    // True for (int32, FString&), false for (int32, const FString&) and for (FString&&): only a
    // non-const lvalue reference counts. An empty pack folds to false.
    template <typename... ParamTypes>
    constexpr bool bHasOutParameters =
        (... || (std::is_lvalue_reference_v<ParamTypes> && !std::is_const_v<std::remove_reference_t<ParamTypes>>));

    // What a function's signature means for reflection: its description, and calls through argument addresses.
    template <typename RetType, typename... ParamTypes>
    struct TSignature
    {
        // Takes the out-parameter flag, the return type and the parameter types from the
        // signature, leaving names, other flags and metadata to the caller. AddNetFunctionBody
        // needs the UFunction returned here.
        static UFunction* Add(UClass* Class, const TCHAR* Name, EFunctionFlags Flags, UFunction::FInvoker Invoker,
                              FParameterNames ParamNames, FMetaDataList MetaData)
        {
            if constexpr (bHasOutParameters<ParamTypes...>)
            {
                Flags |= FUNC_HasOutParms;
            }
            return AddFunctionToClass(Class, Name, Flags, Invoker, TypeNameOf<RetType>(),
                                      DescribeParameters<ParamTypes...>(ParamNames), MetaData);
        }

        // Arguments holds one address per parameter, in declaration order, each of an object of
        // the parameter's bare type. Neither count nor types are checked here. Without parameters
        // the array is not read.
        template <typename CalleeType>
        static void Call(void* const* Arguments, void* Result, const CalleeType& Callee)
        {
            CallWith(Arguments, Result, Callee, std::index_sequence_for<ParamTypes...>{});
        }

        // One property per parameter, of its type without references and const, in order and each at its
        // alignment, as a struct of the parameters would lay them out.
        static void AddNetFunctionBody(UFunction* Function, UFunction::FInvoker ImplementationInvoker,
                                       FParameterNames ParamNames)
        {
            // For (bool, int32, uint8): bool goes at 0 and Size becomes 1; int32 goes at 4, Size
            // 8; uint8 goes at 8, Size 9, Alignment 4. Size stops at the end of the last
            // parameter, with no padding up to Alignment. Without parameters the values passed are
            // 0 and 1.
            int32 Size = 0;
            int32 Alignment = 1;
            // The names are walked without a count check; AddNetFunction calls Add first with the
            // same list, and DescribeParameters checks it there.
            const TCHAR* const* Name = ParamNames.begin();
            (AddParameterProperty<std::remove_cvref_t<ParamTypes>>(Function, *Name++, Size, Alignment), ...);
            SetNetFunctionBody(Function, ImplementationInvoker, Size, Alignment);
        }

    private:
        template <typename ValueType>
        static void AddParameterProperty(UFunction* Function, const TCHAR* Name, int32& Size, int32& Alignment)
        {
            // Rounds Size up to a multiple of the alignment: for Size 5 and alignment 4, (5 + 4 -
            // 1) / 4 * 4 = 8, while Size 8 stays 8.
            const int32 Offset = (Size + int32(alignof(ValueType)) - 1) / int32(alignof(ValueType)) *
                                 int32(alignof(ValueType));
            Function->AddCppProperty(CreateProperty<ValueType>(Function, FName(Name), Offset, CPF_None));
            Size = Offset + int32(sizeof(ValueType));
            Alignment = Alignment > int32(alignof(ValueType)) ? Alignment : int32(alignof(ValueType));
        }

        // ParamTypes and Indices expand in step, so each parameter reads the slot of its own
        // position. The decltype(auto) keeps a returned reference a reference until StoreResult
        // copies from it.
        template <typename CalleeType, size_t... Indices>
        static void CallWith(void* const* Arguments, void* Result, const CalleeType& Callee,
                             std::index_sequence<Indices...>)
        {
            StoreResult<RetType>(Result, [&]() -> decltype(auto) {
                return Callee(ArgumentValue<ParamTypes>(Arguments[Indices])...);
            });
        }
    };

    // Has no body, so a function type without a specialisation below fails to compile. As noexcept
    // is part of a function's type, a noexcept function matches none of them.
    template <typename FunctionType>
    struct TFunctionTraits;

    template <typename RetType, typename... ParamTypes>
    struct TFunctionTraits<RetType (*)(ParamTypes...)>
    {
        using FSignature = TSignature<RetType, ParamTypes...>;
        static constexpr EFunctionFlags Flags = FUNC_Static;

        // The object is ignored but stays in the list, so that static and member functions share
        // one invoker shape. Function is a template argument, which gives each reflected function
        // its own Invoke and leaves the lambda nothing to capture.
        template <auto Function>
        static void Invoke(UObject*, void* const* Arguments, void* Result)
        {
            FSignature::Call(Arguments, Result, [](auto&&... Values) -> decltype(auto) {
                return Function(std::forward<decltype(Values)>(Values)...);
            });
        }
    };

    template <typename RetType, typename ClassType, EFunctionFlags InFlags, typename... ParamTypes>
    struct TMemberFunctionTraits
    {
        using FSignature = TSignature<RetType, ParamTypes...>;
        static constexpr EFunctionFlags Flags = InFlags;

        template <auto Function>
        static void Invoke(UObject* Object, void* const* Arguments, void* Result)
        {
            // The cast is unchecked: Object must be a non-null ClassType. ClassType comes from the
            // member pointer, so for an inherited function it is the class that declares it. A
            // virtual function still dispatches to the object's override.
            ClassType* Self = static_cast<ClassType*>(Object);
            FSignature::Call(Arguments, Result, [Self](auto&&... Values) -> decltype(auto) {
                return (Self->*Function)(std::forward<decltype(Values)>(Values)...);
            });
        }
    };

    template <typename RetType, typename ClassType, typename... ParamTypes>
    struct TFunctionTraits<RetType (ClassType::*)(ParamTypes...)>
        : TMemberFunctionTraits<RetType, ClassType, FUNC_None, ParamTypes...>
    {
    };

    // A const member function has a different type and would not match the specialisation above;
    // matching here is also what gives it FUNC_Const.
    template <typename RetType, typename ClassType, typename... ParamTypes>
    struct TFunctionTraits<RetType (ClassType::*)(ParamTypes...) const>
        : TMemberFunctionTraits<RetType, ClassType, FUNC_Const, ParamTypes...>
    {
    };

    // An interface's Execute_ call, R(UObject*, Params...): the object is the callee, not a parameter.
    template <typename FunctionType>
    struct TExecuteTraits;

    // The first parameter is split off, so the names passed along must leave it out: R (*)(const
    // UObject*, float) needs one name and gets FUNC_Const.
    template <typename RetType, typename ObjectType, typename... ParamTypes>
    struct TExecuteTraits<RetType (*)(ObjectType*, ParamTypes...)>
    {
        using FSignature = TSignature<RetType, ParamTypes...>;
        static constexpr EFunctionFlags Flags = std::is_const_v<ObjectType> ? FUNC_Const : FUNC_None;

        template <auto Function>
        static void Invoke(UObject* Object, void* const* Arguments, void* Result)
        {
            FSignature::Call(Arguments, Result, [Object](auto&&... Values) -> decltype(auto) {
                return Function(Object, std::forward<decltype(Values)>(Values)...);
            });
        }
    };

    // Properties and metadata, common to structs and classes.
    template <typename OwnerType>
    class TFieldBuilder
    {
    public:
        explicit TFieldBuilder(UStruct* InTarget) : Target(InTarget) {}

        void SetMetaData(const TCHAR* Key, const TCHAR* Value) { Target->SetMetaData(Key, Value); }

        template <typename ValueType>
        void AddProperty(const TCHAR* Name, ValueType OwnerType::* Member, EPropertyFlags Flags,
                         FMetaDataList MetaData)
        {
            // ValueType is deduced from the member pointer, so property type and offset follow the
            // C++ declaration. The metadata is applied before the property joins Target.
            FProperty* Property = CreateProperty<ValueType>(Target, FName(Name), MemberOffset(Member), Flags);
            ApplyMetaData(*Property, MetaData);
            Target->AddCppProperty(Property);
        }

    protected:
        UStruct* Target;
    };

    template <typename StructType>
    class TStructBuilder : public TFieldBuilder<StructType>
    {
    public:
        using TFieldBuilder<StructType>::TFieldBuilder;
    };

    template <typename ClassType>
    class TClassBuilder : public TFieldBuilder<ClassType>
    {
    public:
        // The base keeps the object as a UStruct*, while config name, interfaces and functions
        // need it as a UClass*, hence the second pointer to the same object.
        explicit TClassBuilder(UClass* InClass) : TFieldBuilder<ClassType>(InClass), Class(InClass) {}

        void SetConfigName(const TCHAR* ConfigName) { Class->ClassConfigName = FName(ConfigName); }

        template <typename InterfaceType>
        void AddInterface()
        {
            // GetAddress casts down to ClassType and then up to InterfaceType, because an
            // interface base need not start where the object does: if it lies 48 bytes in, an
            // object at 0x1000 gives 0x1030. The downcast is unchecked, so the object must be a
            // ClassType.
            FImplementedInterface Implemented;
            Implemented.Class = InterfaceType::UClassType::StaticClass();
            Implemented.GetAddress = [](UObject* Object) -> void* {
                return static_cast<InterfaceType*>(static_cast<ClassType*>(Object));
            };
            Class->Interfaces.Add(Implemented);
        }

        // FUNC_Static or FUNC_Const is merged into Flags from the function's type, so the caller
        // need not pass either.
        template <auto Function>
        void AddFunction(const TCHAR* Name, EFunctionFlags Flags, FParameterNames ParamNames, FMetaDataList MetaData)
        {
            AddWithTraits<TFunctionTraits<decltype(Function)>, Function>(Name, Flags, ParamNames, MetaData);
        }

        // A Server, Client or NetMulticast function: Function is the generated thunk that callers call, and
        // Implementation what runs where the call is received.
        template <auto Function, auto Implementation>
        void AddNetFunction(const TCHAR* Name, EFunctionFlags Flags, FParameterNames ParamNames, FMetaDataList MetaData)
        {
            using FTraits = TFunctionTraits<decltype(Function)>;
            using FImplementationTraits = TFunctionTraits<decltype(Implementation)>;
            // Both invokers unpack arguments by this signature, so return type and parameters must
            // agree, down to references and const. Constness of the member function itself is not
            // part of FSignature and may differ.
            static_assert(std::is_same_v<typename FTraits::FSignature, typename FImplementationTraits::FSignature>,
                          "a net function's _Implementation takes the same parameters");
            // Has to come first, as the parameter block is attached to the function it returns.
            // The derived flags come from Function alone, not from Implementation.
            UFunction* Added = FTraits::FSignature::Add(Class, Name, Flags | FTraits::Flags,
                                                        &FTraits::template Invoke<Function>, ParamNames, MetaData);
            FTraits::FSignature::AddNetFunctionBody(Added, &FImplementationTraits::template Invoke<Implementation>,
                                                    ParamNames);
        }

        template <auto Function>
        void AddInterfaceFunction(const TCHAR* Name, EFunctionFlags Flags, FParameterNames ParamNames,
                                  FMetaDataList MetaData)
        {
            AddWithTraits<TExecuteTraits<decltype(Function)>, Function>(Name, Flags, ParamNames, MetaData);
        }

    private:
        template <typename TraitsType, auto Function>
        void AddWithTraits(const TCHAR* Name, EFunctionFlags Flags, FParameterNames ParamNames, FMetaDataList MetaData)
        {
            TraitsType::FSignature::Add(Class, Name, Flags | TraitsType::Flags, &TraitsType::template Invoke<Function>,
                                        ParamNames, MetaData);
        }

        UClass* Class;
    };

    template <typename EnumType>
    class TEnumBuilder
    {
    public:
        // The form is set before an enumerator can be added, since AddEnumeratorTo receives the
        // enum but not bScoped.
        TEnumBuilder(UEnum* InEnum, bool bScoped) : Enum(InEnum) { SetEnumCppForm(Enum, bScoped); }

        void SetMetaData(const TCHAR* Key, const TCHAR* Value) { Enum->SetMetaData(Key, Value); }

        void AddEnumerator(const TCHAR* Name, EnumType Value, FMetaDataList MetaData)
        {
            // Narrower values keep their number: 255 of a uint8 enum stays 255. A uint64 value
            // above the int64 maximum turns negative.
            AddEnumeratorTo(Enum, Name, int64(Value), MetaData);
        }

    private:
        UEnum* Enum;
    };

    // Returns a function pointer, or null for a type without usable == and !=, so code that
    // compares through it must test for null first.
    template <typename T>
    constexpr bool (*StructComparison())(const void*, const void*)
    {
        if constexpr (std::equality_comparable<T>)
        {
            return &IdenticalValues<T>;
        }
        else
        {
            return nullptr;
        }
    }

    // One constant table per struct type, its entries in the field order of FCppStructOps.
    // Construction expects raw storage of the given size and alignment; T() also zeroes members of
    // a type with no constructor of its own. Copying is an assignment, so Dest must already hold a
    // constructed T. Destruction does not free the memory.
    template <typename T>
    inline constexpr UScriptStruct::FCppStructOps StructOpsOf = {
        int32(sizeof(T)),
        int32(alignof(T)),
        [](void* Dest) { new (Dest) T(); },
        [](void* Dest) { static_cast<T*>(Dest)->~T(); },
        [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); },
        StructComparison<T>(),
    };
}
