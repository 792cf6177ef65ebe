/*
 * Checks planes, line and segment intersections, closest points and axis-aligned boxes against
 * cases small enough to work by hand. The plane tests share one horizontal plane, and the
 * table-driven tests run each row through the same calls, with a label or the input printed where
 * a failure would be hard to place. Results that come out exact are compared with equality, and
 * those that pass through rotations or divisions mostly with the tolerant IsNear.
 */
#include "MathTestSupport.h"

#include "Math/Box.h"
#include "Math/Plane.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The plane z = 10, normal up.
const FPlane Floor10(FVector(0, 0, 10), FVector(0, 0, 1));

TEST(Host_MathGeometry, PlaneThroughAPointWithANormal)
{
    // A plane holds the points P with Normal | P = W, so W here is 0 * 0 + 0 * 0 + 1 * 10 = 10.
    EXPECT_EQ(Floor10, FPlane(0, 0, 1, 10));
    // The normal is used as given, not scaled to unit length: W = 0 * 1 + 2 * 2 + 0 * 3 = 4,
    // though the plane itself lies at y = 2.
    EXPECT_DOUBLE_EQ(FPlane(FVector(1, 2, 3), FVector(0, 2, 0)).W, 4.0);
    // The result is signed: 13 - 10 = 3 above the plane, 4 - 10 = -6 below it.
    EXPECT_DOUBLE_EQ(Floor10.PlaneDot(FVector(5, 5, 13)), 3.0);
    EXPECT_DOUBLE_EQ(Floor10.PlaneDot(FVector(5, 5, 4)), -6.0);
    EXPECT_EQ(Floor10.GetNormal(), FVector(0, 0, 1));
    EXPECT_EQ(Floor10.GetOrigin(), FVector(0, 0, 10));
    // The order of the points picks the side the normal faces: the first edge runs along +X and
    // the second along +Y, which gives +Z.
    EXPECT_TRUE(IsNear(FPlane(FVector(0, 0, 2), FVector(1, 0, 2), FVector(0, 1, 2)), FPlane(0, 0, 1, 2)));
    // Flipping negates W along with the normal, so the same points still satisfy the equation: -z
    // = -10.
    EXPECT_EQ(Floor10.Flip(), FPlane(0, 0, -1, -10));
    EXPECT_FALSE(FPlane(ForceInit).IsValid());
    EXPECT_EQ(FPlane(), FPlane(0, 0, 0, 0));
}

TEST(Host_MathGeometry, SegmentPlaneIntersectionCrossingTouchingAndMissing)
{
    struct FCase { FVector Start; FVector End; bool bHit; FVector Point; };
    // The slanted case climbs 20 in z, so it meets z = 10 halfway, where x = 5. A segment lying in
    // the plane has no single crossing, and its start point is the answer.
    const FCase Cases[] = {
        {FVector(0, 0, 0), FVector(0, 0, 20), true, FVector(0, 0, 10)},    // straight through
        {FVector(0, 0, 0), FVector(10, 0, 20), true, FVector(5, 0, 10)},   // slanted
        {FVector(10, 0, 20), FVector(0, 0, 0), true, FVector(5, 0, 10)},   // from above
        {FVector(0, 0, 0), FVector(0, 0, 10), true, FVector(0, 0, 10)},    // ends on the plane
        {FVector(3, 0, 10), FVector(3, 0, 20), true, FVector(3, 0, 10)},   // starts on the plane
        {FVector(1, 2, 10), FVector(5, 6, 10), true, FVector(1, 2, 10)},   // lies in the plane
        {FVector(0, 0, 0), FVector(0, 0, 5), false, FVector()},            // stops short
        {FVector(0, 0, 0), FVector(10, 0, 0), false, FVector()},           // parallel below
        {FVector(0, 0, 30), FVector(50, 50, 11), false, FVector()},        // stays above
        {FVector(2, 2, 2), FVector(2, 2, 2), false, FVector()},            // a point off the plane
    };
    for (const FCase& Case : Cases)
    {
        // A value that no case expects as a hit, so that any write to it on a miss is noticed.
        FVector Point(-1, -1, -1);
        const bool bHit = FMath::SegmentPlaneIntersection(Case.Start, Case.End, Floor10, Point);
        const std::string Label = (Case.Start.ToString() + TEXT(" to ") + Case.End.ToString()).ToUtf8();
        EXPECT_EQ(bHit, Case.bHit) << Label;
        if (Case.bHit)
        {
            EXPECT_TRUE(IsNear(Point, Case.Point, 1e-12)) << Label;
        }
        else
        {
            EXPECT_EQ(Point, FVector(-1, -1, -1)) << "a miss leaves the output alone: " << Label;
        }
    }
}

TEST(Host_MathGeometry, LineAndRayPlaneIntersections)
{
    // The two points only fix the line. Each step from the first to the second climbs 1, so z = 10
    // takes ten steps and x reaches 10 as well, far past the second point.
    EXPECT_TRUE(IsNear(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(1, 0, 1), Floor10), FVector(10, 0, 10)));
    EXPECT_TRUE(IsNear(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(1, 0, 1), FVector(0, 0, 10),
                                                    FVector(0, 0, 1)),
                       FVector(10, 0, 10)));
    // The line through both points goes on beyond them.
    EXPECT_TRUE(IsNear(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(0, 0, -1), Floor10), FVector(0, 0, 10)));
    // The second argument is a direction here, not a second point, and need not have unit length.
    EXPECT_TRUE(IsNear(FMath::RayPlaneIntersection(FVector(1, 1, 0), FVector(0, 0, 2), Floor10), FVector(1, 1, 10)));
    // The parameter counts lengths of the direction vector, not units of distance: the direction
    // climbs 2 per step, so 10 / 2 = 5.
    EXPECT_DOUBLE_EQ(FMath::RayPlaneIntersectionParam(FVector(1, 1, 0), FVector(0, 0, 2), Floor10), 5.0);
    // Parallel lines have no intersection: the result is not finite.
    EXPECT_TRUE(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(1, 0, 0), Floor10).ContainsNaN());
}

TEST(Host_MathGeometry, DistancesToLinesAndSegments)
{
    FVector Closest;
    // The direction of length 2 must not scale the result: the nearest point is (5, 0, 0), and the
    // distance is the root of 3 * 3 + 4 * 4, which is 5.
    EXPECT_DOUBLE_EQ(FMath::PointDistToLine(FVector(5, 3, 4), FVector(2, 0, 0), FVector(0, 0, 0), Closest), 5.0);
    EXPECT_EQ(Closest, FVector(5, 0, 0));
    // A zero direction gives no line, so the distance is taken to the origin point itself.
    EXPECT_DOUBLE_EQ(FMath::PointDistToLine(FVector(3, 4, 0), FVector::ZeroVector, FVector(0, 0, 0)), 5.0);

    // The two expected points differ where the projection falls outside the segment: x = -4 is
    // pulled back to 0 on the segment but stays at -4 on the line.
    struct FCase { FVector Point; FVector OnSegment; FVector OnLine; };
    // The segment from (0, 0, 0) to (10, 0, 0).
    const FCase Cases[] = {
        {FVector(5, 3, 0), FVector(5, 0, 0), FVector(5, 0, 0)},
        {FVector(-4, 3, 0), FVector(0, 0, 0), FVector(-4, 0, 0)},
        {FVector(14, 0, 3), FVector(10, 0, 0), FVector(14, 0, 0)},
    };
    const FVector Start(0, 0, 0);
    const FVector End(10, 0, 0);
    for (const FCase& Case : Cases)
    {
        // Mind the argument order: this call takes the point first, while the two below take it
        // last.
        EXPECT_EQ(FMath::ClosestPointOnSegment(Case.Point, Start, End), Case.OnSegment);
        // ClosestPointOnLine stops at the end points, so it is held to the segment's answer; the
        // infinite variant below is the one that runs on.
        EXPECT_EQ(FMath::ClosestPointOnLine(Start, End, Case.Point), Case.OnSegment);
        EXPECT_EQ(FMath::ClosestPointOnInfiniteLine(Start, End, Case.Point), Case.OnLine);
        EXPECT_DOUBLE_EQ(FMath::PointDistToSegment(Case.Point, Start, End), (Case.Point - Case.OnSegment).Size());
    }
    // The nearest point is the start, so the square is 4 * 4 + 3 * 3 = 25, with no root taken.
    EXPECT_DOUBLE_EQ(FMath::PointDistToSegmentSquared(FVector(-4, 3, 0), Start, End), 25.0);
    // A segment of no length is its start point.
    EXPECT_EQ(FMath::ClosestPointOnSegment(FVector(9, 9, 9), FVector(1, 2, 3), FVector(1, 2, 3)), FVector(1, 2, 3));
}

TEST(Host_MathGeometry, LineSphereIntersectionCountsAnyPointInTheBall)
{
    // Dir has unit length in each case, so Length is the distance covered. From the origin along X
    // the ball begins at x = 10 - 2 = 8, which is why 7 misses and 8 hits.
    struct FCase { FVector Start; FVector Dir; double Length; bool bHit; };
    // The ball of radius 2 around (10, 0, 0).
    const FCase Cases[] = {
        {FVector(0, 0, 0), FVector(1, 0, 0), 20.0, true},   // passes through
        {FVector(0, 0, 0), FVector(1, 0, 0), 7.0, false},   // stops short
        {FVector(0, 0, 0), FVector(1, 0, 0), 8.0, true},    // ends on the surface
        {FVector(0, 2, 0), FVector(1, 0, 0), 20.0, true},   // grazes the surface
        {FVector(0, 3, 0), FVector(1, 0, 0), 20.0, false},  // passes beside
        {FVector(10, 1, 0), FVector(0, 1, 0), 5.0, true},   // starts inside
        {FVector(20, 0, 0), FVector(1, 0, 0), 5.0, false},  // points away
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FMath::LineSphereIntersection(Case.Start, Case.Dir, Case.Length, FVector(10, 0, 0), 2.0), Case.bHit)
            << Case.Start.ToString().ToUtf8() << " length " << Case.Length;
    }
}

TEST(Host_MathGeometry, BoxCentreExtentAndSize)
{
    // The centre is halfway between the corners, (-1 + 3) / 2 = 1 in x, and the extent is half the
    // size, 4 / 2 = 2.
    const FBox Box(FVector(-1, -2, -3), FVector(3, 2, 1));
    EXPECT_EQ(Box.IsValid, 1);
    EXPECT_EQ(Box.GetCenter(), FVector(1, 0, -1));
    EXPECT_EQ(Box.GetExtent(), FVector(2, 2, 2));
    EXPECT_EQ(Box.GetSize(), FVector(4, 4, 4));
    EXPECT_DOUBLE_EQ(Box.GetVolume(), 64.0);
    FVector Center, Extents;
    Box.GetCenterAndExtents(Center, Extents);
    EXPECT_EQ(Center, FVector(1, 0, -1));
    EXPECT_EQ(Extents, FVector(2, 2, 2));
    // The margin goes on both sides of each axis, so the size grows from 4 to 6.
    EXPECT_EQ(Box.ExpandBy(1.0), FBox(FVector(-2, -3, -4), FVector(4, 3, 2)));
    EXPECT_EQ(Box.ShiftBy(FVector(1, 1, 1)), FBox(FVector(0, -1, -2), FVector(4, 3, 2)));
    // MoveTo places the centre at the given point, not the lower corner.
    EXPECT_EQ(Box.MoveTo(FVector(0, 0, 0)).GetCenter(), FVector(0, 0, 0));
}

TEST(Host_MathGeometry, BoxGrowsFromNothing)
{
    // An empty box must take its first point as both corners. If it grew from zero corners
    // instead, adding (1, 5, -2) would leave the origin inside.
    FBox Box(ForceInit);
    EXPECT_EQ(Box.IsValid, 0);
    Box += FVector(1, 5, -2);
    EXPECT_EQ(Box, FBox(FVector(1, 5, -2), FVector(1, 5, -2)));
    Box += FVector(-1, 6, 0);
    EXPECT_EQ(Box, FBox(FVector(-1, 5, -2), FVector(1, 6, 0)));
    // Adding an empty box must change nothing, and an empty box that gains a valid one must become
    // equal to it. In both directions the validity flag decides, not the stored corners.
    Box += FBox(ForceInit);
    EXPECT_EQ(Box, FBox(FVector(-1, 5, -2), FVector(1, 6, 0)));
    FBox Empty(ForceInit);
    Empty += Box;
    EXPECT_EQ(Empty, Box);
    const FVector Points[] = {FVector(1, 2, 3), FVector(-1, 0, 7), FVector(0, 4, 5)};
    // Least and greatest are taken per axis, so neither corner has to be one of the points: x runs
    // from -1 to 1, y from 0 to 4, z from 3 to 7.
    EXPECT_EQ(FBox(Points, 3), FBox(FVector(-1, 0, 3), FVector(1, 4, 7)));
    // A count of zero gives the empty box even though the pointer is good.
    EXPECT_EQ(FBox(Points, 0).IsValid, 0);
    EXPECT_EQ(FBox(TArray<FVector>{FVector(1, 2, 3), FVector(0, 4, 5)}), FBox(FVector(0, 2, 3), FVector(1, 4, 5)));
}

TEST(Host_MathGeometry, BoxContainmentAndOverlap)
{
    const FBox Box(FVector(0, 0, 0), FVector(10, 10, 10));
    EXPECT_TRUE(Box.IsInside(FVector(5, 5, 5)));
    // IsInside is strict and leaves out the faces; IsInsideOrOn counts them.
    EXPECT_FALSE(Box.IsInside(FVector(10, 5, 5)));
    EXPECT_TRUE(Box.IsInsideOrOn(FVector(10, 5, 5)));
    EXPECT_FALSE(Box.IsInsideOrOn(FVector(10.001, 5, 5)));
    EXPECT_TRUE(Box.IsInside(FBox(FVector(1, 1, 1), FVector(9, 9, 9))));
    EXPECT_TRUE(Box.Intersect(FBox(FVector(10, 0, 0), FVector(20, 10, 10))));  // sharing a face
    EXPECT_FALSE(Box.Intersect(FBox(FVector(10.5, 0, 0), FVector(20, 10, 10))));
    // The overlap takes the greater lower bound and the smaller upper bound on each axis: x from 5
    // to 10, y from 0 to 5, z from 5 to 10.
    EXPECT_EQ(Box.Overlap(FBox(FVector(5, -5, 5), FVector(15, 5, 15))), FBox(FVector(5, 0, 5), FVector(10, 5, 10)));
    // Boxes that share nothing give an invalid box, so callers must look at IsValid before using
    // the corners.
    EXPECT_EQ(Box.Overlap(FBox(FVector(20, 20, 20), FVector(30, 30, 30))).IsValid, 0);
    // Each axis is clamped by itself: -5 rises to 0, 5 stays, 20 drops to 10.
    EXPECT_EQ(Box.GetClosestPointTo(FVector(-5, 5, 20)), FVector(0, 5, 10));
}

TEST(Host_MathGeometry, TransformedBoxIsTheBoxAroundTheTurnedCorners)
{
    const FBox Box(FVector(-1, -2, -3), FVector(3, 2, 1));
    // Scale y by 2: y in [-4, 4]; yaw 90 swaps to x in [-4, 4], y in [-1, 3]; then x moves by 10.
    const FTransform Turn(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(1, 2, 1));
    EXPECT_TRUE(IsNear(Box.TransformBy(Turn), FBox(FVector(6, -1, -3), FVector(14, 3, 1))));
    // A square turned by 45 degrees reaches its corners' distance along both axes.
    const double Root2 = std::sqrt(2.0);
    const FBox Square(FVector(-1, -1, 0), FVector(1, 1, 0));
    EXPECT_TRUE(IsNear(Square.TransformBy(FTransform(FRotator(0, 45, 0))), FBox(FVector(-Root2, -Root2, 0),
                                                                              FVector(Root2, Root2, 0))));
    // An empty box must stay empty; turning its corners like ordinary points would produce a valid
    // box around the offset.
    EXPECT_EQ(FBox(ForceInit).TransformBy(Turn).IsValid, 0);
    EXPECT_EQ(FBox(FVector(0, 0, 0), FVector(1, 2, 3)).ToString(),
              FString(TEXT("IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=2.000 Z=3.000)")));
}
} // namespace
