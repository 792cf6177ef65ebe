/*
 * Holds the common behaviour of holograms: spawning from a recipe, placement, cost, and the
 * message that carries a hologram's state to another machine. Both spawn functions defer the
 * spawn, so the recipe and instigator are set before the actor finishes spawning. Children are
 * attached to their parent and kept both in a list, which sets their order in the message, and in
 * a map by name, through which a reader finds them again. Subclasses override the placement steps,
 * and several share SnapOntoHitBuilding.
 */
#include "Hologram/KSHologram.h"

#include "Buildables/KSBuildable.h"
#include "Components/SceneComponent.h"
#include "Construction/KSConstructDisqualifier.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Patching/PatchPoint.h"
#include "Serialization/Archive.h"

namespace
{
    // Carries the location and rotation as seven numbers, in the same order for reading and
    // writing. The scale is not sent, so a reader keeps the scale its transform already had.
    void SerializeTransform(FArchive& Ar, FTransform& Transform)
    {
        FVector Location = Transform.GetLocation();
        FQuat Rotation = Transform.GetRotation();
        Ar << Location.X << Location.Y << Location.Z << Rotation.X << Rotation.Y << Rotation.Z << Rotation.W;
        if (Ar.IsLoading())
        {
            Transform = FTransform(Rotation, Location, Transform.GetScale3D());
        }
    }
}

AKSHologram::AKSHologram(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    // An actor has no position without a root component, and children and meshes attach to this
    // one.
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void AKSHologram::GetSupportedBuildModes(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const
{
    PATCH_POINT(AKSHologram, GetSupportedBuildModes, OutBuildModes);
}

bool AKSHologram::IsValidHitResult(const FHitResult& HitResult) const
{
    PATCH_POINT(AKSHologram, IsValidHitResult, HitResult);
}

// Moves the hologram to the hit point and leaves its rotation alone.
void AKSHologram::SetHologramLocationAndRotation(const FHitResult& HitResult)
{
    SetActorLocation(HitResult.Location);
}

// The base hologram snaps to nothing, so the caller goes on to free placement.
bool AKSHologram::TrySnapToActor(const FHitResult& HitResult)
{
    (void)HitResult;
    return false;
}

bool AKSHologram::CanConstruct() const
{
    PATCH_POINT(AKSHologram, CanConstruct);
}

TArray<FItemAmount> AKSHologram::GetCost() const
{
    const UKSRecipe* const Defaults = Recipe ? Recipe.GetDefaultObject() : nullptr;
    // Without a recipe the cost is empty. Only this hologram's own recipe counts, not those of its
    // children.
    return Defaults != nullptr ? Defaults->Ingredients : TArray<FItemAmount>();
}

AKSHologram* AKSHologram::SpawnHologramFromRecipe(TSubclassOf<UKSRecipe> InRecipe, AActor* HologramOwner,
                                                  const FVector& SpawnLocation, APawn* HologramInstigator,
                                                  TFunction<void(AKSHologram*)> PreSpawn)
{
    const UKSRecipe* const Defaults = InRecipe.GetDefaultObject();
    // The owner supplies the world, so a null owner means that no hologram is spawned.
    UWorld* const World = HologramOwner != nullptr ? HologramOwner->GetWorld() : nullptr;
    if (Defaults == nullptr || Defaults->HologramClass == nullptr || World == nullptr)
    {
        return nullptr;
    }
    const FTransform Transform(SpawnLocation);
    // The spawn is deferred so that the recipe, the instigator and the changes made by PreSpawn
    // are in place before FinishSpawning runs construction and BeginPlay.
    AKSHologram* const Hologram = World->SpawnActorDeferred<AKSHologram>(Defaults->HologramClass, Transform,
                                                                        HologramOwner, HologramInstigator);
    if (Hologram == nullptr)
    {
        return nullptr;
    }
    Hologram->SetRecipe(InRecipe);
    Hologram->SetConstructionInstigator(HologramInstigator);
    if (PreSpawn)
    {
        PreSpawn(Hologram);
    }
    Hologram->FinishSpawning(Transform);
    return Hologram;
}

AKSHologram* AKSHologram::SpawnChildHologramFromRecipe(AKSHologram* Parent, FName HologramName,
                                                       TSubclassOf<UKSRecipe> InRecipe, AActor* HologramOwner,
                                                       const FVector& SpawnLocation,
                                                       TFunction<void(AKSHologram*)> PreSpawn)
{
    // Names are unique within a parent because the map finds children by them; a second child of
    // the same name is refused and nothing is spawned.
    if (Parent == nullptr || Parent->ChildHologramMap.Contains(HologramName))
    {
        return nullptr;
    }
    const UKSRecipe* const Defaults = InRecipe.GetDefaultObject();
    UWorld* const World = Parent->GetWorld();
    if (Defaults == nullptr || Defaults->HologramClass == nullptr || World == nullptr)
    {
        return nullptr;
    }
    FActorSpawnParameters Parameters;
    // The actor's name must equal its key in ChildHologramMap, as SerializeConstructMessage writes
    // the actor's name and looks it up in the map when reading.
    Parameters.Name = HologramName;
    Parameters.Owner = HologramOwner;
    Parameters.Instigator = Parent->GetConstructionInstigator();
    Parameters.bDeferConstruction = true;
    const FTransform Transform(SpawnLocation);
    AKSHologram* const Child = Cast<AKSHologram>(World->SpawnActor(Defaults->HologramClass, &Transform, Parameters));
    if (Child == nullptr)
    {
        return nullptr;
    }
    Child->SetRecipe(InRecipe);
    Child->SetConstructionInstigator(Parent->GetConstructionInstigator());
    if (PreSpawn)
    {
        PreSpawn(Child);
    }
    Child->FinishSpawning(Transform);
    // The child keeps the world position it was spawned at and follows its parent from here on.
    Child->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
    Parent->Children.Add(Child);
    Parent->ChildHologramMap.Add(HologramName, Child);
    return Child;
}

void AKSHologram::AddConstructDisqualifier(TSubclassOf<UKSConstructDisqualifier> Disqualifier)
{
    if (Disqualifier != nullptr)
    {
        // A class is listed once however often it is added.
        ConstructDisqualifiers.AddUnique(Disqualifier);
    }
}

// Reads or writes the message with the same code, so the order of the fields is the format: the
// ID, the root's transform, the instigator, the number of children, then a name and a transform
// for each. Both sides must change together.
void AKSHologram::SerializeConstructMessage(FArchive& Ar, FNetConstructionID ConstructionID)
{
    Ar << ConstructionID;
    FTransform Transform = GetActorTransform();
    SerializeTransform(Ar, Transform);
    UObject* Instigator = ConstructionInstigator;
    Ar << Instigator;
    // The children follow their parent, so the parent moves first.
    if (Ar.IsLoading() && !Ar.IsError())
    {
        LastConstructionID = ConstructionID;
        // Suppose the parent stands at X 0 with a child at 100, and the message puts them at 500
        // and 600. Moving the parent last would carry the child from 600 on to 1100.
        SetActorTransform(Transform);
        ConstructionInstigator = Cast<APawn>(Instigator);
    }
    int32 NumChildren = Children.Num();
    // When reading, this replaces the local count with the sender's, so the loop follows the
    // message and stops at the first archive error.
    Ar << NumChildren;
    for (int32 Index = 0; Index < NumChildren && !Ar.IsError(); ++Index)
    {
        // Children is indexed only when saving, where the count is its own. A null child is still
        // written, with an empty name and an identity transform, so that the entries match the
        // count.
        AKSHologram* Child = Ar.IsSaving() ? Children[Index].Get() : nullptr;
        FName Name = Child != nullptr ? Child->GetFName() : FName();
        FTransform ChildTransform = Child != nullptr ? Child->GetActorTransform() : FTransform::Identity;
        Ar << Name;
        SerializeTransform(Ar, ChildTransform);
        // An entry whose name is unknown here has already been read in full, so it is dropped
        // without shifting the entries after it.
        const TObjectPtr<AKSHologram>* const Named = Ar.IsLoading() ? ChildHologramMap.Find(Name) : nullptr;
        if (Named != nullptr && *Named != nullptr && !Ar.IsError())
        {
            (*Named)->SetActorTransform(ChildTransform);
        }
    }
}

bool AKSHologram::SnapOntoHitBuilding(const FHitResult& HitResult)
{
    AKSBuildable* const Building = Cast<AKSBuildable>(HitResult.GetActor());
    // Stored before the null check, so that a hit on something else also clears the building of an
    // earlier snap.
    SnappedBuilding = Building;
    if (Building == nullptr)
    {
        return false;
    }
    // The position comes from the hit and only the rotation from the building, which lines the two
    // up.
    SetActorLocationAndRotation(HitResult.Location, Building->GetActorRotation());
    return true;
}

void AKSHologram::GetSupportedBuildModes_Game(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const
{
    // Appends, so modes already in the caller's array stay.
    OutBuildModes.Append(DefaultBuildModes);
}

bool AKSHologram::IsValidHitResult_Game(const FHitResult& HitResult) const
{
    return HitResult.bBlockingHit;
}

bool AKSHologram::CanConstruct_Game() const
{
    // Any state but Invalid allows building.
    return PlacementMaterialState != EKSHologramMaterialState::Invalid;
}
