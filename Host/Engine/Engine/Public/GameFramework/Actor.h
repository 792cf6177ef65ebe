#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/ActorComponent.h"
#include "Actor.generated.h"

class APawn;
class AController;
class UGameInstance;
class UInputComponent;
class UNetConnection;
class USceneComponent;
class UWorld;
struct FHitResult;

// Something placed in a world. Its transform is its root component's; without a root component it sits at
// the origin and cannot be moved.
UCLASS()
class ENGINE_API AActor : public UObject
{
    GENERATED_BODY()

public:
    AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FActorTickFunction PrimaryActorTick;

    // Made by whoever gives the actor input (the game, for a player's character).
    UPROPERTY()
    TObjectPtr<UInputComponent> InputComponent;

    virtual UWorld* GetWorld() const override;
    UGameInstance* GetGameInstance() const;
    template <class T>
    T* GetGameInstance() const
    {
        return Cast<T>(GetGameInstance());
    }

    ENetMode GetNetMode() const;
    ENetRole GetLocalRole() const
    {
        return Role;
    }
    // Actors are their world's own unless the host says otherwise: no actor is replicated here.
    void SetRole(ENetRole InRole)
    {
        Role = InRole;
    }
    bool HasAuthority() const
    {
        return Role == ROLE_Authority;
    }
    virtual UNetConnection* GetNetConnection() const;

    // A Server function called in a client world runs, a host tick later, on the server world's actor paired
    // with this one (UNetDriver::PairReplicatedObjects). Every other net function, and a Server function in a
    // standalone or server world, runs where it is called. Owning connections are not checked.
    virtual int32 GetFunctionCallspace(UFunction* Function) override;
    // Sends the call over the world's server connection (UNetDriver::ProcessRemoteFunction).
    virtual bool CallRemoteFunction(UFunction* Function, void* const* Arguments) override;

    // Ends play, destroys the components and marks the actor as garbage; the world forgets it.
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    bool IsActorBeingDestroyed() const
    {
        return bActorIsBeingDestroyed;
    }
    bool HasActorBegunPlay() const
    {
        return bActorHasBegunPlay;
    }

    virtual void Tick(float DeltaSeconds);
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const;

    USceneComponent* GetRootComponent() const
    {
        return RootComponent;
    }
    bool SetRootComponent(USceneComponent* NewRootComponent);

    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;

    // There is no collision: a sweep never hits and the hit result comes back reset.
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(FVector NewScale3D);

    // Stored only: nothing is drawn here.
    virtual void SetActorHiddenInGame(bool bNewHidden)
    {
        bHidden = bNewHidden;
    }
    bool IsHidden() const
    {
        return bHidden;
    }

    // Attaches the root components.
    bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
                       FName SocketName = NAME_None);
    void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
    AActor* GetAttachParentActor() const;

    AActor* GetOwner() const
    {
        return Owner;
    }
    template <class T>
    T* GetOwner() const
    {
        return Cast<T>(Owner);
    }
    virtual void SetOwner(AActor* NewOwner);

    APawn* GetInstigator() const
    {
        return Instigator;
    }
    template <class T>
    T* GetInstigator() const
    {
        return Cast<T>(Instigator);
    }
    void SetInstigator(APawn* InInstigator)
    {
        Instigator = InInstigator;
    }
    AController* GetInstigatorController() const;

    // In the order they joined the actor.
    const TSet<UActorComponent*>& GetComponents() const
    {
        return OwnedComponents;
    }
    // There are no child actors; the flag is the engine's.
    template <class T, class AllocatorType>
    void GetComponents(TArray<T*, AllocatorType>& OutComponents, bool /*bIncludeFromChildActors*/ = false) const
    {
        OutComponents.Reset();
        ForEachComponentOfClass(T::StaticClass(), [&OutComponents](UActorComponent* Component) {
            OutComponents.Add(static_cast<T*>(Component));
        });
    }
    template <class AllocatorType>
    void GetComponents(TSubclassOf<UActorComponent> ComponentClass,
                       TArray<UActorComponent*, AllocatorType>& OutComponents,
                       bool /*bIncludeFromChildActors*/ = false) const
    {
        OutComponents.Reset();
        ForEachComponentOfClass(ComponentClass.Get(),
                                [&OutComponents](UActorComponent* Component) { OutComponents.Add(Component); });
    }

    UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
    template <class T>
    T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
    {
        return FindComponentByClass(ComponentClass);
    }
    template <class T>
    T* GetComponentByClass() const
    {
        return FindComponentByClass<T>();
    }

    // Creates, registers and (for a scene component without bManualAttachment) attaches a component to the
    // root, or makes it the root when there is none. With bDeferredFinish the caller ends with FinishAddComponent.
    UActorComponent* AddComponentByClass(TSubclassOf<UActorComponent> Class, bool bManualAttachment,
                                         const FTransform& RelativeTransform, bool bDeferredFinish);
    void FinishAddComponent(UActorComponent* Component, bool bManualAttachment, const FTransform& RelativeTransform);

    // Host API: membership is kept by the components themselves.
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

    // Host API, used by the world: spawning and play.
    void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator);
    void FinishSpawning(const FTransform& Transform);
    void DispatchBeginPlay();
    void RouteEndPlay(EEndPlayReason::Type EndPlayReason);
    bool CanTickNow() const;

    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    // After the spawn registered the components, before begin-play.
    virtual void PostInitializeComponents();
    virtual void Destroyed();

    UPROPERTY()
    TObjectPtr<USceneComponent> RootComponent;

private:
    template <class FunctionType>
    void ForEachComponentOfClass(const UClass* ComponentClass, FunctionType&& Function) const
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (Component != nullptr && (ComponentClass == nullptr || Component->IsA(ComponentClass)))
            {
                Function(Component);
            }
        }
    }

    UPROPERTY()
    TObjectPtr<AActor> Owner;

    UPROPERTY()
    TObjectPtr<APawn> Instigator;

    // Reported to the garbage collector by AddReferencedObjects.
    TSet<UActorComponent*> OwnedComponents;
    ENetRole Role = ROLE_Authority;
    bool bActorHasBegunPlay = false;
    bool bHidden = false;
    bool bActorIsBeingDestroyed = false;
    bool bActorInitialized = false;
};
