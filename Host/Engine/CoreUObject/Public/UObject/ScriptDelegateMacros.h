#pragma once

// The dynamic delegate macros: each declares a delegate type of its own, with the engine's argument order
// (name, then type and name of each parameter; the return type first for the _RetVal forms). Parameter names
// document the signature only.

#include "UObject/ScriptDelegates.h"

// The class body is empty, so all behaviour comes from the base. Two declarations with the same
// parameters are still distinct types. The closing semicolon is left to the place of use.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) \
    class DelegateName : public TBaseDynamicMulticastDelegate<> {}
// T1 reaches the base unchanged, references included: with FString&, Broadcast passes the address
// of the caller's own string, and a later binding sees what an earlier one wrote. A type
// containing a comma splits into two macro arguments, so TMap<FName, int32> needs an alias first.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, \
                                                       T7, N7) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6, T7> {}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, \
                                                       T7, N7, T8, N8) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6, T7, T8> {}
// Nine parameters are the limit in all three families; a longer signature has to group values in a
// struct.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, \
                                                      T7, N7, T8, N8, T9, N9) \
    class DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6, T7, T8, T9> {}

// The leading void is the result type. It makes Execute pass a null result address, and it is what
// makes ExecuteIfBound available, since that method requires a void result.
#define DECLARE_DYNAMIC_DELEGATE(DelegateName) \
    class DelegateName : public TBaseDynamicDelegate<void> {}
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, T1, N1) \
    class DelegateName : public TBaseDynamicDelegate<void, T1> {}
// The first template argument is the result and the parameters follow it, so here void, T1, T2
// stand for a function void(T1, T2).
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2> {}
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3> {}
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4> {}
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5> {}
#define DECLARE_DYNAMIC_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6> {}
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7> {}
#define DECLARE_DYNAMIC_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, \
                                             T8, N8) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8> {}
#define DECLARE_DYNAMIC_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, \
                                            T8, N8, T9, N9) \
    class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8, T9> {}

// With a non-void result only Execute can call the function, as ExecuteIfBound is constrained to
// void; test IsBound first where the delegate may be unbound. Execute creates the result with {}
// before the call, so the bare type must be default constructible.
#define DECLARE_DYNAMIC_DELEGATE_RetVal(RetValType, DelegateName) \
    class DelegateName : public TBaseDynamicDelegate<RetValType> {}
// The result type comes before the delegate's name here: (bool, FOnAsk, float, Delta) declares
// FOnAsk for functions bool(float).
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(RetValType, DelegateName, T1, N1) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(RetValType, DelegateName, T1, N1, T2, N2) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4, T5> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, \
                                                  T6, N6) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4, T5, T6> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, \
                                                    N5, T6, N6, T7, N7) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4, T5, T6, T7> {}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, \
                                                    N5, T6, N6, T7, N7, T8, N8) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4, T5, T6, T7, T8> {}
// There is no multicast counterpart to the _RetVal forms, because a broadcast has no result
// address to hand to its bindings.
#define DECLARE_DYNAMIC_DELEGATE_RetVal_NineParams(RetValType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, \
                                                   T6, N6, T7, N7, T8, N8, T9, N9) \
    class DelegateName : public TBaseDynamicDelegate<RetValType, T1, T2, T3, T4, T5, T6, T7, T8, T9> {}

// The function's name is taken from the member pointer's spelling, as the engine does: &UMyClass::OnThing binds
// the UFUNCTION "OnThing" of the object.
#define BindDynamic(UserObject, FuncName) \
    __Internal_BindDynamic(UserObject, FuncName, UE::CoreUObject::Private::FunctionNameOf(TEXT(#FuncName)))
// D.AddDynamic(this, &UMyClass::OnThing) becomes D.__Internal_AddDynamic(this, &UMyClass::OnThing,
// FunctionNameOf(TEXT("&UMyClass::OnThing"))). The function must be spelled out, as a variable
// holding the pointer would yield the variable's name. The pointer serves only to check types at
// compile time: its class must equal the static class of the object pointer, and a const member
// function does not match.
#define AddDynamic(UserObject, FuncName) \
    __Internal_AddDynamic(UserObject, FuncName, UE::CoreUObject::Private::FunctionNameOf(TEXT(#FuncName)))
// The signature check runs before the search for an equal binding, so a mismatched function is
// refused here just as in AddDynamic.
#define AddUniqueDynamic(UserObject, FuncName) \
    __Internal_AddUniqueDynamic(UserObject, FuncName, UE::CoreUObject::Private::FunctionNameOf(TEXT(#FuncName)))
// Goes by object and name without the runtime signature check, though the member pointer must
// still fit the delegate's parameters to compile.
#define RemoveDynamic(UserObject, FuncName) \
    __Internal_RemoveDynamic(UserObject, FuncName, UE::CoreUObject::Private::FunctionNameOf(TEXT(#FuncName)))
// As function-like macros these names are replaced wherever a parenthesis follows them, in any
// scope, so a method of another class named IsAlreadyBound would be rewritten too once this header
// is included.
#define IsAlreadyBound(UserObject, FuncName) \
    __Internal_IsAlreadyBound(UserObject, FuncName, UE::CoreUObject::Private::FunctionNameOf(TEXT(#FuncName)))
