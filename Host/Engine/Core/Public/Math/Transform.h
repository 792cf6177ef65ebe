#pragma once

// Scale, then rotation, then translation. A * B applies A first, then B, as the engine's transforms do: a
// component's world transform is its relative transform times its parent's world transform.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/Matrix.h"
#include "Math/MathFwd.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TTransform
{
    using FReal = T;

    // Public so that the host can describe the layout to the reflection system; module code uses the accessors.
    TQuat<T> Rotation;
    TVector<T> Translation;
    TVector<T> Scale3D = TVector<T>(T(1));

    static const TTransform Identity;

    TTransform() = default;
    explicit TTransform(EForceInit) {}
    explicit TTransform(const TVector<T>& InTranslation) : Translation(InTranslation) {}
    explicit TTransform(const TQuat<T>& InRotation) : Rotation(InRotation) {}
    explicit TTransform(const TRotator<T>& InRotation) : Rotation(InRotation) {}

    TTransform(const TQuat<T>& InRotation, const TVector<T>& InTranslation,
               const TVector<T>& InScale3D = TVector<T>::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }

    TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation,
               const TVector<T>& InScale3D = TVector<T>::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    explicit TTransform(const TTransform<FArg>& From)
        : Rotation(From.Rotation), Translation(From.Translation), Scale3D(From.Scale3D)
    {
    }

    // Parts.

    TVector<T> GetLocation() const { return Translation; }
    const TVector<T>& GetTranslation() const { return Translation; }
    void SetLocation(const TVector<T>& Origin) { Translation = Origin; }
    void SetTranslation(const TVector<T>& NewTranslation) { Translation = NewTranslation; }
    void AddToTranslation(const TVector<T>& DeltaTranslation) { Translation += DeltaTranslation; }
    const TQuat<T>& GetRotation() const { return Rotation; }
    void SetRotation(const TQuat<T>& NewRotation) { Rotation = NewRotation; }
    TRotator<T> Rotator() const { return Rotation.Rotator(); }
    const TVector<T>& GetScale3D() const { return Scale3D; }
    void SetScale3D(const TVector<T>& NewScale3D) { Scale3D = NewScale3D; }
    void SetIdentity() { *this = Identity; }

    void SetComponents(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D)
    {
        Rotation = InRotation;
        Translation = InTranslation;
        Scale3D = InScale3D;
    }

    // The unit axis after rotation.
    TVector<T> GetUnitAxis(EAxis::Type InAxis) const { return Rotation.RotateVector(UnitAxis(InAxis)); }
    // The axis after scale and rotation.
    TVector<T> GetScaledAxis(EAxis::Type InAxis) const
    {
        return Rotation.RotateVector(UnitAxis(InAxis) * Scale3D.GetComponentForAxis(InAxis));
    }

    // Into the transform's parent space.

    TVector<T> TransformPosition(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
    TVector<T> TransformPositionNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V) + Translation; }
    TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
    TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
    TQuat<T> TransformRotation(const TQuat<T>& Q) const { return Rotation * Q; }

    // Back out of it. A scale component of magnitude 1e-8 or less divides to 0 rather than to infinity.

    TVector<T> InverseTransformPosition(const TVector<T>& V) const
    {
        return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
    }

    TVector<T> InverseTransformPositionNoScale(const TVector<T>& V) const
    {
        return Rotation.UnrotateVector(V - Translation);
    }

    TVector<T> InverseTransformVector(const TVector<T>& V) const
    {
        return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
    }

    TVector<T> InverseTransformVectorNoScale(const TVector<T>& V) const { return Rotation.UnrotateVector(V); }
    TQuat<T> InverseTransformRotation(const TQuat<T>& Q) const { return Rotation.Inverse() * Q; }

    // Composition.

    // This transform first, then Other.
    TTransform operator*(const TTransform& Other) const
    {
        return TTransform(Other.Rotation * Rotation,
                          Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation,
                          Scale3D * Other.Scale3D);
    }

    TTransform& operator*=(const TTransform& Other) { return *this = *this * Other; }
    TTransform operator*(const TQuat<T>& Other) const { return *this * TTransform(Other); }

    // T * T.Inverse() is the identity. Other points map back exactly only while the scale is uniform or the
    // rotation keeps the axes apart; InverseTransformPosition is exact for any scale.
    TTransform Inverse() const
    {
        const TQuat<T> InvRotation = Rotation.Inverse();
        const TVector<T> InvScale = GetSafeScaleReciprocal(Scale3D);
        return TTransform(InvRotation, InvRotation.RotateVector(InvScale * -Translation), InvScale);
    }

    // This transform relative to Other: the result R satisfies R * Other == *this.
    TTransform GetRelativeTransform(const TTransform& Other) const
    {
        const TVector<T> InvScale = GetSafeScaleReciprocal(Other.Scale3D);
        const TQuat<T> InvRotation = Other.Rotation.Inverse();
        return TTransform(InvRotation * Rotation, InvRotation.RotateVector(Translation - Other.Translation) * InvScale,
                          Scale3D * InvScale);
    }

    // Blending.

    // Translation and scale straight between the two, rotation along the shorter arc.
    void Blend(const TTransform& Atom1, const TTransform& Atom2, T Alpha)
    {
        Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha);
        Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha);
        Rotation = TQuat<T>::FastLerp(Atom1.Rotation, Atom2.Rotation, Alpha).GetNormalized();
    }

    // Comparisons; a rotation equals its negated quaternion.

    bool RotationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return Rotation.Equals(Other.Rotation, Tolerance);
    }

    bool TranslationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return Translation.Equals(Other.Translation, Tolerance);
    }

    bool Scale3DEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return Scale3D.Equals(Other.Scale3D, Tolerance);
    }

    bool Equals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance) &&
               Scale3DEquals(Other, Tolerance);
    }

    bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }

    // Matrices.

    TMatrix<T> ToMatrixWithScale() const
    {
        return TMatrix<T>(GetScaledAxis(EAxis::X), GetScaledAxis(EAxis::Y), GetScaledAxis(EAxis::Z), Translation);
    }

    TMatrix<T> ToMatrixNoScale() const
    {
        return TMatrix<T>(GetUnitAxis(EAxis::X), GetUnitAxis(EAxis::Y), GetUnitAxis(EAxis::Z), Translation);
    }

    // Translation, rotator and scale: "X,Y,Z|Pitch,Yaw,Roll|X,Y,Z".
    FString ToString() const
    {
        const TRotator<T> R = Rotator();
        return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z,
                               R.Pitch, R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
    }

    static TVector<T> GetSafeScaleReciprocal(const TVector<T>& InScale, T Tolerance = UE_SMALL_NUMBER)
    {
        const auto Reciprocal = [Tolerance](T S) { return FMath::Abs(S) <= Tolerance ? T(0) : T(1) / S; };
        return TVector<T>(Reciprocal(InScale.X), Reciprocal(InScale.Y), Reciprocal(InScale.Z));
    }

private:
    static TVector<T> UnitAxis(EAxis::Type InAxis)
    {
        TVector<T> Axis;
        Axis.SetComponentForAxis(InAxis, T(1));
        return Axis;
    }
};

template <typename T> const TTransform<T> TTransform<T>::Identity{};
} // namespace UE::Math
