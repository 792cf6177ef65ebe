#include "SplineTileChainSolver.h"

#include "SplineTileChainSolverDirection.h"

using SplineTileChain::DirectionOf;

namespace
{
    // An edge of width W turns about its corner on the outside of the turn, so the tiles overlap on the inside
    // and never open a gap. The corner lies opposite the left normal for a left turn, on its side for a right one.
    void TurnEdgeAboutOuterCorner(const TVector2<double>& EdgeCentre, const TVector2<double>& FromNormal,
                                  const TVector2<double>& ToNormal, bool bLeftTurn, float HalfWidth,
                                  TVector2<double>& OutCorner, TVector2<double>& OutTurnedCentre)
    {
        const double Offset = bLeftTurn ? double(HalfWidth) : -double(HalfWidth);
        OutCorner = EdgeCentre - FromNormal * Offset;
        OutTurnedCentre = OutCorner + ToNormal * Offset;
    }
} // namespace

FTileStepResult FSplineTileChainSolver::TileStep(const TVector2<double>& Joint, float PreviousHeading, float Turn,
                                                 float Advance, float TileLength)
{
    FTileStepResult Result;
    Result.Heading = PreviousHeading + Turn;
    TVector2<double> TurnedJoint;
    TurnEdgeAboutOuterCorner(Joint, LeftNormal(PreviousHeading), LeftNormal(Result.Heading), Turn >= 0.0f,
                             TileLength / 2.0f, Result.Pivot, TurnedJoint);
    const TVector2<double> Direction = DirectionOf(Result.Heading);
    // An advance short of a tile length pushes the tile back over the previous one.
    Result.Start = TurnedJoint - Direction * (double(TileLength) - double(Advance));
    Result.End = TurnedJoint + Direction * Advance;
    return Result;
}

FFKResult FSplineTileChainSolver::ForwardKinAll(const TVector2<double>& StartPosition, float StartHeading,
                                                const FChainSeed& Seed, float TileLength, bool bWithStarts)
{
    const int32 NumTiles = Seed.SlackFlags.Num();
    FFKResult Result;
    Result.TileEnds.Reserve(NumTiles);
    Result.Pivots.Reserve(NumTiles);
    Result.Headings.Reserve(NumTiles);
    if (bWithStarts)
    {
        Result.TileStarts.Reserve(NumTiles);
    }
    TVector2<double> Position = StartPosition;
    float Heading = StartHeading;
    for (int32 Tile = 0; Tile < NumTiles; ++Tile)
    {
        const FTileStepResult Step = TileStep(Position, Heading, Seed.Turns[Tile], Seed.Advances[Tile], TileLength);
        Result.Pivots.Add(Step.Pivot);
        Result.Headings.Add(Step.Heading);
        Result.TileEnds.Add(Step.End);
        if (bWithStarts)
        {
            Result.TileStarts.Add(Step.Start);
        }
        Position = Step.End;
        Heading = Step.Heading;
    }
    Result.EndPosition = Position;
    Result.EndHeading = Heading;
    return Result;
}

FEndPred FSplineTileChainSolver::PredictEnd(const TVector2<double>& EndPosition, float ChainHeading,
                                            float TargetHeading, float TileLength)
{
    FEndPred Result;
    Result.Delta = NormAngle(TargetHeading - ChainHeading);
    const bool bLeftTurn = Result.Delta >= 0.0f;
    Result.Side = bLeftTurn ? 1.0f : -1.0f;
    TurnEdgeAboutOuterCorner(EndPosition, LeftNormal(ChainHeading), LeftNormal(TargetHeading), bLeftTurn,
                             TileLength / 2.0f, Result.Pivot, Result.Position);
    return Result;
}
