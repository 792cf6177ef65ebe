/*
 * Takes a component from finding its owning actor through registration, activation and play to
 * destruction. State flags guard the steps, so a repeated register, unregister or destroy call
 * returns early. Play begins only on a registered component, and that is also when its tick
 * function is registered. Destruction runs the other way: play ends, the component is unregistered
 * and leaves its owner, and only then becomes garbage.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.Target = this;
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        return;
    }
    // The search climbs the whole outer chain, so a component nested inside another still finds
    // its actor. It stays null when there is none.
    OwnerPrivate = GetTypedOuter<AActor>();
    if (OwnerPrivate != nullptr)
    {
        OwnerPrivate->AddOwnedComponent(this);
    }
}

UWorld* UActorComponent::GetWorld() const
{
    if (OwnerPrivate != nullptr)
    {
        return OwnerPrivate->GetWorld();
    }
    const UObject* Outer = GetOuter();
    return Outer != nullptr ? Outer->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
    if (bRegistered || bIsBeingDestroyed || HasAnyFlags(RF_ClassDefaultObject))
    {
        return;
    }
    // Set before OnRegister so that a nested call returns early, and because RouteBeginPlay
    // refuses an unregistered component.
    bRegistered = true;
    OnRegister();
    if (bAutoActivate)
    {
        // Forces activation even if bIsActive is already set, so the tick is enabled either way.
        Activate(true);
    }
    // A component registered after its actor began play would otherwise miss BeginPlay.
    if (OwnerPrivate != nullptr && OwnerPrivate->HasActorBegunPlay())
    {
        RouteBeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    OnUnregister();
    PrimaryComponentTick.UnRegisterTickFunction();
    bRegistered = false;
}

void UActorComponent::DestroyComponent(bool)
{
    if (bIsBeingDestroyed)
    {
        return;
    }
    // Set first, so EndPlay or OnUnregister can neither start a second destruction nor register
    // the component again.
    bIsBeingDestroyed = true;
    RouteEndPlay(EEndPlayReason::Destroyed);
    UnregisterComponent();
    if (OwnerPrivate != nullptr)
    {
        OwnerPrivate->RemoveOwnedComponent(this);
    }
    MarkAsGarbage();
}

void UActorComponent::BeginPlay()
{
}

void UActorComponent::EndPlay(const EEndPlayReason::Type)
{
}

void UActorComponent::TickComponent(float, ELevelTick, FActorComponentTickFunction*)
{
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    if (PrimaryComponentTick.bCanEverTick && !HasAnyFlags(RF_ClassDefaultObject))
    {
        PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
    }
}

bool UActorComponent::IsComponentTickEnabled() const
{
    return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::Activate(bool bReset)
{
    if (bReset || !bIsActive)
    {
        bIsActive = true;
        SetComponentTickEnabled(true);
    }
}

void UActorComponent::Deactivate()
{
    if (bIsActive)
    {
        bIsActive = false;
        SetComponentTickEnabled(false);
    }
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
    {
        Activate(bReset);
    }
    else
    {
        Deactivate();
    }
}

ENetMode UActorComponent::GetNetMode() const
{
    const UWorld* World = GetWorld();
    return World != nullptr ? World->GetNetMode() : NM_Standalone;
}

void UActorComponent::RouteBeginPlay()
{
    if (bHasBegunPlay || !bRegistered)
    {
        return;
    }
    PrimaryComponentTick.RegisterTickFunction();
    bHasBegunPlay = true;
    BeginPlay();
}

void UActorComponent::RouteEndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (!bHasBegunPlay)
    {
        return;
    }
    // EndPlay still runs with bHasBegunPlay set and the tick function registered.
    EndPlay(EndPlayReason);
    PrimaryComponentTick.UnRegisterTickFunction();
    bHasBegunPlay = false;
}

bool UActorComponent::CanTickNow() const
{
    return bRegistered && bHasBegunPlay && !bIsBeingDestroyed && PrimaryComponentTick.IsTickFunctionEnabled() &&
           IsValid(this);
}

void UActorComponent::OnRegister()
{
}

void UActorComponent::OnUnregister()
{
}
