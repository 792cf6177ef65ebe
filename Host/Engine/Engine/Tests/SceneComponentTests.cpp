/*
 * Checks how scene components keep a relative transform and derive their world transform through
 * the parent, and how instanced and static mesh components build on that. Most transform tests
 * share one moved, turned and scaled parent, so that an offset, a rotation or a scale left out of
 * a conversion gives a visibly different result. Products of transforms apply the left one first,
 * so a child's world transform is its relative transform times the parent's.
 */
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"
#include "Materials/Material.h"

#include <gtest/gtest.h>

namespace
{
    // A parent moved, turned a quarter to the right and doubled in size.
    const FTransform ParentWorld(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(2.0));

    ::testing::AssertionResult TransformsEqual(const FTransform& A, const FTransform& B)
    {
        // The tolerance absorbs rounding from composed rotations; on failure both transforms are
        // printed, which a plain boolean check would not do.
        if (A.Equals(B, 1e-6))
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << TCHAR_TO_UTF8(*A.ToString()) << " vs " << TCHAR_TO_UTF8(*B.ToString());
    }

    // One actor with two components that start out unattached; each test attaches them with the
    // rule it needs.
    struct FSceneFixture
    {
        // Members are initialised in this order, and each needs an earlier one: the actor needs
        // the session's world, and the components need the actor as their outer.
        FEngineTestSession Session;
        AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
        UEventComponent* Parent = NewObject<UEventComponent>(Actor, UEventComponent::StaticClass(), TEXT("Parent"));
        UEventComponent* Child = NewObject<UEventComponent>(Actor, UEventComponent::StaticClass(), TEXT("Moving"));

        FSceneFixture()
        {
            Parent->SetWorldTransform(ParentWorld);
        }
    };
}

TEST(Host_Component, AttachmentRulesDecideWhatIsKept)
{
    // Differs from the parent in rotation, location and scale, so that each attachment rule leads
    // to a different world transform.
    const FTransform ChildWorld(FRotator(0.0, 30.0, 0.0), FVector(100.0, 100.0, 10.0), FVector(3.0));
    struct FAttachCase
    {
        const char* Name;
        const FAttachmentTransformRules& Rules;
        FTransform ExpectedWorld;
    };
    // For keep relative, the child's (100, 100, 10) is doubled to (200, 200, 20), turned a quarter
    // to (-200, 200, 20) and moved to (-100, 200, 20); its yaw becomes 30 + 90 = 120 and its scale
    // 3 * 2 = 6.
    const FAttachCase Cases[] = {
        {"keep relative: the old world transform becomes the relative one",
         FAttachmentTransformRules::KeepRelativeTransform, ChildWorld * ParentWorld},
        {"keep world: stays where it is", FAttachmentTransformRules::KeepWorldTransform, ChildWorld},
        {"snap including scale: takes the parent's", FAttachmentTransformRules::SnapToTargetIncludingScale,
         ParentWorld},
        {"snap without scale: the parent's place, its own size",
         FAttachmentTransformRules::SnapToTargetNotIncludingScale,
         FTransform(ParentWorld.GetRotation(), ParentWorld.GetLocation(), FVector(3.0))},
    };
    for (const FAttachCase& Case : Cases)
    {
        // A new scene for each case, since an attachment left from the previous one would change
        // what the next rule starts from.
        FSceneFixture Scene;
        Scene.Child->SetWorldTransform(ChildWorld);
        ASSERT_TRUE(Scene.Child->AttachToComponent(Scene.Parent, Case.Rules));
        EXPECT_EQ(Scene.Child->GetAttachParent(), Scene.Parent) << Case.Name;
        EXPECT_TRUE(Scene.Parent->GetAttachChildren().Contains(Scene.Child)) << Case.Name;
        EXPECT_TRUE(TransformsEqual(Scene.Child->GetComponentTransform(), Case.ExpectedWorld)) << Case.Name;
    }
}

TEST(Host_Component, AttachmentNeverMakesALoop)
{
    FSceneFixture Scene;
    ASSERT_TRUE(Scene.Child->AttachToComponent(Scene.Parent, FAttachmentTransformRules::KeepWorldTransform));
    // The child already hangs below the parent, so this would close a loop; attaching to itself or
    // to null is refused as well.
    EXPECT_FALSE(Scene.Parent->AttachToComponent(Scene.Child, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Scene.Parent->AttachToComponent(Scene.Parent, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Scene.Parent->AttachToComponent(nullptr, FAttachmentTransformRules::KeepWorldTransform));
    // The refused calls must also leave the existing attachment as it was.
    EXPECT_TRUE(Scene.Child->IsAttachedTo(Scene.Parent));
    EXPECT_FALSE(Scene.Parent->IsAttachedTo(Scene.Child));
}

TEST(Host_Component, WorldAndRelativeTransformsConvertThroughTheParent)
{
    FSceneFixture Scene;
    ASSERT_TRUE(Scene.Child->AttachToComponent(Scene.Parent, FAttachmentTransformRules::KeepRelativeTransform));

    Scene.Child->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
    // Forward of the parent is world +Y, and its scale doubles the offset.
    EXPECT_TRUE(Scene.Child->GetComponentLocation().Equals(FVector(100.0, 20.0, 0.0)));
    EXPECT_TRUE(Scene.Child->GetForwardVector().Equals(FVector(0.0, 1.0, 0.0)));

    // World to relative undoes the parent: (100, 0, 40) less the parent's (100, 0, 0) is (0, 0,
    // 40), and halving that for its scale gives (0, 0, 20).
    Scene.Child->SetWorldLocation(FVector(100.0, 0.0, 40.0));
    EXPECT_TRUE(Scene.Child->GetRelativeLocation().Equals(FVector(0.0, 0.0, 20.0)));
    // 180 less the parent's yaw of 90 leaves 90.
    Scene.Child->SetWorldRotation(FRotator(0.0, 180.0, 0.0));
    EXPECT_TRUE(Scene.Child->GetRelativeRotation().Equals(FRotator(0.0, 90.0, 0.0)));
    // A world scale of 4 over the parent's 2 leaves 2.
    Scene.Child->SetWorldScale3D(FVector(4.0));
    EXPECT_TRUE(Scene.Child->GetRelativeScale3D().Equals(FVector(2.0)));

    // An uneven scale can make the round trip here because the parent's own scale is the same on
    // all axes; an uneven parent scale combined with rotation would need shear, which this
    // transform type cannot hold.
    const FTransform Wanted(FRotator(10.0, 20.0, 30.0), FVector(-5.0, 7.0, 9.0), FVector(1.0, 2.0, 3.0));
    Scene.Child->SetWorldTransform(Wanted);
    EXPECT_TRUE(TransformsEqual(Scene.Child->GetComponentTransform(), Wanted));

    // Moving the parent carries the child along.
    const FTransform Before = Scene.Child->GetRelativeTransform();
    Scene.Parent->SetWorldLocation(FVector(0.0, 0.0, 1000.0));
    // The relative transform is what stays fixed when the parent moves, and the world transform is
    // worked out again from it.
    EXPECT_TRUE(TransformsEqual(Scene.Child->GetRelativeTransform(), Before));
    EXPECT_TRUE(TransformsEqual(Scene.Child->GetComponentTransform(), Before * Scene.Parent->GetComponentTransform()));
}

TEST(Host_Component, DetachingKeepsTheWorldOrTheRelativeTransform)
{
    for (const bool bKeepWorld : {true, false})
    {
        FSceneFixture Scene;
        Scene.Child->AttachToComponent(Scene.Parent, FAttachmentTransformRules::KeepRelativeTransform);
        Scene.Child->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
        // Both are read before detaching and differ clearly: the world location is (100, 20, 0) at
        // scale 2, the relative one (10, 0, 0) at scale 1. Without a parent, the one that was kept
        // becomes the world transform.
        const FTransform World = Scene.Child->GetComponentTransform();
        const FTransform Relative = Scene.Child->GetRelativeTransform();
        Scene.Child->DetachFromComponent(bKeepWorld ? FDetachmentTransformRules::KeepWorldTransform
                                                    : FDetachmentTransformRules::KeepRelativeTransform);
        EXPECT_EQ(Scene.Child->GetAttachParent(), nullptr);
        EXPECT_FALSE(Scene.Parent->GetAttachChildren().Contains(Scene.Child));
        EXPECT_TRUE(TransformsEqual(Scene.Child->GetComponentTransform(), bKeepWorld ? World : Relative));
    }
}

TEST(Host_Component, InstancesLiveInComponentSpaceAndConvertToWorldSpace)
{
    FSceneFixture Scene;
    UInstancedStaticMeshComponent* Instances = NewObject<UInstancedStaticMeshComponent>(
        Scene.Actor, UInstancedStaticMeshComponent::StaticClass(), TEXT("Instances"));
    // Snapping with scale gives the component exactly the parent's transform, so ParentWorld can
    // stand for the component's own in the sums below.
    Instances->AttachToComponent(Scene.Parent, FAttachmentTransformRules::SnapToTargetIncludingScale);
    Instances->RegisterComponent();

    const FTransform Local(FRotator(0.0, 45.0, 0.0), FVector(10.0, 0.0, 5.0));
    const FTransform LocalAsWorld = Local * ParentWorld;
    EXPECT_EQ(Instances->AddInstance(Local), 0);
    // The flag says that the transform is in world space. It is converted on the way in, so both
    // instances end up with the same local transform.
    EXPECT_EQ(Instances->AddInstance(LocalAsWorld, true), 1);
    EXPECT_EQ(Instances->GetInstanceCount(), 2);

    FTransform Read;
    for (const int32 Index : {0, 1})
    {
        ASSERT_TRUE(Instances->GetInstanceTransform(Index, Read));
        EXPECT_TRUE(TransformsEqual(Read, Local)) << "instance " << Index << ", local";
        ASSERT_TRUE(Instances->GetInstanceTransform(Index, Read, true));
        EXPECT_TRUE(TransformsEqual(Read, LocalAsWorld)) << "instance " << Index << ", world";
    }
    // (10, 0, 5) doubled is (20, 0, 10), turned a quarter is (0, 20, 10), and moved by the parent
    // is (100, 20, 10).
    EXPECT_TRUE(LocalAsWorld.GetLocation().Equals(FVector(100.0, 20.0, 10.0)));

    // Moving the component moves the instances in the world, not in its space.
    Scene.Parent->SetWorldLocation(FVector(0.0, 0.0, 0.0));
    ASSERT_TRUE(Instances->GetInstanceTransform(0, Read, true));
    EXPECT_TRUE(Read.GetLocation().Equals(FVector(0.0, 20.0, 10.0)));

    // The component now sits at the origin with scale 2, so a world height of 100 is stored as 50.
    ASSERT_TRUE(Instances->UpdateInstanceTransform(0, FTransform(FVector(0.0, 0.0, 100.0)), true));
    ASSERT_TRUE(Instances->GetInstanceTransform(0, Read));
    EXPECT_TRUE(Read.GetLocation().Equals(FVector(0.0, 0.0, 50.0)));

    // With two instances, index 2 is one past the end. A batch of two starting at 1 would run past
    // it too and is refused, while one starting at 0 just fits.
    EXPECT_FALSE(Instances->GetInstanceTransform(2, Read));
    EXPECT_FALSE(Instances->UpdateInstanceTransform(-1, Local));
    EXPECT_FALSE(Instances->BatchUpdateInstancesTransforms(1, {Local, Local}));
    EXPECT_TRUE(Instances->BatchUpdateInstancesTransforms(0, {Local, Local}));
}

TEST(Host_Component, RemovingAnInstanceMovesTheLaterOnesDown)
{
    FSceneFixture Scene;
    // Left unattached, so component space and world space are the same and the X values can be
    // compared directly.
    UInstancedStaticMeshComponent* Instances = NewObject<UInstancedStaticMeshComponent>(Scene.Actor);
    const TArray<int32> Indices =
        Instances->AddInstances({FTransform(FVector(1.0, 0.0, 0.0)), FTransform(FVector(2.0, 0.0, 0.0)),
                                 FTransform(FVector(3.0, 0.0, 0.0)), FTransform(FVector(4.0, 0.0, 0.0))},
                                true);
    EXPECT_EQ(Indices, (TArray<int32>{0, 1, 2, 3}));

    // X values 1, 2, 3, 4 become 1, 3, 4, so index 1 now reads 3. Indices held by a caller beyond
    // the removed one are out of date after this.
    EXPECT_TRUE(Instances->RemoveInstance(1));
    FTransform Read;
    ASSERT_TRUE(Instances->GetInstanceTransform(1, Read));
    EXPECT_EQ(Read.GetLocation().X, 3.0);
    // The result is false because 9 is out of range, yet the valid index 0 is still removed: 1, 3,
    // 4 becomes 3, 4. False therefore does not mean that nothing changed.
    EXPECT_FALSE(Instances->RemoveInstances({0, 9}));
    EXPECT_EQ(Instances->GetInstanceCount(), 2);
    ASSERT_TRUE(Instances->GetInstanceTransform(0, Read));
    EXPECT_EQ(Read.GetLocation().X, 3.0);
    Instances->ClearInstances();
    EXPECT_EQ(Instances->GetInstanceCount(), 0);
    EXPECT_FALSE(Instances->RemoveInstance(0));
}

TEST(Host_Component, MaterialsSetOnTheComponentCoverTheMeshsOwn)
{
    FSceneFixture Scene;
    UStaticMesh* Mesh = NewObject<UStaticMesh>();
    UMaterial* MeshMaterial = NewObject<UMaterial>();
    UMaterial* Override = NewObject<UMaterial>();
    Mesh->SetMaterials({MeshMaterial, MeshMaterial});
    Mesh->SetBounds(FBoxSphereBounds(FBox(FVector(-50.0, -20.0, 0.0), FVector(50.0, 20.0, 10.0))));

    UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(Scene.Actor);
    EXPECT_EQ(Component->GetNumMaterials(), 0);
    EXPECT_TRUE(Component->SetStaticMesh(Mesh));
    // The result tells whether the mesh changed, so setting the same one again gives false.
    EXPECT_FALSE(Component->SetStaticMesh(Mesh));
    EXPECT_EQ(Component->GetStaticMesh(), Mesh);
    EXPECT_EQ(Component->GetNumMaterials(), 2);

    Component->SetMaterial(1, Override);
    // Slot 3 lies beyond the mesh's two, so the slot count grows to 4. Slot 2 then has neither an
    // override nor a mesh material and reads as null.
    Component->SetMaterial(3, Override);
    const UMaterialInterface* Expected[] = {MeshMaterial, Override, nullptr, Override};
    EXPECT_EQ(Component->GetNumMaterials(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Component->GetMaterial(Index), Expected[Index]) << "slot " << Index;
    }
    EXPECT_EQ(Component->GetMaterial(-1), nullptr);

    // The box runs from 0 to 10 in Z, so its centre is at 5 and its half extent is 5.
    EXPECT_TRUE(Mesh->GetBoundingBox().GetCenter().Equals(FVector(0.0, 0.0, 5.0)));
    EXPECT_TRUE(Mesh->GetBounds().BoxExtent.Equals(FVector(50.0, 20.0, 5.0)));
}
