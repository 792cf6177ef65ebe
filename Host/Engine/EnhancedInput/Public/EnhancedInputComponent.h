#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "Templates/UniquePtr.h"

#include <type_traits>

#include "EnhancedInputComponent.generated.h"

class UInputAction;

// One handler waiting for one trigger event of one action. The handler's object is held weakly: a binding
// whose object is gone does nothing.
class ENHANCEDINPUT_API FEnhancedInputActionEventBinding
{
public:
    FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent);
    virtual ~FEnhancedInputActionEventBinding() = default;

    const UInputAction* GetAction() const;
    ETriggerEvent GetTriggerEvent() const
    {
        return TriggerEvent;
    }
    uint32 GetHandle() const
    {
        return Handle;
    }

    virtual void Execute(const FInputActionValue& ActionValue) const = 0;
    virtual bool IsBoundToObject(const UObject* Object) const = 0;

private:
    TWeakObjectPtr<const UInputAction> Action;
    ETriggerEvent TriggerEvent;
    uint32 Handle;
};

// The binding of a handler that takes nothing, or the action's value.
template <typename FuncType>
class TEnhancedInputActionEventDelegateBinding final : public FEnhancedInputActionEventBinding
{
public:
    TEnhancedInputActionEventDelegateBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent,
                                             TDelegate<FuncType> InDelegate)
        : FEnhancedInputActionEventBinding(InAction, InTriggerEvent)
        , Delegate(MoveTemp(InDelegate))
    {
    }

    virtual void Execute(const FInputActionValue& ActionValue) const override
    {
        if constexpr (std::is_same_v<FuncType, void()>)
        {
            Delegate.ExecuteIfBound();
        }
        else
        {
            Delegate.ExecuteIfBound(ActionValue);
        }
    }

    virtual bool IsBoundToObject(const UObject* Object) const override
    {
        return Delegate.IsBoundToObject(Object);
    }

private:
    TDelegate<FuncType> Delegate;
};

// The input component of Enhanced Input: handlers bound to trigger events of input actions, run by the local
// player's player input while this component is on its controller's input stack.
UCLASS()
class ENHANCEDINPUT_API UEnhancedInputComponent : public UInputComponent
{
    GENERATED_BODY()

public:
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 UserClass* Object, void (UserClass::*Func)())
    {
        return AddBinding<void()>(Action, TriggerEvent, TDelegate<void()>::CreateUObject(Object, Func));
    }

    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 UserClass* Object, void (UserClass::*Func)(const FInputActionValue&))
    {
        return AddBinding<void(const FInputActionValue&)>(
            Action, TriggerEvent, TDelegate<void(const FInputActionValue&)>::CreateUObject(Object, Func));
    }

    // Removes every binding whose handler belongs to that object.
    void ClearBindingsForObject(UObject* InOwner);

    // In the order they were bound.
    const TArray<TUniquePtr<FEnhancedInputActionEventBinding>>& GetActionEventBindings() const
    {
        return EnhancedActionEventBindings;
    }

private:
    template <typename FuncType>
    FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 TDelegate<FuncType> Delegate)
    {
        const int32 Index = EnhancedActionEventBindings.Add(
            MakeUnique<TEnhancedInputActionEventDelegateBinding<FuncType>>(Action, TriggerEvent, MoveTemp(Delegate)));
        return *EnhancedActionEventBindings[Index];
    }

    TArray<TUniquePtr<FEnhancedInputActionEventBinding>> EnhancedActionEventBindings;
};
