#pragma once

// The seam between Core's delegates and UObjects. Core knows no UObject, so BindUObject, BindUFunction and
// BindWeakLambda (and their Create and Add forms) call these three function templates, which Core only declares.
// CoreUObject defines them in a header that every user of UObject includes, so they are found wherever one of
// those members is used with a UObject; without that header the call fails to link, never at run time.
//
// FuncType is the delegate's signature, Ret(Params...), given explicitly; the rest is deduced. Vars are the
// payload values, already decayed, that follow the delegate's own parameters in each call. Each function returns
// a binding that holds InUserObject weakly (by weak object pointer), typically
//
//     return MakeDelegateInstance<FuncType>(SomeUObjectTarget{...}, MoveTemp(Vars)...);
//
// with a target as Delegates/DelegateInstance.h describes: Pin() yields the object while it lives (so a binding
// to a destroyed object is skipped and IsBound() is false), GetObject() and GetUObject() return it while it
// lives. A null InUserObject gives a binding that is never safe to execute.
//
// - MakeUObjectDelegateInstance: calls (Object->*InMethod)(Params..., Vars...).
// - MakeWeakLambdaDelegateInstance: calls InFunctor(Params..., Vars...) while the object lives.
// - MakeUFunctionDelegateInstance: calls the object's reflected function named InFunctionName with
//   (Params..., Vars...), as the engine's BindUFunction does.

#include "CoreTypes.h"
#include "Delegates/DelegateInstance.h"

class FName;

template <typename FuncType, typename UserClass, typename MethodPtrType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUObjectDelegateInstance(UserClass* InUserObject, MethodPtrType InMethod,
                                                           VarTypes... Vars);

template <typename FuncType, typename UserClass, typename FunctorType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeWeakLambdaDelegateInstance(UserClass* InUserObject, FunctorType&& InFunctor,
                                                              VarTypes... Vars);

template <typename FuncType, typename UserClass, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUFunctionDelegateInstance(UserClass* InUserObject, const FName& InFunctionName,
                                                             VarTypes... Vars);
