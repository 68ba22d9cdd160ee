/*
 * Exercises the axis-aligned box type: growing a box from points and other boxes, deriving center,
 * extent, size and volume, transforming it, converting it to box-sphere bounds, and running
 * overlap and distance queries. Each test builds boxes from literal corners and checks the results
 * against values worked out by hand, so changing an expected number means redoing that arithmetic.
 * A default or ForceInit box starts invalid. The tests require that adding such a box to another
 * one, or transforming it, gives the validity shown in the assertions.
 */
#include "MathTestHelpers.h"

namespace
{

TEST(BoxTest, AccumulatesPointsFromEmpty)
{
	// ForceInit yields an empty box, so IsValid stays false until the first point arrives, and
	// that first point sets both Min and Max.
	FBox Box(ForceInit);
	EXPECT_FALSE(Box.IsValid);

	Box += FVector(1, 2, 3);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(1, 2, 3));
	EXPECT_EQ(Box.Max, FVector(1, 2, 3));

	Box += FVector(-1, 5, 0);
	Box += FVector(3, 4, 1);
	EXPECT_EQ(Box.Min, FVector(-1, 2, 0));
	EXPECT_EQ(Box.Max, FVector(3, 5, 3));
	// Min (-1,2,0) and Max (3,5,3) give the midpoint (1,3.5,1.5) as center, half the difference
	// (2,1.5,1.5) as extent, the full difference (4,3,3) as size, and 4*3*3 = 36 as volume.
	EXPECT_EQ(Box.GetCenter(), FVector(1, 3.5, 1.5));
	EXPECT_EQ(Box.GetExtent(), FVector(2, 1.5, 1.5));
	EXPECT_EQ(Box.GetSize(), FVector(4, 3, 3));
	EXPECT_DOUBLE_EQ(Box.GetVolume(), 36.0);
	// IsInside is strict: x = -1 lies on the Min face, so it fails there while IsInsideOrOn
	// accepts it.
	EXPECT_TRUE(Box.IsInside(FVector(0, 3, 1)));
	EXPECT_FALSE(Box.IsInside(FVector(-1, 3, 1)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(-1, 3, 1)));
}

TEST(BoxTest, AddingBoxesIgnoresEmptyOnes)
{
	const FBox Unit(FVector(0, 0, 0), FVector(1, 1, 1));
	FBox Sum;
	// Adding an invalid box must change nothing, so an empty sum stays invalid and a valid sum
	// keeps its corners.
	Sum += FBox();
	EXPECT_FALSE(Sum.IsValid);
	Sum += Unit;
	EXPECT_TRUE(Sum.IsValid);
	EXPECT_EQ(Sum, Unit);
	Sum += FBox();
	EXPECT_EQ(Sum, Unit);
	// The union with (-2,0.5,0.5)-(-1,3,0.75) widens x down to -2 and y up to 3, while z stays
	// within the unit box's 0..1.
	Sum += FBox(FVector(-2, 0.5, 0.5), FVector(-1, 3, 0.75));
	EXPECT_EQ(Sum.Min, FVector(-2, 0, 0));
	EXPECT_EQ(Sum.Max, FVector(1, 3, 1));

	const FVector Points[] = {FVector(1, 1, 1), FVector(-1, 0, 2)};
	// Building from an array and a count spans every listed point, here per-axis min (-1,0,1) and
	// max (1,1,2).
	const FBox FromPoints(Points, 2);
	EXPECT_EQ(FromPoints.Min, FVector(-1, 0, 1));
	EXPECT_EQ(FromPoints.Max, FVector(1, 1, 2));
}

TEST(BoxTest, TransformedBoxHoldsTheTransformedCorners)
{
	const FBox Box(FVector(-1, -2, -3), FVector(1, 2, 3));
	const FTransform Transform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2));
	// All eight corners are mapped and re-boxed: scale 2 gives (-2,-4,-6)-(2,4,6), yaw 90 sends Y
	// onto -X so x spans -4..4 and y spans -2..2, and the offset moves x to 6..14.
	const FBox Moved = Box.TransformBy(Transform);
	EXPECT_VECTOR_NEAR(Moved.Min, FVector(6, -2, -6), 1e-9);
	EXPECT_VECTOR_NEAR(Moved.Max, FVector(14, 2, 6), 1e-9);
	// An invalid box must stay invalid after a transform rather than pick up the transformed
	// origin.
	EXPECT_FALSE(FBox().TransformBy(Transform).IsValid);

	// Bounds from a box keep its center and half-size, and the radius is the half-diagonal,
	// sqrt(1+4+9) = sqrt(14).
	const FBoxSphereBounds Bounds(Box);
	EXPECT_EQ(Bounds.Origin, FVector(0, 0, 0));
	EXPECT_EQ(Bounds.BoxExtent, FVector(1, 2, 3));
	EXPECT_DOUBLE_EQ(Bounds.SphereRadius, FMath::Sqrt(14.0));
	EXPECT_EQ(Bounds.GetBox(), Box);
	// The origin lands on the translation, the extent is the re-boxed half-size (4,2,6), and the
	// radius grows by the uniform scale of 2.
	const FBoxSphereBounds MovedBounds = Bounds.TransformBy(Transform);
	EXPECT_VECTOR_NEAR(MovedBounds.Origin, FVector(10, 0, 0), 1e-9);
	EXPECT_VECTOR_NEAR(MovedBounds.BoxExtent, FVector(4, 2, 6), 1e-9);
	EXPECT_NEAR(MovedBounds.SphereRadius, 2.0 * FMath::Sqrt(14.0), 1e-9);
}

TEST(BoxTest, OverlapAndIntersection)
{
	const FBox A(FVector(0, 0, 0), FVector(2, 2, 2));
	const FBox B(FVector(1, 1, 1), FVector(3, 3, 3));
	const FBox C(FVector(5, 5, 5), FVector(6, 6, 6));
	EXPECT_TRUE(A.Intersect(B));
	EXPECT_FALSE(A.Intersect(C));
	// Overlap takes the per-axis max of the mins and min of the maxes, and disjoint boxes such as
	// A and C give an invalid box.
	EXPECT_EQ(A.Overlap(B), FBox(FVector(1, 1, 1), FVector(2, 2, 2)));
	EXPECT_FALSE(A.Overlap(C).IsValid);
	// (3,3,1) lies 1 beyond A's max on X and on Y and inside on Z, so the squared distance is
	// 1+1+0 = 2.
	EXPECT_DOUBLE_EQ(A.ComputeSquaredDistanceToPoint(FVector(3, 3, 1)), 2.0);
	// Clamping (3,-1,1) into A per axis gives (2,0,1).
	EXPECT_EQ(A.GetClosestPointTo(FVector(3, -1, 1)), FVector(2, 0, 1));
}

}
