#include "ParallelModeHandler.h"

#include "Arcwright_Helpers.h"
#include "ArcwrightLog.h"

namespace
{
    // More side rows would crowd one frame: the preview and the build hold up to 201 pieces a row, so 17 rows
    // make 3,416 pieces at most, which a tick recomputes and shows in about a tenth of a frame.
    constexpr int32 MaxSideRows = 16;
}

bool UParallelModeHandler::RebuildPreview(int32 Count)
{
    if (CachedISM == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CachedISM is null.");
        return false;
    }
    // The old instances go first because the loops below only add. A Count of zero therefore
    // leaves an empty preview and still returns true.
    Arcwright_Helpers::ClearAllZoopISMs(CachedHologram);
    const int32 NumSideRows = GetNumSideRows();
    for (int32 Piece = 0; Piece < Count; ++Piece)
    {
        // The hologram's own side copies show only with a piece beyond it.
        for (int32 Side = 0; Piece == 0 && Side < NumSideRows; ++Side)
        {
            if (ParallelTransforms.IsValidIndex(Side))
            {
                AddPreviewInstance(ParallelTransforms[Side]);
            }
            else
            {
                ARCWRIGHT_LOG(Warning, "Invalid main parallel index %d", Side);
            }
        }
        if (CurvedTransforms.IsValidIndex(Piece))
        {
            AddPreviewInstance(CurvedTransforms[Piece]);
        }
        else
        {
            ARCWRIGHT_LOG(Warning, "Invalid instance index %d", Piece);
        }
        for (int32 Side = 0; Side < NumSideRows; ++Side)
        {
            // Skips the leading side copies, the earlier pieces with their copies, and this
            // piece's own main entry. With 2 side rows, piece 0 has its main entry at index 2 and
            // its copies at 1 * 3 + 0 = 3 and 4; piece 1 has its copies at 6 and 7.
            const int32 Index = (Piece + 1) * (NumSideRows + 1) + Side;
            if (ParallelTransforms.IsValidIndex(Index))
            {
                AddPreviewInstance(ParallelTransforms[Index]);
            }
            else
            {
                ARCWRIGHT_LOG(Warning, "Invalid parallel index %d for instance %d", Index, Piece);
            }
        }
    }
    return true;
}

void UParallelModeHandler::RecalculateCurvedTransforms()
{
    // The base class must run first, since the loop below reads the CurvedTransforms it leaves
    // behind.
    Super::RecalculateCurvedTransforms();
    ParallelTransforms.Empty();
    const int32 NumSideRows = GetNumSideRows();
    ParallelTransforms.Reserve(NumSideRows + CurvedTransforms.Num() * (NumSideRows + 1));
    for (int32 Side = 1; Side <= NumSideRows; ++Side)
    {
        // Identity stands for the hologram itself, so these copies are offset from its own
        // position.
        ParallelTransforms.Add(GetParallelTransform(FTransform::Identity, Side));
    }
    for (const FTransform& Piece : CurvedTransforms)
    {
        ParallelTransforms.Add(Piece);
        for (int32 Side = 1; Side <= NumSideRows; ++Side)
        {
            ParallelTransforms.Add(GetParallelTransform(Piece, Side));
        }
    }
}

void UParallelModeHandler::EmptyRows()
{
    Super::EmptyRows();
    ParallelTransforms.Empty();
}

bool UParallelModeHandler::UpdateForChangedParameters()
{
    const FArcwrightParameters& Live = LiveParams();
    if (Live.SeparationDistance == LastCurveParams.SeparationDistance &&
        Live.NumParallelZoops == LastCurveParams.NumParallelZoops)
    {
        return false;
    }
    // The array's layout depends on the row count, so it is rebuilt before the new values are
    // recorded as current.
    RecalculateCurvedTransforms();
    LastCurveParams.SeparationDistance = Live.SeparationDistance;
    LastCurveParams.NumParallelZoops = Live.NumParallelZoops;
    return true;
}

void UParallelModeHandler::ApplySnapOffset(FTransform& Transform, EHologramZoopDirections Direction) const
{
    Arcwright_Helpers::ApplyConstructionOffset(Transform, HoloParams, Direction);
}

FTransform UParallelModeHandler::GetParallelTransform(const FTransform& T, int32 Index) const
{
    const FArcwrightParameters& Live = LiveParams();
    const FVector Along = Arcwright_Helpers::GetZoopDirectionAsVector(ZoopDirection);
    // An angle of zero counts as positive.
    const double Quarter = Live.RotationAngle >= 0.0f ? 90.0 : -90.0;
    const bool bVertical =
        ZoopDirection == EHologramZoopDirections::Up || ZoopDirection == EHologramZoopDirections::Down;
    // Yaw would leave an up or down direction unchanged and put the copies on the row itself, so a
    // vertical row is rolled about X instead.
    const FQuat Side = bVertical ? FRotator(0.0, 0.0, Quarter).Quaternion() : FRotator(0.0, Quarter, 0.0).Quaternion();
    // A horizontal row bending vertically keeps one side for every piece; otherwise the side follows the piece.
    const bool bHorizontalVerticalBend = !bVertical && Live.BendAxis == ECurveBendAxis::Vertical;
    const FVector Axis = bHorizontalVerticalBend ? Side.RotateVector(Along)
                                                 : Side.RotateVector(T.GetRotation().RotateVector(Along));
    // Distances count from the main row, not from the previous copy: at a separation of 800, copy
    // 2 lies 1600 away.
    const float Offset = float(Index) * Live.SeparationDistance;
    return FTransform(T.GetRotation(), T.GetTranslation() + Axis * double(Offset), T.GetScale3D());
}

int32 UParallelModeHandler::GetNumSideRows()
{
    const int32 Live = LiveParams().NumParallelZoops;
    if (Live <= MaxSideRows)
    {
        SideRowsBoundLoggedFor = 0;
        return FMath::Max(Live, 0);
    }
    if (Live != SideRowsBoundLoggedFor)
    {
        ARCWRIGHT_LOG(Warning, "NumParallelZoops %d is more than the %d side rows shown and built", Live,
                      MaxSideRows);
        SideRowsBoundLoggedFor = Live;
    }
    return MaxSideRows;
}

void UParallelModeHandler::AddPreviewInstance(const FTransform& Local)
{
    Arcwright_Helpers::AddZoopInstanceToAllISMs(CachedHologram, MakeISMTransform(Local, CachedTransform, HoloParams));
}
