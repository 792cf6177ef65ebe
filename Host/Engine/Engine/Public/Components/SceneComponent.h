#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "SceneComponent.generated.h"

struct FHitResult;

// A component with a transform relative to the component it is attached to (or to the world when it is
// attached to none). The world transform is worked out from the chain of parents whenever it is read, so it
// always follows a moved parent.
UCLASS()
class ENGINE_API USceneComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    // Hangs the component under the parent with its relative transform as it is: the form for constructors.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    // False for a null parent, this component or one of its own descendants.
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                           FName SocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);

    USceneComponent* GetAttachParent() const
    {
        return AttachParent;
    }
    FName GetAttachSocketName() const
    {
        return AttachSocketName;
    }
    const TArray<TObjectPtr<USceneComponent>>& GetAttachChildren() const
    {
        return AttachChildren;
    }
    int32 GetNumChildrenComponents() const
    {
        return AttachChildren.Num();
    }
    USceneComponent* GetChildComponent(int32 ChildIndex) const;
    // Somewhere up the chain of parents.
    bool IsAttachedTo(const USceneComponent* Component) const;
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;

    FVector GetRelativeLocation() const
    {
        return RelativeLocation;
    }
    FRotator GetRelativeRotation() const
    {
        return RelativeRotation;
    }
    FVector GetRelativeScale3D() const
    {
        return RelativeScale3D;
    }
    FTransform GetRelativeTransform() const;

    // There is no collision: a sweep never hits and the hit result comes back reset.
    void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(FVector NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

    void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(FVector NewScale);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

    FTransform GetComponentTransform() const;
    const FTransform GetComponentToWorld() const
    {
        return GetComponentTransform();
    }
    FVector GetComponentLocation() const;
    FRotator GetComponentRotation() const;
    FQuat GetComponentQuat() const;
    FVector GetComponentScale() const;
    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;

    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    bool IsVisible() const
    {
        return bVisible;
    }
    // Kept apart from visibility, as the engine does: hidden in game does not change IsVisible.
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool bHiddenInGame = false;

    // Stored only: nothing here simulates physics or lighting.
    void SetMobility(EComponentMobility::Type NewMobility)
    {
        Mobility = NewMobility;
    }
    EComponentMobility::Type GetMobility() const
    {
        return Mobility;
    }
    EComponentMobility::Type Mobility = EComponentMobility::Movable;

    virtual void DestroyComponent(bool bPromoteChildren = false) override;

private:
    void SetRelativeParts(const FVector& NewLocation, const FRotator& NewRotation, const FVector& NewScale);
    FTransform GetParentTransform() const;

    UPROPERTY()
    TObjectPtr<USceneComponent> AttachParent;

    UPROPERTY()
    FName AttachSocketName;

    UPROPERTY()
    TArray<TObjectPtr<USceneComponent>> AttachChildren;

    UPROPERTY()
    FVector RelativeLocation = FVector::ZeroVector;

    UPROPERTY()
    FRotator RelativeRotation = FRotator::ZeroRotator;

    UPROPERTY()
    FVector RelativeScale3D = FVector::OneVector;

    bool bVisible = true;
};
