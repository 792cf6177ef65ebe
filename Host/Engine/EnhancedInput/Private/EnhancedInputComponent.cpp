/*
 * Gives each action binding a handle of its own when it is constructed, and removes bindings by
 * the object they are bound to.
 */
#include "EnhancedInputComponent.h"

#include "InputAction.h"

namespace
{
    uint32 MakeBindingHandle()
    {
        static uint32 LastHandle = 0;
        // Incremented before it is returned, so the first handle is 1 and not 0.
        return ++LastHandle;
    }
} // namespace

FEnhancedInputActionEventBinding::FEnhancedInputActionEventBinding(const UInputAction* InAction,
                                                                   ETriggerEvent InTriggerEvent)
    : Action(InAction)
    , TriggerEvent(InTriggerEvent)
    , Handle(MakeBindingHandle())
{
}

const UInputAction* FEnhancedInputActionEventBinding::GetAction() const
{
    return Action.Get();
}

void UEnhancedInputComponent::ClearBindingsForObject(UObject* InOwner)
{
    // The array owns its bindings, so removing one also destroys it.
    EnhancedActionEventBindings.RemoveAll([InOwner](const TUniquePtr<FEnhancedInputActionEventBinding>& Binding) {
        return Binding->IsBoundToObject(InOwner);
    });
}
