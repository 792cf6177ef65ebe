/*
 * Lets a header name the math types in pointers, references and signatures without including their
 * definitions. The templates are declared in UE::Math, then made available globally through alias
 * templates and through fixed names for the common element types. Code that creates a value, reads
 * a member or needs the size must include the type's own header.
 */
#pragma once

// Names of the math types without their definitions, for headers that only pass them around.
// Double precision is the default everywhere; the float variants carry an "f" suffix.

#include "CoreTypes.h"

#include <iosfwd>

// Lets a value type choose at construction whether it starts zeroed.
enum EForceInit
{
    // Both enumerators have the same type, so either one selects the same EForceInit constructor.
    ForceInit,
    ForceInitToZero
};

// A separate type, so that a constructor can be overloaded on it apart from EForceInit.
enum ENoInit
{
    NoInit
};

namespace UE::Math
{
// Each definition must keep this single type parameter, or it would no longer match its
// declaration here.
template <typename T> struct TVector;
template <typename T> struct TVector2;
template <typename T> struct TRotator;
template <typename T> struct TQuat;
template <typename T> struct TTransform;
template <typename T> struct TPlane;
template <typename T> struct TBox;
template <typename T> struct TMatrix;
template <typename T> struct TIntPoint;
template <typename T> struct TIntVector3;

// Host-side, for test failures: every math value prints as its ToString().
template <typename TMathValue>
    requires requires(const TMathValue& Value) { Value.ToString(); }
// The type must be complete where this is called: one that is only declared has no ToString to
// find, so the constraint fails and the overload drops out.
void PrintTo(const TMathValue& Value, std::ostream* Stream)
{
    PrintTo(Value.ToString(), Stream);
}
} // namespace UE::Math

// An alias names the same type as the one in UE::Math, so overloads written for either spelling
// match. A global struct template declared under one of these names would clash with the alias.
template <typename T> using TVector = UE::Math::TVector<T>;
template <typename T> using TVector2 = UE::Math::TVector2<T>;
template <typename T> using TRotator = UE::Math::TRotator<T>;
template <typename T> using TQuat = UE::Math::TQuat<T>;
template <typename T> using TTransform = UE::Math::TTransform<T>;
template <typename T> using TPlane = UE::Math::TPlane<T>;
template <typename T> using TBox = UE::Math::TBox<T>;
template <typename T> using TMatrix = UE::Math::TMatrix<T>;
template <typename T> using TIntPoint = UE::Math::TIntPoint<T>;
template <typename T> using TIntVector3 = UE::Math::TIntVector3<T>;

using FVector = UE::Math::TVector<double>;
using FVector3d = UE::Math::TVector<double>;
using FVector3f = UE::Math::TVector<float>;
using FVector2D = UE::Math::TVector2<double>;
using FVector2d = UE::Math::TVector2<double>;
using FVector2f = UE::Math::TVector2<float>;
using FRotator = UE::Math::TRotator<double>;
using FRotator3d = UE::Math::TRotator<double>;
using FRotator3f = UE::Math::TRotator<float>;
using FQuat = UE::Math::TQuat<double>;
using FQuat4d = UE::Math::TQuat<double>;
using FQuat4f = UE::Math::TQuat<float>;
using FTransform = UE::Math::TTransform<double>;
using FTransform3d = UE::Math::TTransform<double>;
using FTransform3f = UE::Math::TTransform<float>;
using FPlane = UE::Math::TPlane<double>;
using FPlane4d = UE::Math::TPlane<double>;
using FPlane4f = UE::Math::TPlane<float>;
using FBox = UE::Math::TBox<double>;
using FBox3d = UE::Math::TBox<double>;
using FBox3f = UE::Math::TBox<float>;
using FMatrix = UE::Math::TMatrix<double>;
using FMatrix44d = UE::Math::TMatrix<double>;
using FMatrix44f = UE::Math::TMatrix<float>;
using FIntPoint = UE::Math::TIntPoint<int32>;
using FInt32Point = UE::Math::TIntPoint<int32>;
using FInt64Point = UE::Math::TIntPoint<int64>;
using FIntVector = UE::Math::TIntVector3<int32>;
using FInt32Vector = UE::Math::TIntVector3<int32>;
using FInt64Vector = UE::Math::TIntVector3<int64>;

// Plain structs in the global namespace, so they are declared directly and need no alias.
struct FColor;
struct FLinearColor;
