/*
 * Pins down the precision model: the unsuffixed math types are double precision, and float and
 * double variants convert only by explicit construction. Values must survive those conversions
 * within each type's tolerance. The static assertions fail compilation if an implicit conversion
 * appears, so making a constructor implicit breaks the build here first. The runtime tests convert
 * vectors, rotators, boxes, transforms, matrices and quaternions in both directions, along with
 * integer vectors and colours. They then cover basic vector products, normalisation and its
 * small-length guards, equality tolerances, NaN detection and hashing.
 */
#include "MathTestHelpers.h"

#include <type_traits>

namespace
{

// The unsuffixed types are double precision, and moving between float and
// double takes an explicit conversion, as in the engine.
static_assert(std::is_same_v<FVector, FVector3d>);
static_assert(std::is_same_v<FVector::FReal, double>);
static_assert(std::is_same_v<FVector3f::FReal, float>);
static_assert(std::is_same_v<FRotator::FReal, double>);
static_assert(std::is_same_v<FTransform::FReal, double>);
// is_convertible tests implicit conversion only, while the is_constructible check that follows
// shows the explicit narrowing constructor still exists.
static_assert(!std::is_convertible_v<FVector, FVector3f>);
static_assert(!std::is_convertible_v<FVector3f, FVector>);
static_assert(std::is_constructible_v<FVector3f, FVector>);
static_assert(!std::is_convertible_v<FQuat4f, FQuat>);
static_assert(!std::is_convertible_v<FTransform, FTransform3f>);
static_assert(!std::is_convertible_v<FMatrix, FMatrix44f>);
static_assert(!std::is_convertible_v<FVector2D, FVector2f>);
static_assert(!std::is_convertible_v<FBox, FBox3f>);

TEST(PrecisionConversionTest, VectorsKeepTheirValues)
{
	// Widening back compares against (double)1e10f, the float-rounded value, so the check holds
	// however float represents 1e10.
	const FVector Double(1.5, -2.25, 1e10);
	const FVector3f Float(Double);
	EXPECT_EQ(Float.X, 1.5f);
	EXPECT_EQ(Float.Y, -2.25f);
	EXPECT_EQ(Float.Z, 1e10f);
	EXPECT_EQ(FVector(Float), FVector(1.5, -2.25, (double)1e10f));

	EXPECT_EQ(FVector2f(FVector2D(0.25, 4)), FVector2f(0.25f, 4.f));
	EXPECT_EQ(FVector4f(FVector4(1, 2, 3, 4)), FVector4f(1, 2, 3, 4));
	EXPECT_EQ(FRotator3f(FRotator(10, 20, 30)), FRotator3f(10, 20, 30));
	EXPECT_EQ(FBox3f(FBox(FVector(0, 0, 0), FVector(1, 2, 3))), FBox3f(FVector3f(0, 0, 0), FVector3f(1, 2, 3)));
	// Double precision keeps what float rounds away.
	EXPECT_NE(FVector3f(FVector(16777217.0, 0, 0)).X, 16777217.0);
}

TEST(PrecisionConversionTest, TransformsAndMatricesConvertBothWays)
{
	const FTransform Double(FRotator(10, 20, 30), FVector(100, 200, 300), FVector(1, 2, 3));
	const FTransform3f Float(Double);
	// A round trip through float is only expected to agree to 1e-4, since angles and translations
	// up to 300 lose digits in float.
	EXPECT_TRUE(FTransform(Float).Equals(Double, 1e-4));
	EXPECT_TRUE(Float.Rotator().Equals(FRotator3f(10, 20, 30), 1e-3f));
	// The float result is widened to FVector before it is compared with the double result.
	EXPECT_VECTOR_NEAR(
		FVector(Float.TransformPosition(FVector3f(1, 1, 1))), Double.TransformPosition(FVector(1, 1, 1)), 1e-3);

	// The matrix includes scale, so the float copy carries rotation, scale and translation
	// together.
	const FMatrix44f FloatMatrix(Double.ToMatrixWithScale());
	EXPECT_TRUE(FMatrix(FloatMatrix).Equals(Double.ToMatrixWithScale(), 1e-4));
	EXPECT_TRUE(FQuat(FQuat4f(Double.GetRotation())).Equals(Double.GetRotation(), 1e-6));
}

TEST(PrecisionConversionTest, IntegerVectorsAndColours)
{
	EXPECT_EQ(FVector(FIntVector(1, -2, 3)), FVector(1, -2, 3));
	EXPECT_EQ(FVector2D(FIntPoint(4, 5)), FVector2D(4, 5));
	// IntPoint rounds each component half up, the floor of x+0.5: 2.5 gives 3 and -2.5 gives -2.
	EXPECT_EQ(FVector2D(2.5, -2.5).IntPoint(), FIntPoint(3, -2));
	// Vector-from-colour drops alpha, and colour-from-vector fills alpha with 1.
	EXPECT_EQ(FVector(FLinearColor(0.5f, 0.25f, 1.f)), FVector(0.5, 0.25, 1.0));
	EXPECT_EQ(FLinearColor(FVector(0.5, 0.25, 1.0)), FLinearColor(0.5f, 0.25f, 1.f, 1.f));
	// Widening a 3-vector to four components sets W to 1.
	EXPECT_EQ(FVector4(FVector(1, 2, 3)), FVector4(1, 2, 3, 1));
}

TEST(VectorTest, ProductsAndNormals)
{
	const FVector X(1, 0, 0);
	const FVector Y(0, 1, 0);
	// ^ is the cross product and | the dot product; 1*4+2*5+3*6 = 32.
	EXPECT_EQ(X ^ Y, FVector(0, 0, 1));
	EXPECT_EQ(FVector::CrossProduct(Y, X), FVector(0, 0, -1));
	EXPECT_EQ(FVector(1, 2, 3) | FVector(4, 5, 6), 32.0);
	EXPECT_EQ(FVector::DotProduct(FVector(1, 2, 3), FVector(4, 5, 6)), 32.0);
	// The points differ by (3,4,0), a 3-4-5 triangle.
	EXPECT_DOUBLE_EQ(FVector::Dist(FVector(1, 1, 1), FVector(4, 5, 1)), 5.0);
	EXPECT_DOUBLE_EQ(FVector(3, 4, 0).Size(), 5.0);
	EXPECT_DOUBLE_EQ(FVector(3, 4, 0).SizeSquared(), 25.0);
	EXPECT_EQ(2.0 * FVector(1, 2, 3), FVector(2, 4, 6));
	EXPECT_EQ(FVector(2, 4, 6) / 2, FVector(1, 2, 3));
	EXPECT_EQ(FVector(1, 2, 3) * FVector(2, 2, 2), FVector(2, 4, 6));

	EXPECT_VECTOR_NEAR(FVector(0, 3, 4).GetSafeNormal(), FVector(0, 0.6, 0.8), 1e-12);
	// A length of 1e-5 is treated as too short, so GetSafeNormal returns zero, or the fallback
	// when one is passed.
	EXPECT_EQ(FVector(0, 0, 1e-5).GetSafeNormal(), FVector::ZeroVector);
	EXPECT_EQ(FVector(0, 0, 1e-5).GetSafeNormal(UE_SMALL_NUMBER, FVector::UpVector), FVector::UpVector);
	FVector Small(1e-6, 0, 0);
	// Normalize reports failure for a too-short vector and leaves it unchanged.
	EXPECT_FALSE(Small.Normalize());
	EXPECT_EQ(Small, FVector(1e-6, 0, 0));
	FVector Long(0, 0, 10);
	EXPECT_TRUE(Long.Normalize());
	EXPECT_EQ(Long, FVector(0, 0, 1));

	EXPECT_TRUE(FVector(1e-5, -1e-5, 0).IsNearlyZero());
	EXPECT_FALSE(FVector(1e-3, 0, 0).IsNearlyZero());
	// The default tolerance of Equals accepts a difference of 1e-5 but not one of 1e-3.
	EXPECT_TRUE(FVector(1, 2, 3).Equals(FVector(1.00001, 2, 3)));
	EXPECT_FALSE(FVector(1, 2, 3).Equals(FVector(1.001, 2, 3)));
	EXPECT_TRUE(FVector(1, std::numeric_limits<double>::quiet_NaN(), 3).ContainsNaN());
	// ContainsNaN must flag infinities as well as NaN.
	EXPECT_TRUE(FVector(1, std::numeric_limits<double>::infinity(), 3).ContainsNaN());
	EXPECT_FALSE(FVector(1, 2, 3).ContainsNaN());
}

TEST(VectorTest, HashFollowsEquality)
{
	EXPECT_EQ(GetTypeHash(FVector(1, 2, 3)), GetTypeHash(FVector(1, 2, 3)));
	// Permuted components must hash differently, so a hash that only combines components
	// order-independently would fail.
	EXPECT_NE(GetTypeHash(FVector(1, 2, 3)), GetTypeHash(FVector(3, 2, 1)));
	EXPECT_EQ(GetTypeHash(FVector3f(1, 2, 3)), GetTypeHash(FVector3f(1, 2, 3)));
	EXPECT_EQ(GetTypeHash(FVector2D(1, 2)), GetTypeHash(FVector2D(1, 2)));
	EXPECT_EQ(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(1, 2)));
	EXPECT_NE(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(2, 1)));
}

}
