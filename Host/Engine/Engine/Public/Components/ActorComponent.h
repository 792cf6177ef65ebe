#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

// A part of an actor. A component made with the actor as its outer (CreateDefaultSubobject in the actor's
// constructor, or NewObject<T>(Actor)) belongs to that actor at once; it takes part in play once registered:
// components made in the constructor are registered when the actor spawns, others by RegisterComponent.
// A registered component begins play with its actor, or at registration when the actor already plays.
UCLASS(Abstract)
class ENGINE_API UActorComponent : public UObject
{
    GENERATED_BODY()

public:
    UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FActorComponentTickFunction PrimaryComponentTick;

    virtual void PostInitProperties() override;
    virtual UWorld* GetWorld() const override;

    AActor* GetOwner() const
    {
        return OwnerPrivate;
    }

    template <class T>
    T* GetOwner() const
    {
        return Cast<T>(GetOwner());
    }

    void RegisterComponent();
    void UnregisterComponent();
    // Ends play, unregisters, leaves the owner and is marked as garbage.
    virtual void DestroyComponent(bool bPromoteChildren = false);
    bool IsRegistered() const
    {
        return bRegistered;
    }
    bool IsBeingDestroyed() const
    {
        return bIsBeingDestroyed;
    }
    bool HasBegunPlay() const
    {
        return bHasBegunPlay;
    }

    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);

    // Only a component that can ever tick is switched.
    virtual void SetComponentTickEnabled(bool bEnabled);
    virtual bool IsComponentTickEnabled() const;

    // Activation switches the tick with it.
    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    bool IsActive() const
    {
        return bIsActive;
    }
    // Activated when registered.
    bool bAutoActivate = false;

    ENetMode GetNetMode() const;

    // Host API, used by the owner and the world.
    void RouteBeginPlay();
    void RouteEndPlay(EEndPlayReason::Type EndPlayReason);
    bool CanTickNow() const;

protected:
    virtual void OnRegister();
    virtual void OnUnregister();

private:
    AActor* OwnerPrivate = nullptr;
    bool bRegistered = false;
    bool bHasBegunPlay = false;
    bool bIsBeingDestroyed = false;
    bool bIsActive = false;
};
