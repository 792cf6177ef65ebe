/*
 * Turns injected action values into trigger events frame by frame, and keeps the applied contexts'
 * key mappings in priority order. Injected values wait in PendingInjectedValues until
 * ProcessInputStack compares them with LastFrameValues, works out each action's events and runs
 * the matching bindings. LastFrameValues holds non-zero values only, so being in it means
 * "non-zero before". The mappings are a separate path that frame processing does not read.
 */
#include "EnhancedPlayerInput.h"

#include "EnhancedInputComponent.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputTriggers.h"

namespace
{
    using FTriggerEvents = uint8;

    bool HasEvent(FTriggerEvents Events, ETriggerEvent Event)
    {
        return (Events & FTriggerEvents(Event)) != 0;
    }

    // Without triggers, an action fires while its value is not zero.
    FTriggerEvents GetTriggerEvents(bool bNonZeroNow, bool bNonZeroBefore)
    {
        if (bNonZeroNow)
        {
            // The first non-zero frame carries two bits, 2 | 1 = 3, so bindings for Started and
            // for Triggered both run.
            return bNonZeroBefore ? FTriggerEvents(ETriggerEvent::Triggered)
                                  : FTriggerEvents(ETriggerEvent::Started) | FTriggerEvents(ETriggerEvent::Triggered);
        }
        return bNonZeroBefore ? FTriggerEvents(ETriggerEvent::Completed) : FTriggerEvents(ETriggerEvent::None);
    }

    struct FActionFrame
    {
        FInputActionValue Value;
        FTriggerEvents Events = 0;
    };

    // The bindings that answer this frame's events, by handle: a handler may change the bindings while they run.
    void RunBindings(UEnhancedInputComponent& Component, const TMap<const UInputAction*, FActionFrame>& Frames)
    {
        TArray<uint32> Handles;
        for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Component.GetActionEventBindings())
        {
            const FActionFrame* Frame = Frames.Find(Binding->GetAction());
            if (Frame != nullptr && HasEvent(Frame->Events, Binding->GetTriggerEvent()))
            {
                Handles.Add(Binding->GetHandle());
            }
        }
        // Each handle is looked up again just before its turn: a binding removed by an earlier
        // handler is not found and is skipped, and one added meanwhile is not in the list.
        for (const uint32 Handle : Handles)
        {
            for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Component.GetActionEventBindings())
            {
                if (Binding->GetHandle() == Handle)
                {
                    Binding->Execute(Frames.FindChecked(Binding->GetAction()).Value);
                    // The handler may have changed the array this loop walks, so the loop must end
                    // here.
                    break;
                }
            }
        }
    }
} // namespace

FInputActionValue UEnhancedPlayerInput::GetActionValue(const UInputAction* ForAction) const
{
    const FInputActionValue* Value = LastFrameValues.Find(ForAction);
    return Value != nullptr ? *Value : ToActionValueType(ForAction, FInputActionValue());
}

void UEnhancedPlayerInput::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue)
{
    if (Action != nullptr)
    {
        PendingInjectedValues.Add(Action, ToActionValueType(Action, RawValue));
    }
}

void UEnhancedPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, float, bool)
{
    TMap<const UInputAction*, FActionFrame> Frames;
    TMap<TObjectPtr<const UInputAction>, FInputActionValue> NonZeroValues;
    for (const TPair<TObjectPtr<const UInputAction>, FInputActionValue>& Injected : PendingInjectedValues)
    {
        // Sizes below KINDA_SMALL_NUMBER (0.0001) count as zero: an injected 0.00005 starts
        // nothing, and completes an action that was non-zero before.
        const bool bNonZero = Injected.Value.IsNonZero();
        Frames.Add(Injected.Key, {Injected.Value, GetTriggerEvents(bNonZero, LastFrameValues.Contains(Injected.Key))});
        if (bNonZero)
        {
            NonZeroValues.Add(Injected.Key, Injected.Value);
        }
    }
    for (const TPair<TObjectPtr<const UInputAction>, FInputActionValue>& Last : LastFrameValues)
    {
        // An action that was non-zero last frame and got no injection is back at zero; without
        // this pass its Completed would not be sent.
        if (!Frames.Contains(Last.Key))
        {
            Frames.Add(Last.Key, {ToActionValueType(Last.Key, FInputActionValue()), GetTriggerEvents(false, true)});
        }
    }
    // Both maps are settled before the handlers run, so a value injected by a handler waits for
    // the next frame instead of being wiped, and GetActionValue already answers for this frame.
    PendingInjectedValues.Reset();
    LastFrameValues = MoveTemp(NonZeroValues);

    // The last entry of the stack runs first. Each component gets the same Frames, so none uses up
    // an action for the others.
    for (int32 Index = InputStack.Num() - 1; Index >= 0; --Index)
    {
        if (UEnhancedInputComponent* Component = Cast<UEnhancedInputComponent>(InputStack[Index]))
        {
            RunBindings(*Component, Frames);
        }
    }
}

void UEnhancedPlayerInput::ApplyMappingContext(const UInputMappingContext* MappingContext, int32 Priority)
{
    if (MappingContext != nullptr)
    {
        AppliedInputContexts.Add(MappingContext, Priority);
        RebuildControlMappings();
    }
}

void UEnhancedPlayerInput::RemoveMappingContext(const UInputMappingContext* MappingContext)
{
    if (AppliedInputContexts.Remove(MappingContext) > 0)
    {
        RebuildControlMappings();
    }
}

bool UEnhancedPlayerInput::HasMappingContext(const UInputMappingContext* MappingContext) const
{
    return AppliedInputContexts.Contains(MappingContext);
}

void UEnhancedPlayerInput::RebuildControlMappings()
{
    TArray<TPair<const UInputMappingContext*, int32>> Contexts;
    for (const TPair<TObjectPtr<const UInputMappingContext>, int32>& Applied : AppliedInputContexts)
    {
        Contexts.Add({Applied.Key.Get(), Applied.Value});
    }
    // The sort must be stable to keep equal priorities in map order: A at 0, B at 5 and C at 0
    // give B, A, C.
    Contexts.StableSort([](const TPair<const UInputMappingContext*, int32>& A,
                           const TPair<const UInputMappingContext*, int32>& B) { return A.Value > B.Value; });
    EnhancedActionMappings.Reset();
    for (const TPair<const UInputMappingContext*, int32>& Context : Contexts)
    {
        EnhancedActionMappings.Append(Context.Key->GetMappings());
    }
}

FInputActionValue UEnhancedPlayerInput::ToActionValueType(const UInputAction* Action, const FInputActionValue& Value)
{
    // Without an action the value keeps its own type.
    return FInputActionValue(Action != nullptr ? Action->ValueType : Value.GetValueType(), Value.Get<FVector>());
}
