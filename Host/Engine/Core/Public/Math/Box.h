#pragma once

// An axis-aligned box. IsValid is 0 until the box holds a point; adding to an invalid box starts it afresh.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Matrix.h"
#include "Math/Transform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TBox
{
    using FReal = T;

    TVector<T> Min;
    TVector<T> Max;
    // A byte as in the engine, so that the layout matches its reflected struct.
    uint8 IsValid = 0;

    // Unlike the engine, which leaves them undefined, the corners start at zero (and the box invalid).
    constexpr TBox() = default;
    constexpr explicit TBox(EForceInit) {}
    constexpr TBox(const TVector<T>& InMin, const TVector<T>& InMax) : Min(InMin), Max(InMax), IsValid(1) {}

    // The smallest box around the points; no points give an invalid box.
    TBox(const TVector<T>* Points, int32 Count)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            *this += Points[Index];
        }
    }

    explicit TBox(const TArray<TVector<T>>& Points) : TBox(Points.GetData(), Points.Num()) {}

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TBox(const TBox<FArg>& From) : Min(From.Min), Max(From.Max), IsValid(From.IsValid)
    {
    }

    static TBox BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent)
    {
        return TBox(Origin - Extent, Origin + Extent);
    }

    TBox& operator+=(const TVector<T>& Other)
    {
        if (IsValid)
        {
            Min = Min.ComponentMin(Other);
            Max = Max.ComponentMax(Other);
        }
        else
        {
            Min = Max = Other;
            IsValid = 1;
        }
        return *this;
    }

    TBox& operator+=(const TBox& Other)
    {
        if (IsValid && Other.IsValid)
        {
            Min = Min.ComponentMin(Other.Min);
            Max = Max.ComponentMax(Other.Max);
        }
        else if (Other.IsValid)
        {
            *this = Other;
        }
        return *this;
    }

    TBox operator+(const TVector<T>& Other) const { return TBox(*this) += Other; }
    TBox operator+(const TBox& Other) const { return TBox(*this) += Other; }

    bool operator==(const TBox& Other) const
    {
        return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid;
    }
    bool operator!=(const TBox& Other) const { return !(*this == Other); }

    bool Equals(const TBox& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
    }

    // Size.

    TVector<T> GetCenter() const { return (Min + Max) * T(0.5); }
    // Half the size along each axis.
    TVector<T> GetExtent() const { return (Max - Min) * T(0.5); }
    TVector<T> GetSize() const { return Max - Min; }
    T GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }

    void GetCenterAndExtents(TVector<T>& Center, TVector<T>& Extents) const
    {
        Extents = GetExtent();
        Center = Min + Extents;
    }

    // Containment and overlap.

    // Strictly inside: a point on a face is not.
    bool IsInside(const TVector<T>& In) const
    {
        return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
    }

    bool IsInsideOrOn(const TVector<T>& In) const
    {
        return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
    }

    bool IsInside(const TBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }

    // Boxes that share only a face still intersect.
    bool Intersect(const TBox& Other) const
    {
        return Min.X <= Other.Max.X && Other.Min.X <= Max.X && Min.Y <= Other.Max.Y && Other.Min.Y <= Max.Y &&
               Min.Z <= Other.Max.Z && Other.Min.Z <= Max.Z;
    }

    // The common part; an invalid box when there is none.
    TBox Overlap(const TBox& Other) const
    {
        if (!Intersect(Other))
        {
            return TBox(ForceInit);
        }
        return TBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
    }

    TVector<T> GetClosestPointTo(const TVector<T>& Point) const { return Point.BoundToBox(Min, Max); }

    // Moving and growing.

    TBox ExpandBy(T W) const { return TBox(Min - TVector<T>(W), Max + TVector<T>(W)); }
    TBox ExpandBy(const TVector<T>& V) const { return TBox(Min - V, Max + V); }
    TBox ExpandBy(const TVector<T>& Neg, const TVector<T>& Pos) const { return TBox(Min - Neg, Max + Pos); }
    TBox ShiftBy(const TVector<T>& Offset) const { return TBox(Min + Offset, Max + Offset); }
    TBox MoveTo(const TVector<T>& Destination) const { return ShiftBy(Destination - GetCenter()); }

    // The axis-aligned box around the transformed box.
    TBox TransformBy(const TMatrix<T>& M) const
    {
        if (!IsValid)
        {
            return TBox(ForceInit);
        }
        const TVector<T> Extent = GetExtent();
        const TVector<T> NewExtent = M.GetScaledAxis(EAxis::X).GetAbs() * Extent.X +
                                     M.GetScaledAxis(EAxis::Y).GetAbs() * Extent.Y +
                                     M.GetScaledAxis(EAxis::Z).GetAbs() * Extent.Z;
        return BuildAABB(M.TransformPosition(GetCenter()), NewExtent);
    }

    TBox TransformBy(const TTransform<T>& M) const { return TransformBy(M.ToMatrixWithScale()); }

    FString ToString() const
    {
        return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"),
                               *Min.ToString(), *Max.ToString());
    }
};
} // namespace UE::Math
