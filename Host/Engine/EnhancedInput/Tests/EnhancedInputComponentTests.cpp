/*
 * Tests binding, direct execution and removal on a component alone, with no player input or
 * frames, using probes that record their calls.
 */
#include "EnhancedInputComponent.h"
#include "InputAction.h"
#include "InputProbe.h"
#include "UObject/GarbageCollection.h"

#include <gtest/gtest.h>

TEST(Host_EnhancedInputComponent, BindsBothHandlerFormsAndClearsOneObjectsBindingsOnly)
{
    UEnhancedInputComponent* Component = NewObject<UEnhancedInputComponent>();
    UInputAction* Toggle = NewObject<UInputAction>();
    UInputAction* Move = NewObject<UInputAction>();
    UInputProbe* First = NewObject<UInputProbe>();
    UInputProbe* Second = NewObject<UInputProbe>();

    // These references outlast the later BindAction calls because the array holds unique pointers:
    // when it grows, the pointers move and the bindings stay put.
    const FEnhancedInputActionEventBinding& Pressed =
        Component->BindAction(Toggle, ETriggerEvent::Triggered, First, &UInputProbe::OnPressed);
    const FEnhancedInputActionEventBinding& Moved =
        Component->BindAction(Move, ETriggerEvent::Started, First, &UInputProbe::OnValue);
    Component->BindAction(Move, ETriggerEvent::Triggered, Second, &UInputProbe::OnValue);

    ASSERT_EQ(Component->GetActionEventBindings().Num(), 3);
    EXPECT_EQ(Pressed.GetAction(), Toggle);
    EXPECT_EQ(Pressed.GetTriggerEvent(), ETriggerEvent::Triggered);
    EXPECT_EQ(Moved.GetAction(), Move);
    EXPECT_EQ(Moved.GetTriggerEvent(), ETriggerEvent::Started);
    EXPECT_NE(Pressed.GetHandle(), Moved.GetHandle());

    // Execute does not look at the trigger event; choosing the bindings for an event is the player
    // input's work. So the Started binding runs here too.
    Pressed.Execute(FInputActionValue(true));
    Moved.Execute(FInputActionValue(FVector2D(1.0, 0.0)));
    EXPECT_EQ(First->Calls, (TArray<FString>{TEXT("Pressed"), TEXT("Value X=1.000 Y=0.000")}));

    // Both of First's bindings go, taking the count from 3 to 1. Pressed and Moved refer to
    // destroyed bindings from here on.
    Component->ClearBindingsForObject(First);
    ASSERT_EQ(Component->GetActionEventBindings().Num(), 1);
    EXPECT_TRUE(Component->GetActionEventBindings()[0]->IsBoundToObject(Second));
    // Clearing an object that has no bindings left changes nothing.
    Component->ClearBindingsForObject(First);
    EXPECT_EQ(Component->GetActionEventBindings().Num(), 1);
}

TEST(Host_EnhancedInputComponent, ABindingWhoseObjectIsGoneDoesNothing)
{
    UEnhancedInputComponent* Component = NewObject<UEnhancedInputComponent>();
    // The component and the action are rooted to survive the collection below. The probe is not,
    // and its binding holds it weakly, so it is collected.
    Component->AddToRoot();
    UInputAction* Toggle = NewObject<UInputAction>();
    Toggle->AddToRoot();
    Component->BindAction(Toggle, ETriggerEvent::Triggered, NewObject<UInputProbe>(), &UInputProbe::OnPressed);
    CollectGarbage();

    // The binding stays in the list after its object is gone; only its call does nothing.
    ASSERT_EQ(Component->GetActionEventBindings().Num(), 1);
    Component->GetActionEventBindings()[0]->Execute(FInputActionValue(true));
    Component->RemoveFromRoot();
    Toggle->RemoveFromRoot();
}
