#include "Arcwright_Helpers.h"

namespace
{
    bool IsAlongX(EHologramZoopDirections Direction)
    {
        return Direction == EHologramZoopDirections::Forward || Direction == EHologramZoopDirections::Backward;
    }

    bool IsVertical(EHologramZoopDirections Direction)
    {
        return Direction == EHologramZoopDirections::Up || Direction == EHologramZoopDirections::Down;
    }

    FQuat Yaw(float Degrees)
    {
        return FRotator(0, Degrees, 0).Quaternion();
    }
    FQuat Pitch(float Degrees)
    {
        return FRotator(Degrees, 0, 0).Quaternion();
    }
    FQuat Roll(float Degrees)
    {
        return FRotator(0, 0, Degrees).Quaternion();
    }

    // A wall row bending up or down pivots on the top or the bottom edge of the joint, not on its centre: on the
    // top edge when its far end rises. A positive pitch raises a forward row's far end, a positive roll a left
    // row's (it takes +Y down).
    FVector WallPivotStep(const FTransform& Previous, const FVector& Travel, const FArcwrightHoloParams& Params,
                          EHologramZoopDirections Direction, float AngleDegrees, float Length)
    {
        const bool bPositive =
            Direction == EHologramZoopDirections::Forward || Direction == EHologramZoopDirections::Left;
        const float A = FMath::DegreesToRadians(bPositive ? AngleDegrees : -AngleDegrees);
        const float Pivot = A >= 0.0f ? Params.Height : 0.0f;
        const float HalfLength = Length / 2.0f;
        const float Sin = FMath::Sin(A);
        const float Cos = FMath::Cos(A);
        const float Along = HalfLength * (1.0f + Cos) + Pivot * Sin;
        const float Up = Pivot * (1.0f - Cos) + HalfLength * Sin;
        return Along * Travel + Up * Previous.GetRotation().RotateVector(FVector::UpVector);
    }

    // Ramps go down a piece forward, stairs and elevated walkways up, along the piece's own up axis.
    void ApplyElevationStep(FTransform& Next, const FArcwrightHoloParams& Params, EHologramZoopDirections Direction)
    {
        const bool bElevates = Params.HoloType == EArcwrightHologramType::Ramp ||
                               Params.HoloType == EArcwrightHologramType::Stair ||
                               (Params.HoloType == EArcwrightHologramType::Walkway && Params.Elevation != 0.0f);
        if (!bElevates || !IsAlongX(Direction))
        {
            return;
        }
        // Pieces without an elevation of their own use their height: a ramp with Elevation 0 and
        // Height 400 gets Z = -400 going forward and 400 going backward.
        const float Step = Params.Elevation != 0.0f ? Params.Elevation : Params.Height;
        float Z = Params.HoloType == EArcwrightHologramType::Ramp ? -Step : Step;
        Z = Direction == EHologramZoopDirections::Backward ? -Z : Z;
        if (Z != 0.0f)
        {
            Next.AddToTranslation(Next.GetRotation().RotateVector(FVector(0, 0, Z)));
        }
    }
}

// Returns, in radians, the angle between the row's direction and the diagonal of the piece's face.
// The side along the row is the second argument of Atan2, so the cosine of the result times the
// diagonal gives that side back, which the step formula in GetNextCurvedTransform relies on.
float Arcwright_Helpers::GetDiagonalAngle(FArcwrightHoloParams HoloParams, EHologramZoopDirections Direction)
{
    if (IsAlongX(Direction))
    {
        return FMath::Atan2(HoloParams.Width, HoloParams.Depth);
    }
    if (Direction == EHologramZoopDirections::Left || Direction == EHologramZoopDirections::Right)
    {
        return FMath::Atan2(HoloParams.Depth, HoloParams.Width);
    }
    return FMath::Atan2(HoloParams.Width, HoloParams.Height);
}

FTransform Arcwright_Helpers::GetNextCurvedTransform(const FTransform& Previous, FArcwrightHoloParams& HoloParams,
                                                     EHologramZoopDirections Direction, float AngleDegrees,
                                                     ECurveBendAxis BendAxis)
{
    // The direction is in the piece's own axes, so turning it by the previous rotation makes the
    // row follow the bend so far.
    const FVector Travel = Previous.GetRotation().RotateVector(GetZoopDirectionAsVector(Direction));
    const float Half = AngleDegrees / 2.0f;
    const float AbsHalfRadians = FMath::DegreesToRadians(FMath::Abs(AngleDegrees) * 0.5f);
    const bool bVertical = IsVertical(Direction);
    // Pieces turned against each other share the outer corner of their joint, so the step shortens with the
    // turn: a square piece turned a quarter steps nowhere.
    const float E = bVertical ? HoloParams.Height : HoloParams.Width;
    const float F = bVertical ? HoloParams.Width : HoloParams.Depth;
    // Without a turn this is the piece's length along the row. For Width = Depth = 800 and 10
    // degrees it is 800 * (cos 5 - sin 5), about 727. The absolute angle makes left and right
    // turns equally long; the signed Half only steers the direction.
    const float Step =
        FMath::Cos(AbsHalfRadians + GetDiagonalAngle(HoloParams, Direction)) * FMath::Sqrt(E * E + F * F);
    // The piece's length along the row when it does not turn within its own plane.
    const float Length = IsAlongX(Direction) ? HoloParams.Depth : HoloParams.Width;

    FVector Translation = Previous.GetTranslation();
    FQuat Delta = FQuat::Identity;
    FQuat Rotation;
    bool bDeltaRotation = true;
    if (!bVertical && BendAxis == ECurveBendAxis::Vertical)
    {
        const FQuat HalfTurn = IsAlongX(Direction) ? Pitch(Half) : Roll(Half);
        Delta = IsAlongX(Direction) ? Pitch(AngleDegrees) : Roll(AngleDegrees);
        if (HoloParams.HoloType == EArcwrightHologramType::Wall)
        {
            Translation += WallPivotStep(Previous, Travel, HoloParams, Direction, AngleDegrees, Length);
        }
        else
        {
            const float Height = HoloParams.Height;
            // The same shared-corner formula, taken over the side face of length and height:
            // Length 800, Height 400 and a 90 degree turn give a step of about 283.
            const float VerticalStep = FMath::Cos(FMath::Atan2(Height, FMath::Max(Length, 1.0f)) + AbsHalfRadians) *
                                       FMath::Sqrt(Height * Height + Length * Length);
            Translation += VerticalStep * HalfTurn.RotateVector(Travel);
        }
    }
    else if (!bVertical && BendAxis == ECurveBendAxis::Twist)
    {
        // A twist turns the piece about the line of travel, so the joint does not close up and the
        // step stays the full length.
        Translation += Length * Travel;
        Delta = IsAlongX(Direction) ? Roll(AngleDegrees) : Pitch(AngleDegrees);
    }
    else if (!bVertical)
    {
        Translation += Step * Yaw(Half).RotateVector(Travel);
        // Adding to the yaw alone keeps the pitch and roll of the previous piece. The flag then
        // stops the shared line below from overwriting this rotation.
        FRotator Turned = Previous.Rotator();
        Turned.Yaw += AngleDegrees;
        Rotation = Turned.Quaternion();
        bDeltaRotation = false;
    }
    else if (BendAxis == ECurveBendAxis::Twist)
    {
        Translation += HoloParams.Height * Travel;
        Delta = Yaw(AngleDegrees);
    }
    else if (BendAxis == ECurveBendAxis::Vertical)
    {
        Translation += Step * Pitch(Half).RotateVector(Travel);
        Delta = Pitch(AngleDegrees);
    }
    else
    {
        Translation += Step * Roll(Half).RotateVector(Travel);
        Delta = Roll(AngleDegrees);
    }
    if (bDeltaRotation)
    {
        // Quaternion products apply the right side first, so the turn comes after the previous
        // rotation and is about the world axes, not the piece's own.
        Rotation = Delta * Previous.GetRotation();
    }

    FTransform Next(Rotation, Translation, Previous.GetScale3D());
    ApplyElevationStep(Next, HoloParams, Direction);
    return Next;
}
