/*
 * Binds one callable target, with optional extra arguments, to a function signature and calls it
 * later through a type-erased instance. Each Create function checks the target against the
 * signature at compile time, builds a target object or asks a maker function for an instance, and
 * returns a delegate holding the result; the Bind functions assign that delegate over the current
 * one. All state is the single Instance pointer, and an empty pointer means unbound. Copying
 * clones the instance, while a call takes its own reference to it, so the delegate may be changed
 * during that call. The multicast delegate uses the same Create functions and moves the instance
 * out into its list.
 */
#pragma once

// TDelegate<Ret(Params...)>: at most one binding, called with Execute. Copying a delegate copies its binding,
// handle included. Extra values after the target ("payload") are stored with the binding and passed after the
// delegate's own parameters on every call.
//
// A binding to a null object or a null function is no binding at all: the delegate stays unbound.

#include "CoreTypes.h"
#include "Delegates/DelegateInstance.h"
#include "Delegates/DelegateUObjectBinding.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <type_traits>

// Has no definition here: the specialization below accepts only function types, so
// TDelegate<void(int32)> works while TDelegate<int32> is an incomplete type.
template <typename FuncType>
class TDelegate;

template <typename FuncType>
class TMulticastDelegate;

// Splits the signature into return type and parameters, so both can be used separately in the
// checks and in Execute.
template <typename RetType, typename... ParamTypes>
class TDelegate<RetType(ParamTypes...)>
{
    using FFuncType = RetType(ParamTypes...);

    // The callable is tested as an lvalue because the stored one can be called many times, and the
    // payload as const references for the same reason. For TDelegate<void(int32)> with an FString
    // payload the test is a call with (int32, const FString&), so a target taking FString& is
    // rejected. A void RetType accepts a target that returns something and discards the result.
    template <typename CallableType, typename... VarTypes>
    static constexpr bool TIsCallableWith =
        std::is_invocable_r_v<RetType, CallableType&, ParamTypes..., const VarTypes&...>;

    // The object pointer comes first, then the delegate's parameters, then the payload. With a
    // pointer to a const object, UserClass is itself const, so a non-const method does not pass.
    template <typename MethodPtrType, typename UserClass, typename... VarTypes>
    static constexpr bool TIsMethodCallableWith =
        std::is_invocable_r_v<RetType, MethodPtrType, UserClass*, ParamTypes..., const VarTypes&...>;

public:
    using RetValType = RetType;

    TDelegate() = default;
    // Left implicit so that nullptr can be passed or assigned wherever a delegate is expected,
    // giving an unbound one.
    TDelegate(std::nullptr_t) {}

    // For the Make...DelegateInstance functions of other libraries: wraps the binding they made.
    explicit TDelegate(TDelegateInstancePtr<FFuncType> InInstance) : Instance(MoveTemp(InInstance)) {}

    // Cloning gives each delegate its own instance, so a copy does not share the stored target and
    // payload with its source.
    TDelegate(const TDelegate& Other) : Instance(Other.Instance ? Other.Instance->Clone() : nullptr) {}
    TDelegate(TDelegate&& Other) noexcept = default;

    TDelegate& operator=(const TDelegate& Other)
    {
        // The clone is complete before Instance is replaced, so self-assignment still reads a live
        // binding, and the old binding stays if cloning throws.
        TDelegate Copy(Other);
        Instance = MoveTemp(Copy.Instance);
        return *this;
    }

    TDelegate& operator=(TDelegate&& Other) noexcept = default;

    // Creating

    template <typename FunctionType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateStatic(FunctionType InFunc, VarTypes... Vars)
    {
        static_assert(TIsCallableWith<FunctionType, VarTypes...>, "the function does not fit the delegate");
        // InFunc is taken by value, so a function name has already decayed to a pointer that can
        // be compared with null.
        if (InFunc == nullptr)
        {
            return TDelegate();
        }
        return Wrap(UE::Delegates::Private::TStaticTarget<FunctionType>{InFunc}, MoveTemp(Vars)...);
    }

    template <typename FunctorType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes... Vars)
    {
        using FFunctor = std::decay_t<FunctorType>;
        // The decayed type is what gets stored: a functor passed as an lvalue is copied and a
        // temporary is moved in, so the binding does not refer back to the caller's variable.
        static_assert(TIsCallableWith<FFunctor, VarTypes...>, "the functor does not fit the delegate");
        return Wrap(UE::Delegates::Private::TLambdaTarget<FFunctor>{Forward<FunctorType>(InFunctor)},
                    MoveTemp(Vars)...);
    }

    // The object must outlive the binding: nothing tells the delegate when it goes.
    template <typename UserClass, typename MethodPtrType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, MethodPtrType InFunc, VarTypes... Vars)
    {
        static_assert(TIsMethodCallableWith<MethodPtrType, UserClass, VarTypes...>,
                      "the method does not fit the delegate");
        if (InUserObject == nullptr || InFunc == nullptr)
        {
            return TDelegate();
        }
        return Wrap(UE::Delegates::Private::TRawMethodTarget<UserClass, MethodPtrType>{InUserObject, InFunc},
                    MoveTemp(Vars)...);
    }

    // Held weakly: once the object is gone the binding is skipped.
    template <typename UserClass, ESPMode Mode, typename MethodPtrType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, MethodPtrType InFunc,
                                            VarTypes... Vars)
    {
        static_assert(TIsMethodCallableWith<MethodPtrType, UserClass, VarTypes...>,
                      "the method does not fit the delegate");
        // Only the method needs a test, since a TSharedRef is never null.
        if (InFunc == nullptr)
        {
            return TDelegate();
        }
        return Wrap(UE::Delegates::Private::TSPMethodTarget<UserClass, Mode, MethodPtrType>{InUserObjectRef, InFunc},
                    MoveTemp(Vars)...);
    }

    // For an object deriving from TSharedFromThis and owned by a shared pointer already.
    template <typename UserClass, typename MethodPtrType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject, MethodPtrType InFunc, VarTypes... Vars)
    {
        // Must come before SharedSelf, which is given the object itself. A null InFunc is caught
        // by the TSharedRef overload called below.
        if (InUserObject == nullptr)
        {
            return TDelegate();
        }
        return CreateSP(UE::Delegates::Private::SharedSelf(InUserObject), InFunc, MoveTemp(Vars)...);
    }

    // The host's reference counts are always thread-safe, so these are CreateSP by another name.
    template <typename... ArgTypes>
    [[nodiscard]] static TDelegate CreateThreadSafeSP(ArgTypes&&... Args)
    {
        return CreateSP(Forward<ArgTypes>(Args)...);
    }

    // The object only decides whether the functor may run. It is not passed to the functor, which
    // receives just the delegate's parameters and the payload.
    template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObjectRef,
                                                  FunctorType&& InFunctor, VarTypes... Vars)
    {
        using FFunctor = std::decay_t<FunctorType>;
        static_assert(TIsCallableWith<FFunctor, VarTypes...>, "the functor does not fit the delegate");
        return Wrap(UE::Delegates::Private::TSPLambdaTarget<UserClass, Mode, FFunctor>{
                        InUserObjectRef, Forward<FunctorType>(InFunctor)},
                    MoveTemp(Vars)...);
    }

    template <typename UserClass, typename FunctorType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
    {
        if (InUserObject == nullptr)
        {
            return TDelegate();
        }
        return CreateSPLambda(UE::Delegates::Private::SharedSelf(InUserObject), Forward<FunctorType>(InFunctor),
                              MoveTemp(Vars)...);
    }

    // The UObject forms are made by CoreUObject; see Delegates/DelegateUObjectBinding.h.

    template <typename UserClass, typename MethodPtrType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject, MethodPtrType InFunc, VarTypes... Vars)
    {
        static_assert(TIsMethodCallableWith<MethodPtrType, UserClass, VarTypes...>,
                      "the method does not fit the delegate");
        // The returned instance is wrapped as it comes, so an empty one gives an unbound delegate.
        return TDelegate(MakeUObjectDelegateInstance<FFuncType>(InUserObject, InFunc, MoveTemp(Vars)...));
    }

    template <typename UserClass, typename FunctorType, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
    {
        static_assert(TIsCallableWith<std::decay_t<FunctorType>, VarTypes...>,
                      "the functor does not fit the delegate");
        return TDelegate(MakeWeakLambdaDelegateInstance<FFuncType>(InUserObject, Forward<FunctorType>(InFunctor),
                                                                   MoveTemp(Vars)...));
    }

    // The target is known only by name, so there is no compile-time check of its signature here,
    // unlike in the other forms.
    template <typename UserClass, typename... VarTypes>
    [[nodiscard]] static TDelegate CreateUFunction(UserClass* InUserObject, const FName& InFunctionName,
                                                   VarTypes... Vars)
    {
        return TDelegate(MakeUFunctionDelegateInstance<FFuncType>(InUserObject, InFunctionName, MoveTemp(Vars)...));
    }

    // Binding: the same as assigning the matching Create.

    template <typename... ArgTypes>
    void BindStatic(ArgTypes&&... Args)
    {
        *this = CreateStatic(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindLambda(ArgTypes&&... Args)
    {
        *this = CreateLambda(Forward<ArgTypes>(Args)...);
    }

    // A null object or method still replaces what was bound before: the assignment then leaves the
    // delegate unbound.
    template <typename... ArgTypes>
    void BindRaw(ArgTypes&&... Args)
    {
        *this = CreateRaw(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindSP(ArgTypes&&... Args)
    {
        *this = CreateSP(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindThreadSafeSP(ArgTypes&&... Args)
    {
        *this = CreateThreadSafeSP(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindSPLambda(ArgTypes&&... Args)
    {
        *this = CreateSPLambda(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindUObject(ArgTypes&&... Args)
    {
        *this = CreateUObject(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindWeakLambda(ArgTypes&&... Args)
    {
        *this = CreateWeakLambda(Forward<ArgTypes>(Args)...);
    }

    template <typename... ArgTypes>
    void BindUFunction(ArgTypes&&... Args)
    {
        *this = CreateUFunction(Forward<ArgTypes>(Args)...);
    }

    // Drops only this delegate's reference; a call in progress holds its own until it returns.
    void Unbind() { Instance.Reset(); }

    // Asking

    // False when unbound and when a weakly held object is gone.
    bool IsBound() const { return Instance.IsValid() && Instance->IsSafeToExecute(); }

    bool IsBoundToObject(const void* InUserObject) const
    {
        // Does not ask whether the object is still alive, so a true result does not mean that the
        // delegate may be executed.
        return Instance.IsValid() && Instance->HasSameObject(InUserObject);
    }

    UObject* GetUObject() const { return Instance.IsValid() ? Instance->GetUObject() : nullptr; }

    // Empty when unbound.
    FDelegateHandle GetHandle() const { return Instance.IsValid() ? Instance->GetHandle() : FDelegateHandle(); }

    // Calling. The binding stays alive for the call even if the call unbinds or rebinds this delegate.

    // Only while bound; a check failure otherwise.
    RetType Execute(ParamTypes... Params) const
    {
        const TDelegateInstancePtr<FFuncType> Local = Instance;
        // Catches only a missing instance. The state of a weakly held object is left to the
        // instance's own Execute, so ask IsBound first when the object may be gone.
        checkf(Local.IsValid(), TEXT("Execute called on an unbound delegate"));
        // With a single binding the arguments can be given away, so by-value parameters are moved
        // on. Broadcast passes its parameters as lvalues instead, because later bindings need them
        // too.
        return Local->Execute(Forward<ParamTypes>(Params)...);
    }

    // True when it was bound and called.
    bool ExecuteIfBound(ParamTypes... Params) const
        requires std::is_void_v<RetType>
    {
        const TDelegateInstancePtr<FFuncType> Local = Instance;
        return Local.IsValid() && Local->ExecuteIfSafe(Forward<ParamTypes>(Params)...);
    }

private:
    // TMulticastDelegate::Add tests Instance and moves it into its own list, which the public
    // interface does not allow.
    template <typename>
    friend class TMulticastDelegate;

    // Joins a target and its payload into one instance for the static, lambda, raw and shared
    // pointer forms. The UObject forms use their own maker functions instead.
    template <typename TargetType, typename... VarTypes>
    static TDelegate Wrap(TargetType&& Target, VarTypes&&... Vars)
    {
        return TDelegate(MakeDelegateInstance<FFuncType>(Forward<TargetType>(Target), Forward<VarTypes>(Vars)...));
    }

    // Empty exactly when nothing is bound. Code that calls through it should first copy the
    // pointer, as Execute does, because the target may reset or replace this member.
    TDelegateInstancePtr<FFuncType> Instance;
};
