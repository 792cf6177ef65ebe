#include "CircleModeHandler.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHandlerBuild.h"
#include "ArcwrightLog.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

void UCircleModeHandler::OnPrimaryFire_Implementation()
{
    if (!IsInitialised())
    {
        return;
    }
    // Nothing ticks into the group while it is built.
    GameInstanceModule->PauseModeTickTimer();
    if (ArcwrightHandlerBuild::BuildGroup(
            CachedHologram, [this] { return Finalise(); }, [this] { return Construct(); },
            TEXT("Failed to finalise Circle mode."), TEXT("Failed to construct Circle.")))
    {
        Cleanup();
        UpdateCircleTransforms();
    }
    GameInstanceModule->ResumeModeTickTimer();
}

bool UCircleModeHandler::Finalise()
{
    if (!ArcwrightHandlerBuild::CanBuildGroup(CachedHologram, PlayerInventory, BuildGun))
    {
        return false;
    }
    // Without a mesh the ring shows no piece, and the hologram is built alone, as shown.
    const int32 NumPieces = CachedISM != nullptr ? CachedISM->GetInstanceCount() : 0;
    for (int32 Index = 0; Index < NumPieces; ++Index)
    {
        // Each child stands where its piece is shown.
        const FTransform Piece = ArcwrightHandlerBuild::GetShownPiece(CachedISM, Index, HoloParams);
        if (ArcwrightHandlerBuild::SpawnPieceChild(CachedHologram, Piece) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Failed to spawn child hologram at transform: %s", *Piece.ToString());
            return false;
        }
    }
    return true;
}

bool UCircleModeHandler::Construct()
{
    return ArcwrightHandlerBuild::Construct(BuildGun, CachedHologram, BuildGun->GetWorld(),
                                            ArcwrightHandlerBuild::RowConstructTexts);
}
