/*
 * Implements an actor's life and its place in the world. Spawning goes through
 * PostSpawnInitialize, FinishSpawning and DispatchBeginPlay; ending goes through RouteEndPlay and
 * Destroy, with flags that keep a stage from being repeated or run too early. Location, rotation,
 * scale and attachment are not stored here but passed to the root component, so an actor without
 * one reports defaults and cannot be moved. Calls meant for the server are handed to the world's
 * net driver.
 */
#include "GameFramework/Actor.h"

#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/HitResult.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

namespace
{
    // The movers below do not sweep, so a caller's hit result is reset to its default instead of
    // keeping old data.
    void ResetSweepResult(FHitResult* OutSweepHitResult)
    {
        if (OutSweepHitResult != nullptr)
        {
            *OutSweepHitResult = FHitResult();
        }
    }
}

AActor::AActor(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.Target = this;
}

UWorld* AActor::GetWorld() const
{
    // A class default object is a template and belongs to no world.
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        return nullptr;
    }
    return GetTypedOuter<UWorld>();
}

UGameInstance* AActor::GetGameInstance() const
{
    const UWorld* World = GetWorld();
    return World != nullptr ? World->GetGameInstance() : nullptr;
}

ENetMode AActor::GetNetMode() const
{
    const UWorld* World = GetWorld();
    // An actor outside any world counts as standalone, so its server functions run locally.
    return World != nullptr ? World->GetNetMode() : NM_Standalone;
}

UNetConnection* AActor::GetNetConnection() const
{
    // The question climbs the owner chain; an actor without an owner has no connection here.
    return Owner != nullptr ? Owner->GetNetConnection() : nullptr;
}

int32 AActor::GetFunctionCallspace(UFunction* Function)
{
    // Only a server function called in a client world goes remote. On a listen or dedicated server
    // the same function runs in place.
    const bool bToServer = Function->HasAnyFunctionFlags(FUNC_NetServer) && GetNetMode() == NM_Client;
    return bToServer ? FunctionCallspace::Remote : FunctionCallspace::Local;
}

bool AActor::CallRemoteFunction(UFunction* Function, void* const* Arguments)
{
    const UWorld* World = GetWorld();
    UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
    // The driver is created at the first connection and stays after a disconnect, so null means
    // the world never had one. The disconnected case is caught in ProcessRemoteFunction.
    if (Driver == nullptr)
    {
        UE_LOG(LogNet, Warning, TEXT("Dropped the call of %s on %s: the world was never connected"),
               *Function->GetName(), *GetName());
        return false;
    }
    return Driver->ProcessRemoteFunction(this, Function, Arguments);
}

// Ends play, notifies the actor, destroys its components and marks it as garbage, in that order,
// so EndPlay and Destroyed still find the components. The world drops its list entry later, in
// RemoveDestroyedActors.
bool AActor::Destroy(bool, bool)
{
    if (bActorIsBeingDestroyed)
    {
        return true;
    }
    // Set first, so a Destroy call made from EndPlay or Destroyed returns at once.
    bActorIsBeingDestroyed = true;
    RouteEndPlay(EEndPlayReason::Destroyed);
    Destroyed();

    TArray<UActorComponent*> Components;
    GetComponents(Components);
    for (UActorComponent* Component : Components)
    {
        Component->DestroyComponent();
    }
    RootComponent = nullptr;
    MarkAsGarbage();
    return true;
}

void AActor::Tick(float)
{
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    // Actors that may never tick, and class default objects, ignore the request.
    if (PrimaryActorTick.bCanEverTick && !HasAnyFlags(RF_ClassDefaultObject))
    {
        PrimaryActorTick.SetTickFunctionEnable(bEnabled);
    }
}

bool AActor::IsActorTickEnabled() const
{
    return PrimaryActorTick.IsTickFunctionEnabled();
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // The engine only accepts a component the actor owns, or none.
    if (NewRootComponent != nullptr && NewRootComponent->GetOwner() != this)
    {
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

// Like the getters below, falls back to a neutral value without a root: zero location and
// rotation, unit scale, identity transform.
FVector AActor::GetActorLocation() const
{
    return RootComponent != nullptr ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent != nullptr ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent != nullptr ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent != nullptr ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent != nullptr ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return GetActorQuat().GetForwardVector();
}

FVector AActor::GetActorRightVector() const
{
    return GetActorQuat().GetRightVector();
}

FVector AActor::GetActorUpVector() const
{
    return GetActorQuat().GetUpVector();
}

// False means there is no root to move. The sweep flag and teleport type have no effect, here and
// in the other movers.
bool AActor::SetActorLocation(const FVector& NewLocation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    if (RootComponent == nullptr)
    {
        return false;
    }
    RootComponent->SetWorldLocation(NewLocation);
    return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType)
{
    if (RootComponent == nullptr)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation);
    return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType)
{
    if (RootComponent == nullptr)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation);
    return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool,
                                         FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    if (RootComponent == nullptr)
    {
        return false;
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation);
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    if (RootComponent == nullptr)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform);
    return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
    if (RootComponent != nullptr)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
    // Attachment joins the two root components, so both actors need one.
    if (RootComponent == nullptr || ParentActor == nullptr || ParentActor->GetRootComponent() == nullptr)
    {
        return false;
    }
    return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
    if (RootComponent != nullptr)
    {
        RootComponent->DetachFromComponent(DetachmentRules);
    }
}

AActor* AActor::GetAttachParentActor() const
{
    // The parent is known only as a component, so its owner gives the actor.
    const USceneComponent* Parent = RootComponent != nullptr ? RootComponent->GetAttachParent() : nullptr;
    return Parent != nullptr ? Parent->GetOwner() : nullptr;
}

void AActor::SetOwner(AActor* NewOwner)
{
    // An owner chain never loops back to this actor.
    for (const AActor* Ancestor = NewOwner; Ancestor != nullptr; Ancestor = Ancestor->GetOwner())
    {
        // If B owns A, then B.SetOwner(A) walks from A to B, finds itself and leaves its owner
        // unchanged. An actor cannot own itself for the same reason, while a null owner skips the
        // loop and clears the link.
        if (Ancestor == this)
        {
            return;
        }
    }
    Owner = NewOwner;
}

AController* AActor::GetInstigatorController() const
{
    return Instigator != nullptr ? Instigator->GetController() : nullptr;
}

// Subclasses match too. With several matches the result is whichever the set yields first, so
// callers should not count on a particular one.
UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
    UActorComponent* Found = nullptr;
    if (ComponentClass.Get() != nullptr)
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (Component != nullptr && Component->IsA(ComponentClass.Get()))
            {
                Found = Component;
                break;
            }
        }
    }
    return Found;
}

// Returns null for a missing or abstract class. With bDeferredFinish the component comes back
// unregistered, and the caller must pass it to FinishAddComponent after setting it up.
UActorComponent* AActor::AddComponentByClass(TSubclassOf<UActorComponent> Class, bool bManualAttachment,
                                             const FTransform& RelativeTransform, bool bDeferredFinish)
{
    UClass* ComponentClass = Class.Get();
    if (ComponentClass == nullptr || ComponentClass->HasAnyClassFlags(CLASS_Abstract))
    {
        return nullptr;
    }
    UActorComponent* Component = NewObject<UActorComponent>(this, ComponentClass);
    if (!bDeferredFinish)
    {
        FinishAddComponent(Component, bManualAttachment, RelativeTransform);
    }
    return Component;
}

void AActor::FinishAddComponent(UActorComponent* Component, bool bManualAttachment, const FTransform& RelativeTransform)
{
    if (Component == nullptr)
    {
        return;
    }
    if (USceneComponent* SceneComponent = Cast<USceneComponent>(Component))
    {
        // The first scene component becomes the root, even when the caller asked to attach it by
        // hand, as there is nothing to attach it to.
        if (RootComponent == nullptr)
        {
            RootComponent = SceneComponent;
        }
        else if (!bManualAttachment && SceneComponent != RootComponent)
        {
            SceneComponent->SetupAttachment(RootComponent);
        }
        // Applied after the attachment and before registration, so the component registers at its
        // final place relative to the root.
        SceneComponent->SetRelativeTransform(RelativeTransform);
    }
    Component->RegisterComponent();
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Add(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
    // Clears the root as well, so it never points at a component the actor no longer owns.
    if (RootComponent == Component)
    {
        RootComponent = nullptr;
    }
}

// Sets owner and instigator before FinishSpawning, so initialisation and BeginPlay code can read
// them. Only a root that exists by now gets placed.
void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator)
{
    SetOwner(InOwner);
    Instigator = InInstigator;
    if (RootComponent != nullptr)
    {
        RootComponent->SetWorldTransform(SpawnTransform);
    }
}

void AActor::FinishSpawning(const FTransform& Transform)
{
    // Finishing happens once; a deferred actor destroyed before this point is not brought up at
    // all.
    if (bActorInitialized || bActorIsBeingDestroyed)
    {
        return;
    }
    // Placed again because, in a deferred spawn, the root may have been added or the transform
    // changed since PostSpawnInitialize.
    if (RootComponent != nullptr)
    {
        RootComponent->SetWorldTransform(Transform);
    }
    // Works on a separate list, as registering a component may change the owned set.
    TArray<UActorComponent*> Components;
    GetComponents(Components);
    for (UActorComponent* Component : Components)
    {
        Component->RegisterComponent();
    }
    // DispatchBeginPlay refuses the actor until this is set.
    bActorInitialized = true;
    PostInitializeComponents();
    const UWorld* World = GetWorld();
    // In a world that has not begun play, the actor waits for UWorld::BeginPlay.
    if (World != nullptr && World->HasBegunPlay())
    {
        DispatchBeginPlay();
    }
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || !bActorInitialized || bActorIsBeingDestroyed)
    {
        return;
    }
    // Registered before BeginPlay, so switching the tick on or off from there acts directly on the
    // registered state.
    PrimaryActorTick.RegisterTickFunction();
    // Set before BeginPlay, so a nested dispatch cannot start the actor twice.
    bActorHasBegunPlay = true;
    BeginPlay();
}

void AActor::RouteEndPlay(EEndPlayReason::Type EndPlayReason)
{
    // An actor that never began play gets no EndPlay, even when it is destroyed.
    if (!bActorHasBegunPlay)
    {
        return;
    }
    // The actor hears of the end before its components do, so its EndPlay can still use them while
    // they are in play.
    EndPlay(EndPlayReason);
    TArray<UActorComponent*> Components;
    GetComponents(Components);
    for (UActorComponent* Component : Components)
    {
        Component->RouteEndPlay(EndPlayReason);
    }
    PrimaryActorTick.UnRegisterTickFunction();
    // Clearing this makes the later call from Destroy do nothing.
    bActorHasBegunPlay = false;
}

bool AActor::CanTickNow() const
{
    return bActorHasBegunPlay && !bActorIsBeingDestroyed && PrimaryActorTick.IsTickFunctionEnabled() && IsValid(this);
}

// Components begin play from here, so an override must call this base method or they stay idle.
// Code it runs before that call sees components that have not begun.
void AActor::BeginPlay()
{
    TArray<UActorComponent*> Components;
    GetComponents(Components);
    for (UActorComponent* Component : Components)
    {
        Component->RouteBeginPlay();
    }
}

void AActor::EndPlay(const EEndPlayReason::Type)
{
}

void AActor::PostInitializeComponents()
{
}

void AActor::Destroyed()
{
}

void AActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(InThis, Collector);
    AActor* This = static_cast<AActor*>(InThis);
    // A component the collector clears (it was marked as garbage) leaves the set.
    TArray<UActorComponent*> Gone;
    for (UActorComponent* Component : This->OwnedComponents)
    {
        // Reported through a local copy, because the collector may null the pointer and changing a
        // set element in place would break its hashing.
        UActorComponent* Reference = Component;
        Collector.AddReferencedObject(Reference, InThis);
        if (Reference == nullptr)
        {
            Gone.Add(Component);
        }
    }
    // Removed after the loop, since the set must not change while it is being walked.
    for (UActorComponent* Component : Gone)
    {
        This->OwnedComponents.Remove(Component);
    }
}
