/*
 * Places components in a tree and converts between relative and world transforms. Each component
 * stores its location, rotation and scale relative to its parent; world values are not cached but
 * computed by walking up the AttachParent chain, so a moved parent is seen by its descendants at
 * once. World setters convert their input into the parent's space before storing it. Attachment is
 * a two-way link, AttachParent on the child and AttachChildren on the parent, and SetupAttachment
 * changes both sides together. The setters do not sweep: they move straight to the target and
 * clear any hit result passed in.
 */
#include "Components/SceneComponent.h"

#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"

namespace
{
    // Gives the caller a default hit result, so values left from an earlier sweep are not taken
    // for a new hit.
    void ResetSweepResult(FHitResult* OutSweepHitResult)
    {
        if (OutSweepHitResult != nullptr)
        {
            *OutSweepHitResult = FHitResult();
        }
    }

    // Chooses a location or scale by the attachment rule. Kept is the current relative value,
    // FromWorld the value that preserves the world placement, and Snapped the neutral value for
    // that part, zero for location and one for scale.
    FVector PickByRule(EAttachmentRule Rule, const FVector& Kept, const FVector& FromWorld, const FVector& Snapped)
    {
        switch (Rule)
        {
        case EAttachmentRule::KeepRelative:
            return Kept;
        case EAttachmentRule::KeepWorld:
            return FromWorld;
        case EAttachmentRule::SnapToTarget:
            break;
        }
        return Snapped;
    }
}

// Links this component under InParent, or detaches it when InParent is null. The relative values
// are left alone, so the world placement usually changes; AttachToComponent and
// DetachFromComponent adjust them on top of this.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // A component must not end up below itself. GetComponentTransform and IsAttachedTo follow the
    // parent chain to its end, and a loop would keep them from finishing.
    if (InParent == this || (InParent != nullptr && InParent->IsAttachedTo(this)))
    {
        return;
    }
    if (AttachParent != nullptr)
    {
        // The old parent has to let go first, or the component would be listed under two parents.
        AttachParent->AttachChildren.Remove(this);
    }
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    if (InParent != nullptr)
    {
        InParent->AttachChildren.AddUnique(this);
    }
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                                        FName SocketName)
{
    // The same test as in SetupAttachment, repeated here because that one returns nothing and this
    // method must report failure before changing any value.
    if (Parent == nullptr || Parent == this || Parent->IsAttachedTo(this))
    {
        return false;
    }
    // Read while the old parent is still linked, since the world transform depends on it.
    const FTransform World = GetComponentTransform();
    // The relative transform that keeps the component in place under the new parent. With
    // unrotated, unscaled parents, a component at world X 100 joining a parent at X 30 gets a
    // relative X of 70.
    const FTransform RelativeToParent = World.GetRelativeTransform(Parent->GetComponentTransform());

    const FVector NewLocation = PickByRule(AttachmentRules.LocationRule, RelativeLocation,
                                           RelativeToParent.GetLocation(), FVector::ZeroVector);
    // PickByRule works on vectors, so the same three-way choice is spelled out for the rotator,
    // with KeepRelative as the starting value.
    FRotator NewRotation = RelativeRotation;
    if (AttachmentRules.RotationRule == EAttachmentRule::KeepWorld)
    {
        NewRotation = RelativeToParent.Rotator();
    }
    else if (AttachmentRules.RotationRule == EAttachmentRule::SnapToTarget)
    {
        NewRotation = FRotator::ZeroRotator;
    }
    const FVector NewScale = PickByRule(AttachmentRules.ScaleRule, RelativeScale3D, RelativeToParent.GetScale3D(),
                                        FVector::OneVector);

    SetupAttachment(Parent, SocketName);
    SetRelativeParts(NewLocation, NewRotation, NewScale);
    return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
    if (AttachParent == nullptr)
    {
        return;
    }
    // Taken before the link is cut. Afterwards GetComponentTransform would return just the
    // relative values, and the parent's share would be lost.
    const FTransform World = GetComponentTransform();
    SetupAttachment(nullptr);
    // A part that does not keep its world value keeps its relative number, which now counts as a
    // world value because there is no parent. A relative X of 70 under a parent at X 30 becomes
    // 100 with KeepWorld and stays 70 otherwise.
    const FVector NewLocation =
        DetachmentRules.LocationRule == EDetachmentRule::KeepWorld ? World.GetLocation() : RelativeLocation;
    const FRotator NewRotation =
        DetachmentRules.RotationRule == EDetachmentRule::KeepWorld ? World.Rotator() : RelativeRotation;
    const FVector NewScale =
        DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld ? World.GetScale3D() : RelativeScale3D;
    SetRelativeParts(NewLocation, NewRotation, NewScale);
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
    return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex].Get() : nullptr;
}

// Fills Children afresh, dropping what it held. With descendants included, the order is depth
// first: each child is followed by its own subtree before the next sibling.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
    Children.Reset();
    for (USceneComponent* Child : AttachChildren)
    {
        if (Child == nullptr)
        {
            continue;
        }
        Children.Add(Child);
        if (bIncludeAllDescendants)
        {
            // The recursive call resets the array it is given, so passing Children itself would
            // erase what has been collected so far.
            TArray<USceneComponent*> Descendants;
            Child->GetChildrenComponents(true, Descendants);
            Children.Append(Descendants);
        }
    }
}

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    RelativeLocation = NewLocation;
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool, FHitResult* OutSweepHitResult,
                                          ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    RelativeRotation = NewRotation.Rotator();
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool,
                                                     FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
    RelativeScale3D = NewScale3D;
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool, FHitResult* OutSweepHitResult,
                                           ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    SetRelativeParts(NewTransform.GetLocation(), NewTransform.Rotator(), NewTransform.GetScale3D());
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    // Undoes the parent's translation, rotation and scale. Under an unrotated parent at X 100 with
    // scale 2, world X 300 is stored as (300 - 100) / 2 = 100.
    RelativeLocation = AttachParent != nullptr ? GetParentTransform().InverseTransformPosition(NewLocation)
                                               : NewLocation;
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    // A quaternion product applies its right side first, so world rotation is parent times
    // relative, and the parent's inverse goes on the left to solve for relative. With yaw alone, a
    // parent at 30 degrees and a target of 90 give 60.
    const FQuat Relative =
        AttachParent != nullptr ? GetParentTransform().GetRotation().Inverse() * NewRotation : NewRotation;
    RelativeRotation = Relative.Rotator();
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool,
                                                  FHitResult* OutSweepHitResult, ETeleportType)
{
    // Neither call reads what the other writes, so their order is free. The hit result needs
    // clearing just once and goes to the first.
    SetWorldLocation(NewLocation, false, OutSweepHitResult);
    SetWorldRotation(NewRotation);
}

// Divides the parent's world scale out per axis: a wanted scale of 6 under a parent scale of 2 is
// stored as 3.
void USceneComponent::SetWorldScale3D(FVector NewScale)
{
    if (AttachParent == nullptr)
    {
        RelativeScale3D = NewScale;
        return;
    }
    const FVector ParentScale = GetParentTransform().GetScale3D();
    // A parent axis scaled to zero can't be undone by any relative scale, so 0 is stored instead
    // of an infinity or NaN.
    auto Divide = [](double Value, double By) { return By != 0.0 ? Value / By : 0.0; };
    RelativeScale3D = FVector(Divide(NewScale.X, ParentScale.X), Divide(NewScale.Y, ParentScale.Y),
                              Divide(NewScale.Z, ParentScale.Z));
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool, FHitResult* OutSweepHitResult,
                                        ETeleportType)
{
    ResetSweepResult(OutSweepHitResult);
    // Solves GetComponentTransform's product for the relative part, so reading the world transform
    // back gives the input, up to rounding and the limits of combining rotation with uneven scale.
    const FTransform Relative =
        AttachParent != nullptr ? NewTransform.GetRelativeTransform(GetParentTransform()) : NewTransform;
    SetRelativeParts(Relative.GetLocation(), Relative.Rotator(), Relative.GetScale3D());
}

FTransform USceneComponent::GetComponentTransform() const
{
    // The engine's product applies the left transform first, so the relative one goes before the parent's.
    return AttachParent != nullptr ? GetRelativeTransform() * GetParentTransform() : GetRelativeTransform();
}

FVector USceneComponent::GetComponentLocation() const
{
    return GetComponentTransform().GetLocation();
}

FRotator USceneComponent::GetComponentRotation() const
{
    return GetComponentTransform().Rotator();
}

FQuat USceneComponent::GetComponentQuat() const
{
    return GetComponentTransform().GetRotation();
}

FVector USceneComponent::GetComponentScale() const
{
    return GetComponentTransform().GetScale3D();
}

FVector USceneComponent::GetForwardVector() const
{
    return GetComponentQuat().GetForwardVector();
}

FVector USceneComponent::GetRightVector() const
{
    return GetComponentQuat().GetRightVector();
}

FVector USceneComponent::GetUpVector() const
{
    return GetComponentQuat().GetUpVector();
}

// Propagating overwrites the flag on the whole subtree, so a child's own earlier setting is not
// restored when the parent is switched back.
void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child != nullptr)
            {
                Child->SetVisibility(bNewVisibility, true);
            }
        }
    }
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            if (Child != nullptr)
            {
                Child->SetHiddenInGame(bNewHidden, true);
            }
        }
    }
}

void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
    // Children stay where they are in the world, now under this component's parent.
    USceneComponent* NewParent = AttachParent;
    // Loops over a copy, because detaching a child removes it from AttachChildren.
    for (USceneComponent* Child : TArray<TObjectPtr<USceneComponent>>(AttachChildren))
    {
        if (Child == nullptr)
        {
            continue;
        }
        // Leaves the child as a root at its world placement, which is already the final state when
        // there is no parent to hand it to.
        Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        if (NewParent != nullptr)
        {
            Child->AttachToComponent(NewParent, FAttachmentTransformRules::KeepWorldTransform);
        }
    }
    // Takes this component out of its parent's child list before the base class destroys it.
    SetupAttachment(nullptr);
    Super::DestroyComponent(bPromoteChildren);
}

// Walks upwards from the parent, so a component does not count as attached to itself; callers that
// must rule that out compare with this separately. A null argument gives false.
bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
    for (const USceneComponent* Current = AttachParent; Current != nullptr; Current = Current->AttachParent)
    {
        if (Current == Component)
        {
            return true;
        }
    }
    return false;
}

void USceneComponent::SetRelativeParts(const FVector& NewLocation, const FRotator& NewRotation, const FVector& NewScale)
{
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    RelativeScale3D = NewScale;
}

FTransform USceneComponent::GetParentTransform() const
{
    return AttachParent != nullptr ? AttachParent->GetComponentTransform() : FTransform::Identity;
}
