#pragma once

// The engine's delegates: TDelegate (one binding, Execute), TMulticastDelegate (many, Broadcast), their handles,
// and the DECLARE_ macros that name a delegate type:
//
//     DECLARE_DELEGATE_OneParam(FOnCountChanged, int32);
//     DECLARE_DELEGATE_RetVal_TwoParams(bool, FCanAccept, const FString&, int32);
//     DECLARE_MULTICAST_DELEGATE_OneParam(FOnJoined, UNetConnection*);
//     DECLARE_EVENT_OneParam(FMyOwner, FOnChanged, int32);   // a multicast delegate its owner may broadcast
//
// Bindings: BindStatic, BindLambda, BindRaw, BindSP and BindThreadSafeSP (shared pointers, held weakly),
// BindSPLambda, BindUObject, BindWeakLambda and BindUFunction (UObjects, held weakly), each also as Create... and,
// on multicast delegates, Add...; values after the target are payload, passed after the delegate's parameters.
//
// The UObject bindings are made by CoreUObject through the three functions that Delegates/DelegateUObjectBinding.h
// declares (MakeUObjectDelegateInstance, MakeWeakLambdaDelegateInstance, MakeUFunctionDelegateInstance), so Core
// builds without it.

#include "CoreTypes.h"
#include "Delegates/DelegateInstance.h"
#include "Delegates/DelegateUObjectBinding.h"
#include "Delegates/IDelegateInstance.h"
#include "Delegates/MulticastDelegate.h"
#include "Delegates/SingleCastDelegate.h"

// Each _<N>Params macro takes its parameter types after the name; they pass through as written, so a type with a
// comma in it (TMap<FString, int32>) needs no alias.

#define DECLARE_DELEGATE(DelegateName) using DelegateName = TDelegate<void()>
#define DECLARE_DELEGATE_OneParam(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_TwoParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_ThreeParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_FourParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_FiveParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_SixParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_SevenParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_EightParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>
#define DECLARE_DELEGATE_NineParams(DelegateName, ...) using DelegateName = TDelegate<void(__VA_ARGS__)>

#define DECLARE_DELEGATE_RetVal(RetValType, DelegateName) using DelegateName = TDelegate<RetValType()>
#define DECLARE_DELEGATE_RetVal_OneParam(RetValType, DelegateName, ...)                                               \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_TwoParams(RetValType, DelegateName, ...)                                              \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_ThreeParams(RetValType, DelegateName, ...)                                            \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_FourParams(RetValType, DelegateName, ...)                                             \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_FiveParams(RetValType, DelegateName, ...)                                             \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_SixParams(RetValType, DelegateName, ...)                                              \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_SevenParams(RetValType, DelegateName, ...)                                            \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_EightParams(RetValType, DelegateName, ...)                                            \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>
#define DECLARE_DELEGATE_RetVal_NineParams(RetValType, DelegateName, ...)                                             \
    using DelegateName = TDelegate<RetValType(__VA_ARGS__)>

#define DECLARE_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, ...)                                                        \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, ...)                                                       \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, ...)                                                     \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, ...)                                                      \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, ...)                                                      \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, ...)                                                       \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, ...)                                                     \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, ...)                                                     \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>
#define DECLARE_MULTICAST_DELEGATE_NineParams(DelegateName, ...)                                                      \
    using DelegateName = TMulticastDelegate<void(__VA_ARGS__)>

// An event is a multicast delegate type declared for the class that owns and broadcasts it.
#define UE_DECLARE_EVENT(OwningType, EventName, ...)                                                                  \
    class EventName : public TMulticastDelegate<void(__VA_ARGS__)>                                                    \
    {                                                                                                                 \
        friend class OwningType;                                                                                      \
    }
#define DECLARE_EVENT(OwningType, EventName) UE_DECLARE_EVENT(OwningType, EventName)
#define DECLARE_EVENT_OneParam(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_TwoParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_FourParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_FiveParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_SixParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_SevenParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_EightParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
#define DECLARE_EVENT_NineParams(OwningType, EventName, ...) UE_DECLARE_EVENT(OwningType, EventName, __VA_ARGS__)
