#include "Buildables/KSBuildable.h"
#include "Components/SceneComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Hologram/KSBlueprintHologram.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Hologram/KSStairHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"
#include "Inventory/KSItemDescriptor.h"
#include "KestrovaTestSession.h"
#include "Patching/PatchPoint.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

namespace
{
    FHitResult Aim(AActor* Actor, const FVector& Location)
    {
        FHitResult Hit(Actor, nullptr, Location, FVector::UpVector);
        Hit.bBlockingHit = Actor != nullptr;
        return Hit;
    }
}

class Host_Hologram : public ::testing::Test
{
protected:
    FKestrovaTestSession Session;
};

TEST_F(Host_Hologram, EveryHookedFunctionIsAPatchPoint)
{
    const TCHAR* const HookIds[] = {
        TEXT("AKSHologram::GetSupportedBuildModes"),
        TEXT("AKSHologram::IsValidHitResult"),
        TEXT("AKSFoundationHologram::SetHologramLocationAndRotation"),
        TEXT("AKSFoundationHologram::TrySnapToActor"),
        TEXT("AKSPillarHologram::SetHologramLocationAndRotation"),
        TEXT("AKSPillarHologram::TrySnapToActor"),
        TEXT("AKSWallHologram::TrySnapToActor"),
        TEXT("AKSWalkwayHologram::TrySnapToActor"),
        TEXT("AKSBlueprintHologram::TrySnapToActor"),
    };
    for (const TCHAR* const HookId : HookIds)
    {
        const FPatchPoint* const Point = FPatchPoint::Find(HookId);
        ASSERT_NE(Point, nullptr) << FString(HookId).ToUtf8();
        EXPECT_FALSE(Point->IsPatched()) << FString(HookId).ToUtf8();
    }
}

TEST_F(Host_Hologram, HologramsFollowTheAimAndSnapOntoBuildings)
{
    AKSBuildable* const Building = Session.World->SpawnActor<AKSBuildable>();
    Building->AddComponentByClass(USceneComponent::StaticClass(), false, FTransform::Identity, false);
    Building->SetActorRotation(FRotator(0.0, 30.0, 0.0));
    struct FCase
    {
        UClass* HologramClass;
        bool bSnaps;
    };
    const FCase Cases[] = {
        {AKSHologram::StaticClass(), false},          {AKSFoundationHologram::StaticClass(), true},
        {AKSRampHologram::StaticClass(), true},       {AKSPillarHologram::StaticClass(), true},
        {AKSWallHologram::StaticClass(), true},       {AKSWalkwayHologram::StaticClass(), true},
        {AKSStairHologram::StaticClass(), false},     {AKSBlueprintHologram::StaticClass(), true},
    };
    for (const FCase& Case : Cases)
    {
        AKSHologram* const Hologram = Session.World->SpawnActor<AKSHologram>(Case.HologramClass);
        const FString Name = Case.HologramClass->GetName();
        Hologram->SetHologramLocationAndRotation(Aim(nullptr, FVector(10.0, 20.0, 30.0)));
        EXPECT_EQ(Hologram->GetActorLocation(), FVector(10.0, 20.0, 30.0)) << Name.ToUtf8();
        EXPECT_FALSE(Hologram->TrySnapToActor(Aim(nullptr, FVector(1.0, 1.0, 1.0)))) << Name.ToUtf8();
        EXPECT_EQ(Hologram->TrySnapToActor(Aim(Building, FVector(290.0, 0.0, 100.0))), Case.bSnaps) << Name.ToUtf8();
        if (Case.bSnaps)
        {
            EXPECT_EQ(Hologram->GetActorLocation(), FVector(290.0, 0.0, 100.0)) << Name.ToUtf8();
            EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 30.0, 1e-9) << Name.ToUtf8();
        }
    }
}

TEST_F(Host_Hologram, OnlyABlockingHitPlacesAHologram)
{
    const AKSHologram* const Hologram = Session.World->SpawnActor<AKSFoundationHologram>();
    FHitResult Hit;
    EXPECT_FALSE(Hologram->IsValidHitResult(Hit));
    Hit.bBlockingHit = true;
    EXPECT_TRUE(Hologram->IsValidHitResult(Hit));
}

TEST_F(Host_Hologram, ItOffersItsOwnBuildModesAndCostsItsRecipe)
{
    UPackage* const Content = CreatePackage(TEXT("/Game/HologramTests"));
    UClass* const Mode =
        CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(), TEXT("BuildGunMode_Free"), Content);
    UClass* const Item = CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Beam"), Content);
    UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Beam"), Content);
    CastChecked<UKSRecipe>(Recipe->GetDefaultObject())->Ingredients = {FItemAmount(Item, 4)};

    AKSHologram* const Hologram = Session.World->SpawnActor<AKSPillarHologram>();
    EXPECT_TRUE(Hologram->GetCost().IsEmpty());
    Hologram->SetRecipe(Recipe);
    Hologram->DefaultBuildModes = {Mode};
    ASSERT_EQ(Hologram->GetCost().Num(), 1);
    EXPECT_EQ(Hologram->GetCost()[0].ItemClass.Get(), Item);
    EXPECT_EQ(Hologram->GetCost()[0].Amount, 4);
    TArray<TSubclassOf<UKSBuildGunModeDescriptor>> Modes;
    Hologram->GetSupportedBuildModes(Modes);
    ASSERT_EQ(Modes.Num(), 1);
    EXPECT_EQ(Modes[0].Get(), Mode);
}
