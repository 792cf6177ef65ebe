// The mode handlers outlived by what they hold: the build gun or the hologram destroyed while a mode is active,
// or a script calling Initialise again. Clicks and ticks then do nothing, cancel still takes back what the
// handler made, and nothing the handler made is left in the world.

#include "ArcwrightRowHandlerTest.h"

#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"

namespace
{
    enum class EGone : uint8
    {
        GunDestroyed,
        GunCollected,
        HologramDestroyed,
        HologramCollected,
        // Initialise called again while the build state holds no hologram: it stops early.
        InitialisedAgain,
    };

    enum class EEvent : uint8
    {
        Tick,
        FirstClick,
        SecondClick,
        Cancel,
    };
}

class Arcwright_HandlerLife : public FArcwrightRowHandlerTest
{
protected:
    // The handler for the sub-mode, and for every event but a first click already placing: a row of three
    // pieces fixed and shown, a bridge from its anchor, a ring.
    UObject* StartPlacing(EArcformModeSubType SubType, bool bClicked)
    {
        StartWithBuilder();
        UObject* const Handler = StartHandler(SubType);
        if (!bClicked || SubType == EArcformModeSubType::Circle)
        {
            return Handler;
        }
        AimAt(FVector::ZeroVector);
        Click();
        AimAt(FVector(SubType == EArcformModeSubType::Align ? 3200 : 2400, 10, 0));
        TickOnce();
        return Handler;
    }

    void MakeGone(UObject* Handler, EGone Gone)
    {
        switch (Gone)
        {
        case EGone::GunDestroyed:
        case EGone::GunCollected:
            Builder.BuildGun->Destroy();
            break;
        case EGone::HologramDestroyed:
        case EGone::HologramCollected:
            Builder.Hologram->Destroy();
            break;
        case EGone::InitialisedAgain:
        {
            Builder.BuildState->SetHologram(nullptr);
            const UFunction* const Initialise = Handler->FindFunction(TEXT("Initialise"));
            ASSERT_NE(Initialise, nullptr);
            ASSERT_TRUE(Initialise->Invoke(Handler, Builder.BuildGun, Module()));
            break;
        }
        }
        if (Gone == EGone::GunCollected || Gone == EGone::HologramCollected)
        {
            CollectGarbage();
        }
        // What was collected is no more; the gun took its build state with it.
        if (Gone == EGone::GunCollected)
        {
            Builder.BuildGun = nullptr;
            Builder.BuildState = nullptr;
        }
        if (Gone == EGone::HologramCollected)
        {
            Builder.Hologram = nullptr;
        }
    }

    // The next event as the game or a script sends it, through the module: the gun may be gone.
    void Send(EEvent Event)
    {
        switch (Event)
        {
        case EEvent::Tick:
            // Changes that a working handler would act on: a new aim, angle and ring.
            if (IsValid(Builder.BuildGun))
            {
                AimAt(FVector(4000, 10, 0));
            }
            Module()->CurveParams.RotationAngle = 10.0f;
            Module()->CurveParams.NumCircleSides = 16;
            Module()->StartModeTickTimer();
            Tick(3, 0.01f);
            break;
        case EEvent::FirstClick:
        case EEvent::SecondClick:
            Module()->OnPrimaryFireTriggered(Builder.BuildGun);
            break;
        case EEvent::Cancel:
            Module()->RefreshHandlers(true);
            break;
        }
    }

    // Preview pieces on every hologram still in the world.
    int32 NumShownPieces() const
    {
        int32 Count = 0;
        for (TActorIterator<AKSHologram> It(World()); It; ++It)
        {
            TArray<UInstancedStaticMeshComponent*> Meshes;
            It->GetComponents(Meshes);
            for (const UInstancedStaticMeshComponent* const Mesh : Meshes)
            {
                Count += IsValid(*It) && IsValid(Mesh) ? Mesh->GetInstanceCount() : 0;
            }
        }
        return Count;
    }

    // Holograms in the world besides the builder's own: anchors and children.
    int32 NumOtherHolograms() const
    {
        int32 Count = 0;
        for (TActorIterator<AKSHologram> It(World()); It; ++It)
        {
            Count += IsValid(*It) && *It != Builder.Hologram ? 1 : 0;
        }
        return Count;
    }

    int32 NumBuilt() const
    {
        return IsValid(Builder.BuildState) ? Builder.BuildState->GetConstructedBuildings().Num() : 0;
    }
};

TEST_F(Arcwright_HandlerLife, AHandlerWhoseGunOrHologramIsGoneDoesNothingAndLeavesNothing)
{
    const TPair<EArcformModeSubType, const char*> SubTypes[] = {{EArcformModeSubType::Zoop, "Zoop"},
                                                                 {EArcformModeSubType::Parallel, "Parallel"},
                                                                 {EArcformModeSubType::Align, "Align"},
                                                                 {EArcformModeSubType::Circle, "Circle"}};
    const TPair<EGone, const char*> Gones[] = {
        {EGone::GunDestroyed, "gun destroyed"},
        {EGone::GunCollected, "gun destroyed and collected"},
        {EGone::HologramDestroyed, "hologram destroyed"},
        {EGone::HologramCollected, "hologram destroyed and collected"},
        {EGone::InitialisedAgain, "Initialise again without a hologram"},
    };
    const TPair<EEvent, const char*> Events[] = {{EEvent::Tick, "tick"},
                                                 {EEvent::FirstClick, "first click"},
                                                 {EEvent::SecondClick, "second click"},
                                                 {EEvent::Cancel, "cancel"}};
    for (const auto& [SubType, SubTypeName] : SubTypes)
    {
        for (const auto& [Gone, GoneName] : Gones)
        {
            for (const auto& [Event, EventName] : Events)
            {
                const std::string Label = std::string(SubTypeName) + ", " + GoneName + ", " + EventName;
                UObject* const Handler = StartPlacing(SubType, Event != EEvent::FirstClick);
                ASSERT_NE(Handler, nullptr) << Label;
                if (Event != EEvent::FirstClick)
                {
                    ASSERT_GT(NumShownPieces(), 0) << Label;
                }
                MakeGone(Handler, Gone);
                if (Gone == EGone::InitialisedAgain)
                {
                    // The preview it made for the hologram it held goes first.
                    EXPECT_EQ(NumShownPieces(), 0) << Label;
                    EXPECT_EQ(NumOtherHolograms(), 0) << Label;
                }
                const int32 ShownBefore = NumShownPieces();
                const int32 OthersBefore = NumOtherHolograms();
                Log.Clear();

                Send(Event);
                EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty()) << Label;
                EXPECT_TRUE(ModuleMessages(ELogVerbosity::Warning).IsEmpty()) << Label;
                EXPECT_EQ(NumBuilt(), 0) << Label;
                if (Event != EEvent::Cancel)
                {
                    EXPECT_EQ(NumShownPieces(), ShownBefore) << Label;
                    EXPECT_EQ(NumOtherHolograms(), OthersBefore) << Label;
                }

                Module()->RefreshHandlers(true);
                EXPECT_EQ(NumShownPieces(), 0) << Label;
                EXPECT_EQ(NumOtherHolograms(), 0) << Label;
                EXPECT_FALSE(IsTickRunning()) << Label;
            }
        }
    }
}

// Initialise again with another hologram in the gun: the old one keeps nothing of the handler, the new one gets
// the preview.
TEST_F(Arcwright_HandlerLife, InitialiseAgainMovesTheHandlerToTheGunsNewHologram)
{
    for (const EArcformModeSubType SubType : {EArcformModeSubType::Zoop, EArcformModeSubType::Parallel,
                                              EArcformModeSubType::Align, EArcformModeSubType::Circle})
    {
        const std::string Label = std::to_string(int32(SubType));
        UObject* const Handler = StartPlacing(SubType, true);
        AKSHologram* const Old = Builder.Hologram;
        ASSERT_GT(NumShownPieces(), 0) << Label;

        FActorSpawnParameters Carried;
        Carried.Owner = Builder.Character;
        Carried.Instigator = Builder.Character;
        AKSFoundationHologram* const New = World()->SpawnActor<AKSFoundationHologram>(Carried);
        New->SetConstructionInstigator(Builder.Character);
        New->SetRecipe(FoundationRecipe());
        New->AddBuildingMesh(MakeMesh(), FTransform::Identity);
        Builder.BuildState->SetHologram(New);
        Builder.Hologram = New;
        ASSERT_TRUE(Handler->FindFunction(TEXT("Initialise"))->Invoke(Handler, Builder.BuildGun, Module()));

        TArray<UInstancedStaticMeshComponent*> OldMeshes;
        Old->GetComponents(OldMeshes);
        for (const UInstancedStaticMeshComponent* const Mesh : OldMeshes)
        {
            EXPECT_EQ(Mesh->GetInstanceCount(), 0) << Label;
        }
        // Only the ring is shown again at once; the others start over with a first click.
        EXPECT_EQ(IsTickRunning(), SubType == EArcformModeSubType::Circle) << Label;
        if (SubType != EArcformModeSubType::Circle)
        {
            AimAt(FVector::ZeroVector);
            Click();
            AimAt(FVector(SubType == EArcformModeSubType::Align ? 3200 : 2400, 10, 0));
            TickOnce();
        }
        EXPECT_GT(NumShownPieces(), 0) << Label;
        EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler)->GetOwner(), New) << Label;
        Old->Destroy();
        EXPECT_EQ(NumOtherHolograms(), SubType == EArcformModeSubType::Align ? 1 : 0) << Label;
    }
}
