/*
 * Puts callables of unrelated types behind one type per signature, in three wrappers that differ
 * in who owns the callable. The two owning wrappers turn a null function or member pointer into an
 * empty wrapper and store everything else, in a std::function or in a heap object reached by a
 * virtual call. The reference wrapper keeps just an address and a static function that knows the
 * type behind it. A TFunction converts to a TUniqueFunction but not back, and a TFunctionRef can
 * point at either.
 */
#pragma once

// The engine's callable wrappers. TFunction copies its callable, TUniqueFunction owns a move-only one, and
// TFunctionRef refers to a callable that outlives it (a parameter, never a member). Calling an empty TFunction or
// TUniqueFunction is a check failure.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <memory>
#include <type_traits>

template <typename FuncType>
class TFunction;

template <typename FuncType>
class TUniqueFunction;

template <typename FuncType>
class TFunctionRef;

namespace UE::Core::Private
{
    // The specialisations match unqualified wrapper types, so users of this trait decay their type
    // first; a const TFunction& would otherwise count as an ordinary functor.
    template <typename T>
    inline constexpr bool TIsFunctionWrapper = false;
    template <typename F>
    inline constexpr bool TIsFunctionWrapper<TFunction<F>> = true;
    template <typename F>
    inline constexpr bool TIsFunctionWrapper<TUniqueFunction<F>> = true;
    template <typename F>
    inline constexpr bool TIsFunctionWrapper<TFunctionRef<F>> = true;

    // A callable that a wrapper of Ret(Params...) may hold; the wrappers themselves go through their own
    // constructors so that they are not wrapped twice.
    template <typename FunctorType, typename RetType, typename... ParamTypes>
    concept CBindableFunctor = !TIsFunctionWrapper<std::decay_t<FunctorType>> &&
                               std::is_invocable_r_v<RetType, std::decay_t<FunctorType>&, ParamTypes...>;

    template <typename FunctorType>
    bool IsNullCallable(const FunctorType& Functor)
    {
        // Must be if constexpr: a lambda has no comparison with nullptr, so the first branch would
        // not compile for it.
        if constexpr (std::is_pointer_v<FunctorType> || std::is_member_pointer_v<FunctorType>)
        {
            return Functor == nullptr;
        }
        else
        {
            return false;
        }
    }
}

template <typename RetType, typename... ParamTypes>
class TFunction<RetType(ParamTypes...)>
{
public:
    TFunction() = default;
    TFunction(std::nullptr_t) {}

    template <typename FunctorType>
        requires UE::Core::Private::CBindableFunctor<FunctorType, RetType, ParamTypes...>
    TFunction(FunctorType&& Functor)
    {
        if (!UE::Core::Private::IsNullCallable(Functor))
        {
            // std::function needs a copyable callable, which the constraint does not test, so a
            // lambda that captured a std::unique_ptr fails to compile here and belongs in a
            // TUniqueFunction.
            Callable = Forward<FunctorType>(Functor);
        }
    }

    RetType operator()(ParamTypes... Params) const
    {
        checkf(Callable != nullptr, TEXT("Attempting to call an unbound TFunction"));
        return Callable(Forward<ParamTypes>(Params)...);
    }

    explicit operator bool() const { return Callable != nullptr; }
    bool IsSet() const { return Callable != nullptr; }
    void Reset() { Callable = nullptr; }

    friend bool operator==(const TFunction& Function, std::nullptr_t) { return !Function; }

private:
    std::function<RetType(ParamTypes...)> Callable;
};

template <typename RetType, typename... ParamTypes>
class TUniqueFunction<RetType(ParamTypes...)>
{
public:
    TUniqueFunction() = default;
    TUniqueFunction(std::nullptr_t) {}

    template <typename FunctorType>
        requires UE::Core::Private::CBindableFunctor<FunctorType, RetType, ParamTypes...>
    TUniqueFunction(FunctorType&& Functor)
    {
        if (!UE::Core::Private::IsNullCallable(Functor))
        {
            Callable = std::make_unique<TCallable<std::decay_t<FunctorType>>>(Forward<FunctorType>(Functor));
        }
    }

    // A TFunction's callable is copyable, so it can be owned uniquely as it is.
    TUniqueFunction(TFunction<RetType(ParamTypes...)>&& Function)
    {
        // Without this test an empty TFunction would be wrapped in a non-null Callable, and
        // IsSet() would report true for something that cannot be called.
        if (Function)
        {
            Callable = std::make_unique<TCallable<TFunction<RetType(ParamTypes...)>>>(MoveTemp(Function));
        }
    }

    // Copies the TFunction into a temporary and delegates to the move overload, so the source
    // keeps its callable.
    TUniqueFunction(const TFunction<RetType(ParamTypes...)>& Function)
        : TUniqueFunction(TFunction<RetType(ParamTypes...)>(Function))
    {
    }

    // Moving transfers the heap object and leaves the source empty, so its IsSet() turns false.
    TUniqueFunction(TUniqueFunction&&) noexcept = default;
    TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;
    TUniqueFunction(const TUniqueFunction&) = delete;
    TUniqueFunction& operator=(const TUniqueFunction&) = delete;

    RetType operator()(ParamTypes... Params) const
    {
        checkf(Callable != nullptr, TEXT("Attempting to call an unbound TUniqueFunction"));
        return Callable->Call(Forward<ParamTypes>(Params)...);
    }

    explicit operator bool() const { return Callable != nullptr; }
    bool IsSet() const { return Callable != nullptr; }
    void Reset() { Callable.reset(); }

    friend bool operator==(const TUniqueFunction& Function, std::nullptr_t) { return !Function; }

private:
    struct ICallable
    {
        // Virtual because the unique_ptr deletes the TCallable through this base.
        virtual ~ICallable() = default;
        virtual RetType Call(ParamTypes... Params) = 0;
    };

    template <typename FunctorType>
    struct TCallable final : ICallable
    {
        // Has its own template parameter so that one constructor can copy an lvalue or move an
        // rvalue into Functor.
        template <typename InFunctorType>
        explicit TCallable(InFunctorType&& InFunctor) : Functor(Forward<InFunctorType>(InFunctor))
        {
        }

        RetType Call(ParamTypes... Params) override
        {
            // std::invoke also accepts member pointers: with &FFoo::Bar stored, the first argument
            // is the object and the rest go to Bar.
            return std::invoke(Functor, Forward<ParamTypes>(Params)...);
        }

        FunctorType Functor;
    };

    // Like the engine's, a const TUniqueFunction may still call a callable that changes its own state.
    std::unique_ptr<ICallable> Callable;
};

template <typename RetType, typename... ParamTypes>
class TFunctionRef<RetType(ParamTypes...)>
{
public:
    // Stores the address without a null test. The type keeps its const in Invoke, so the
    // const_cast is undone before the call: a const lambda is called as const.
    template <typename FunctorType>
        requires UE::Core::Private::CBindableFunctor<FunctorType, RetType, ParamTypes...>
    TFunctionRef(FunctorType&& Functor)
        : Object(const_cast<void*>(static_cast<const void*>(std::addressof(Functor)))),
          Invoker(&Invoke<std::remove_reference_t<FunctorType>>)
    {
    }

    // The wrappers are callables too; a reference to one calls it where it is.
    template <typename WrapperType>
        requires(UE::Core::Private::TIsFunctionWrapper<std::decay_t<WrapperType>> &&
                 !std::is_same_v<std::decay_t<WrapperType>, TFunctionRef>)
    TFunctionRef(WrapperType& Wrapper)
        : Object(const_cast<void*>(static_cast<const void*>(std::addressof(Wrapper)))),
          Invoker(&Invoke<WrapperType>)
    {
    }

    // Copies the address and invoker, so the copy refers to the original callable, not to the
    // other reference. Both constructor templates exclude TFunctionRef to keep it that way.
    TFunctionRef(const TFunctionRef&) = default;
    TFunctionRef& operator=(const TFunctionRef&) = delete;

    RetType operator()(ParamTypes... Params) const
    {
        // Needs no emptiness check, since no constructor leaves Invoker unset.
        return Invoker(Object, Forward<ParamTypes>(Params)...);
    }

private:
    // Instantiated once per callable type; its address in Invoker is what remembers the type that
    // Object has lost.
    template <typename FunctorType>
    static RetType Invoke(void* InObject, ParamTypes... Params)
    {
        return std::invoke(*static_cast<FunctorType*>(InObject), Forward<ParamTypes>(Params)...);
    }

    void* Object;
    RetType (*Invoker)(void*, ParamTypes...);
};
