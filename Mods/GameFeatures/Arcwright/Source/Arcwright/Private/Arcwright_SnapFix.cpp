#include "Arcwright_SnapFix.h"

#include "Buildables/KSBuildableFoundation.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "GameFramework/Pawn.h"
#include "Hologram/KSBlueprintHologram.h"
#include "Hologram/KSBuildableHologram.h"
#include "Patching/HookMacros.h"

// Read at each floor snap, so a change takes effect without installing the hook again.
bool bFoundationSnapFixEnabled = true;

namespace
{
    // Vectors shorter than this along the ground have no yaw.
    constexpr double NoYaw = 1e-8;
    // Angles closer than this count as equal.
    constexpr double AlignedDegrees = 0.001;
    // The largest residual a rounding error leaves; a little over half a degree.
    constexpr double LargestResidual = 0.501;

    // SnapToFloor is protected in the game; naming it through a subclass lets the hook take its address, as the
    // loader's access rules let a mod hook a protected function.
    struct FFloorSnapAccess : AKSBuildableHologram
    {
        using AKSBuildableHologram::SnapToFloor;
    };
    using FFloorSnapHook = THook<&FFloorSnapAccess::SnapToFloor, TEXT("AKSBuildableHologram::SnapToFloor")>;

    // The caller has to rule out a null Hologram first. One without an instigator counts as not
    // held.
    bool IsLocallyHeld(const AKSHologram* Hologram)
    {
        const APawn* const Instigator = Hologram->GetConstructionInstigator();
        return Instigator != nullptr && Instigator->IsLocallyControlled();
    }

    bool IsLevel(const FRotator& Rotation)
    {
        return FMath::Abs(Rotation.Pitch) <= AlignedDegrees && FMath::Abs(Rotation.Roll) <= AlignedDegrees;
    }

    // The yaw of a rotation's forward direction; false when it points straight up or down.
    bool FindYaw(const FQuat& Rotation, double& OutYaw)
    {
        const FVector Forward = Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
        if (FMath::Abs(Forward.X) <= NoYaw && FMath::Abs(Forward.Y) <= NoYaw)
        {
            return false;
        }
        OutYaw = FMath::RadiansToDegrees(FMath::Atan2(Forward.Y, Forward.X));
        return true;
    }

    FQuat WorldRotationOf(const AActor* Actor)
    {
        const USceneComponent* const Root = Actor->GetRootComponent();
        return Root != nullptr ? Root->GetComponentQuat() : FQuat::Identity;
    }

    void SnapToFloor(FFloorSnapHook::FScope& Scope, AKSBuildableHologram* Hologram, AKSBuildable* Floor,
                     FVector& Location, FRotator& Rotation)
    {
        // Has to run first, since the residual is measured from the Rotation it leaves. The checks
        // follow it, so the snap itself does not depend on them.
        Scope(Floor, Location, Rotation);
        if (Floor == nullptr || Hologram == nullptr || !bFoundationSnapFixEnabled || !IsLocallyHeld(Hologram) ||
            !IsLevel(Rotation))
        {
            return;
        }
        double Residual = 0.0;
        if (FArcwrightSnapFix::FindFloorResidual(WorldRotationOf(Floor), Rotation.Yaw, Hologram->GetSnapAngleStep(),
                                                 Residual))
        {
            Rotation.Yaw = FArcwrightSnapFix::WrapYaw(Rotation.Yaw + Residual);
        }
    }

    // The game snaps the blueprint against the foundation turned to its nearest whole degree; the blueprint is
    // then turned back by the fraction about the foundation.
    template <class ScopeType>
    void SnapBlueprint(ScopeType& Scope, AKSBlueprintHologram* Hologram, const FHitResult& HitResult)
    {
        AKSBuildableFoundation* const Foundation = Cast<AKSBuildableFoundation>(HitResult.GetActor());
        if (Hologram == nullptr || !IsLocallyHeld(Hologram) || Foundation == nullptr ||
            Foundation->GetRootComponent() == nullptr)
        {
            return;
        }
        const FQuat FoundationRotation = Foundation->GetRootComponent()->GetComponentQuat();
        const bool bLiesFlat = FoundationRotation.RotateVector(FVector(0.0, 0.0, 1.0)).Z >= 0.9999;
        double Yaw = 0.0;
        // A yaw that is not a number has no whole degree to turn the foundation to.
        if (!bLiesFlat || !FindYaw(FoundationRotation, Yaw) || !FMath::IsFinite(Yaw))
        {
            return;
        }
        const double WholeYaw = FMath::FloorToDouble(Yaw + 0.5);
        if (FMath::Abs(Yaw - WholeYaw) < AlignedDegrees)
        {
            return;
        }
        const FRotator Kept = Foundation->GetRootComponent()->GetComponentRotation();
        Foundation->SetActorRotation(FRotator(Kept.Pitch, WholeYaw, Kept.Roll), ETeleportType::None);
        const bool bSnapped = Scope(HitResult);
        Foundation->SetActorRotation(Kept, ETeleportType::None);

        if (bSnapped && Hologram->GetSecondarySnapTarget() == nullptr &&
            Hologram->GetSnappedBuilding() == Foundation)
        {
            const FQuat Turn(FVector(0.0, 0.0, 1.0), FMath::DegreesToRadians(Yaw - WholeYaw));
            const FVector Pivot = Foundation->GetRootComponent()->GetComponentLocation();
            const USceneComponent* const HologramRoot = Hologram->GetRootComponent();
            const FVector Location =
                HologramRoot != nullptr ? HologramRoot->GetComponentLocation() : FVector::ZeroVector;
            const FQuat Rotation = WorldRotationOf(Hologram);
            Hologram->SetActorLocationAndRotation(Pivot + Turn.RotateVector(Location - Pivot),
                                                  (Turn * Rotation).Rotator(), false, nullptr, ETeleportType::None);
        }
    }
}

void FArcwrightSnapFix::InstallFloorSnapHook()
{
    FFloorSnapHook::AddBefore(nullptr, &SnapToFloor);
}

void FArcwrightSnapFix::InstallBlueprintSnapHook()
{
    // The scope type is left to the macro, which is why SnapBlueprint is a template and the lambda
    // takes auto.
    HOOK_BEFORE_VIRTUAL(AKSBlueprintHologram::TrySnapToActor, GetMutableDefault<AKSBlueprintHologram>(),
                        [](auto& Scope, AKSBlueprintHologram* Hologram, const FHitResult& HitResult) {
                            SnapBlueprint(Scope, Hologram, HitResult);
                        });
}

bool FArcwrightSnapFix::FindFloorResidual(const FQuat& FloorRotation, double Yaw, int32 Step, double& OutResidual)
{
    double FloorYaw = 0.0;
    const bool bNotOnItsEdge = FMath::Abs(FloorRotation.RotateVector(FVector(0.0, 0.0, 1.0)).Z) > 0.01;
    if (!bNotOnItsEdge || !FindYaw(FloorRotation, FloorYaw) || Step < 2 || 360 % Step != 0)
    {
        return false;
    }
    double Difference = WrapYaw(FloorYaw - Yaw);
    Difference -= FMath::FloorToDouble(Difference / Step + 0.5) * Step;
    // Written as the range it must lie in, so that a yaw that is not a number lies in none.
    const double Size = FMath::Abs(Difference);
    if (Size >= AlignedDegrees && Size <= LargestResidual)
    {
        OutResidual = Difference;
        return true;
    }
    return false;
}

double FArcwrightSnapFix::WrapYaw(double Yaw)
{
    // Fmod keeps the sign of its input, hence the added turn below. 190 becomes -170, and -180
    // becomes 180.
    double Wrapped = FMath::Fmod(Yaw, 360.0);
    if (Wrapped < 0.0)
    {
        Wrapped += 360.0;
    }
    return Wrapped > 180.0 ? Wrapped - 360.0 : Wrapped;
}
