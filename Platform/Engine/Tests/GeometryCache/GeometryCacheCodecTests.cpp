/*
 * Encodes grid meshes with the V1 codec at several precisions and UV bit counts, decodes them, and
 * checks three things: the results stay within half a quantisation step, they lie on the expected
 * grid, and they take the expected number of bytes. Other cases check that arrays left out by the
 * vertex flags stay out, and that any byte count but the exact one, or another leading byte, is
 * refused. A sample encoded without its topology must decode only against a key sample of matching
 * counts. Death tests cover encoder settings out of range and samples whose arrays disagree.
 */
#include "GeometryCacheTestMeshes.h"
#include "UObject/Package.h"

#include <cmath>
#include <set>

// The quantising codec: positions on a grid of the vertex precision, texture coordinates with the
// given bits over each sample's range, everything else unchanged.

using namespace GeometryCacheTestMeshes;

namespace
{
struct FEncoderCase
{
	const char* Name;
	float Precision;
	int32 UVBits;
};

void PrintTo(const FEncoderCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Span of one component over all texture coordinates; UVs must hold at least one element, as the
// first is read before the loop.
float Range(const TArray<FVector2f>& UVs, int32 Axis)
{
	float Min = UVs[0][Axis];
	float Max = UVs[0][Axis];
	for (const FVector2f& UV : UVs)
	{
		Min = FMath::Min(Min, UV[Axis]);
		Max = FMath::Max(Max, UV[Axis]);
	}
	return Max - Min;
}

// How far Value is from the nearest whole multiple of Step above Origin, in steps.
double OffGrid(float Value, float Origin, double Step)
{
	// Example: Value 1.26, Origin 0.01 and Step 0.25 give exactly 5 steps, so 0 off the grid.
	const double Steps = (double(Value) - double(Origin)) / Step;
	return std::abs(Steps - std::round(Steps));
}
}

class FGeometryCacheCodecSettingsTest : public testing::TestWithParam<FEncoderCase>
{
};

TEST_P(FGeometryCacheCodecSettingsTest, DecodedSampleKeepsToThePrecisionAndTheUVBits)
{
	const FEncoderCase& Case = GetParam();
	UGeometryCacheCodecV1* Codec = MakeCodec(GetTransientPackage(), Case.Precision, Case.UVBits);
	EXPECT_EQ(Codec->GetVertexQuantizationPrecision(), Case.Precision);
	EXPECT_EQ(Codec->GetUVQuantizationBitRange(), Case.UVBits);
	const FGeometryCacheMeshData Original = MakeGrid(7, 5, 3);

	TArray<uint8> Bytes;
	Codec->EncodeSample(Original, Bytes);
	FGeometryCacheMeshData Decoded;
	ASSERT_TRUE(Codec->DecodeSample(Bytes, Decoded));

	// Steps between the lowest and highest UV value, 2^bits - 1: 255 for 8 bits. Shifting 1u keeps
	// the 31-bit case out of a signed int's sign bit.
	const double Levels = double((1u << Case.UVBits) - 1u);
	// Half a step of the wider component's range; for 8 bits over a range of 1.5 that is 1.5 / 255
	// / 2, about 0.0029.
	const float UVTolerance =
		float(FMath::Max(Range(Original.TextureCoordinates, 0), Range(Original.TextureCoordinates, 1)) / Levels / 2.0) +
		1e-6f;
	// Half a step, and a little for the float arithmetic at coordinates near 120.
	ExpectDecodedWithin(Decoded, Original, Case.Precision / 2.0f + 2e-5f, UVTolerance);

	// The positions lie on the precision's grid: the codec keeps no more than it was asked to.
	FVector3f Min = Decoded.Positions[0];
	// Wherever the codec's grid starts, differences between grid points are whole steps, so any
	// decoded position, here the per-axis minimum, can serve as origin.
	for (const FVector3f& Position : Decoded.Positions)
	{
		Min = FVector3f(FMath::Min(Min.X, Position.X), FMath::Min(Min.Y, Position.Y), FMath::Min(Min.Z, Position.Z));
	}
	for (const FVector3f& Position : Decoded.Positions)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			// Allows 0.001 of a step plus the 2e-5 float slack expressed in steps: for precision
			// 0.001 that is 0.021 steps.
			EXPECT_LT(OffGrid(Position[Axis], Min[Axis], Case.Precision), 1e-3 + 2e-5 / Case.Precision);
		}
	}
	// Each texture coordinate component takes at most 2^bits values.
	for (int32 Axis = 0; Axis < 2; ++Axis)
	{
		std::set<float> Values;
		for (const FVector2f& UV : Decoded.TextureCoordinates)
		{
			Values.insert(UV[Axis]);
		}
		// At 1 bit that leaves at most 2 distinct values per component.
		EXPECT_LE(double(Values.size()), Levels + 1.0);
	}
}

INSTANTIATE_TEST_SUITE_P(Settings, FGeometryCacheCodecSettingsTest,
	testing::Values(FEncoderCase{"HundredthSixteenBits", 0.01f, 16}, FEncoderCase{"HalfEightBits", 0.5f, 8},
		FEncoderCase{"TwoUnitsThreeBits", 2.0f, 3}, FEncoderCase{"ThousandthThirtyOneBits", 0.001f, 31},
		FEncoderCase{"TenUnitsOneBit", 10.0f, 1}),
	[](const testing::TestParamInfo<FEncoderCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(GeometryCacheCodec, TextureCoordinatesTakeExactlyTheirBits)
{
	const FGeometryCacheMeshData Mesh = MakeGrid(9, 6, 0);
	TArray<uint8> Wide;
	MakeCodec(GetTransientPackage(), 0.01f, 16)->EncodeSample(Mesh, Wide);
	TArray<uint8> Narrow;
	MakeCodec(GetTransientPackage(), 0.01f, 5)->EncodeSample(Mesh, Narrow);

	// A 9 x 6 grid has 54 texture coordinates, 108 components: 216 bytes at 16 bits and 68 at 5.
	// The wide sample must therefore be 148 bytes longer, which holds only if the components are
	// packed as one bit stream rounded up to whole bytes and nothing else changes with the bit
	// count.
	const int32 Components = Mesh.TextureCoordinates.Num() * 2;
	EXPECT_EQ(Wide.Num() - Narrow.Num(), (Components * 16 + 7) / 8 - (Components * 5 + 7) / 8);
}

TEST(GeometryCacheCodec, CoarserPrecisionTakesFewerBytes)
{
	const FGeometryCacheMeshData Mesh = MakeGrid(9, 6, 0);
	TArray<uint8> Fine;
	MakeCodec(GetTransientPackage(), 0.001f, 16)->EncodeSample(Mesh, Fine);
	TArray<uint8> Coarse;
	MakeCodec(GetTransientPackage(), 1.0f, 16)->EncodeSample(Mesh, Coarse);
	EXPECT_LT(Coarse.Num(), Fine.Num());
}

TEST(GeometryCacheCodec, ASampleWithoutOptionalArraysComesBackWithoutThem)
{
	FGeometryCacheMeshData Mesh = MakeGrid(3, 3, 1);
	// The vertex flags, not the filled arrays, decide what is stored: with only bHasTangentZ set,
	// the grid's UVs, tangents X and colours are left out.
	Mesh.VertexInfo = FGeometryCacheVertexInfo();
	Mesh.VertexInfo.bHasTangentZ = true;
	UGeometryCacheCodecV1* Codec = MakeCodec(GetTransientPackage());
	TArray<uint8> Bytes;
	Codec->EncodeSample(Mesh, Bytes);
	FGeometryCacheMeshData Decoded;
	ASSERT_TRUE(Codec->DecodeSample(Bytes, Decoded));
	EXPECT_TRUE(Decoded.TextureCoordinates.IsEmpty());
	EXPECT_TRUE(Decoded.TangentsX.IsEmpty());
	EXPECT_TRUE(Decoded.Colors.IsEmpty());
	EXPECT_EQ(Decoded.TangentsZ, Mesh.TangentsZ);
	EXPECT_FALSE(Decoded.VertexInfo.bHasUV0);
	EXPECT_TRUE(Decoded.VertexInfo.bHasTangentZ);
}

TEST(GeometryCacheCodec, BytesThatAreNotAWholeSampleAreRefused)
{
	UGeometryCacheCodecV1* Codec = MakeCodec(GetTransientPackage());
	TArray<uint8> Bytes;
	Codec->EncodeSample(MakeGrid(4, 4, 2), Bytes);
	FGeometryCacheMeshData Decoded;

	// Every prefix is refused, the empty one included; the last decode below shows the whole
	// buffer itself is accepted.
	for (const int32 Length : {0, 3, 20, Bytes.Num() / 2, Bytes.Num() - 1})
	{
		EXPECT_FALSE(Codec->DecodeSample(TArrayView<const uint8>(Bytes.GetData(), Length), Decoded))
			<< "cut to " << Length << " bytes";
	}
	TArray<uint8> Longer = Bytes;
	Longer.Add(0);
	EXPECT_FALSE(Codec->DecodeSample(Longer, Decoded)) << "a byte too many";
	TArray<uint8> OtherTag = Bytes;
	OtherTag[0] ^= 0xFF;
	EXPECT_FALSE(Codec->DecodeSample(OtherTag, Decoded));
	EXPECT_TRUE(Codec->DecodeSample(Bytes, Decoded));
}

// A sample stored without its topology decodes only with a key sample of that topology.
TEST(GeometryCacheCodec, ASampleWithoutItsTopologyNeedsItsKeySample)
{
	UGeometryCacheCodecV1* Codec = MakeCodec(GetTransientPackage());
	const FGeometryCacheMeshData Key = MakeGrid(5, 4, 0);
	const FGeometryCacheMeshData Moved = MakeGrid(5, 4, 1);
	TArray<uint8> KeyBytes;
	Codec->EncodeSample(Key, KeyBytes);
	TArray<uint8> MovedBytes;
	Codec->EncodeSample(Moved, MovedBytes, false);
	EXPECT_TRUE(Codec->IsKeySample(KeyBytes));
	EXPECT_FALSE(Codec->IsKeySample(MovedBytes));
	// Passing false above stores Moved without topology. For a 5 x 4 grid the difference is 17
	// bytes, plus 80 of UVs (40 components at 16 bits), 288 of indices (72 at 4 bytes) and 24 of
	// batches (2 at 12), 409 bytes in all.
	EXPECT_EQ(KeyBytes.Num() - MovedBytes.Num(),
		17 + (Key.TextureCoordinates.Num() * 2 * 16 + 7) / 8 + Key.Indices.Num() * 4 + Key.BatchesInfo.Num() * 12);

	FGeometryCacheMeshData KeyDecoded;
	ASSERT_TRUE(Codec->DecodeSample(KeyBytes, KeyDecoded));
	FGeometryCacheMeshData Decoded;
	EXPECT_FALSE(Codec->DecodeSample(MovedBytes, Decoded)) << "no key sample";
	const FGeometryCacheMeshData OtherKey = MakeGrid(5, 5, 0);
	// A 5 x 5 key sample has 25 vertices against Moved's 20, so it does not fit.
	EXPECT_FALSE(Codec->DecodeSample(MovedBytes, Decoded, &OtherKey)) << "a key sample of another topology";
	ASSERT_TRUE(Codec->DecodeSample(MovedBytes, Decoded, &KeyDecoded));
	ExpectDecodedWithin(Decoded, Moved, 0.01f / 2.0f + 2e-5f, MaxUVRange / 65535.0f / 2.0f + 1e-6f);
	EXPECT_FALSE(
		Codec->DecodeSample(TArrayView<const uint8>(MovedBytes.GetData(), MovedBytes.Num() - 1), Decoded, &KeyDecoded));
}

TEST(GeometryCacheCodecDeathTest, EncoderSettingsOutsideTheirRangeAreRefused)
{
	// Made with NewObject, not MakeCodec, so InitializeEncoder has not run. Each EXPECT_DEATH runs
	// its statement in a child process, so the refused settings leave this codec uninitialised for
	// the last EncodeSample.
	UGeometryCacheCodecV1* Codec = NewObject<UGeometryCacheCodecV1>(GetTransientPackage());
	EXPECT_DEATH(Codec->InitializeEncoder(0.0f, 16), "must be a positive number");
	EXPECT_DEATH(Codec->InitializeEncoder(-0.5f, 16), "must be a positive number");
	EXPECT_DEATH(Codec->InitializeEncoder(0.01f, 0), "must be 1 to 31, not 0");
	EXPECT_DEATH(Codec->InitializeEncoder(0.01f, 32), "must be 1 to 31, not 32");
	TArray<uint8> Bytes;
	EXPECT_DEATH(Codec->EncodeSample(MakeGrid(2, 2, 0), Bytes), "encodes before InitializeEncoder");
}

TEST(GeometryCacheCodecDeathTest, InconsistentSamplesAreRefused)
{
	UGeometryCacheCodecV1* Codec = MakeCodec(GetTransientPackage());
	TArray<uint8> Bytes;
	// A 3 x 3 grid has 9 vertices and 8 triangles, 24 indices. Each copy breaks one rule: a
	// tangent array one short, an index one past the last vertex, or a last batch one triangle
	// past the end.
	FGeometryCacheMeshData FewTangents = MakeGrid(3, 3, 0);
	FewTangents.TangentsX.Pop();
	EXPECT_DEATH(Codec->EncodeSample(FewTangents, Bytes), "8 tangents X for 9 vertices");
	FGeometryCacheMeshData FarIndex = MakeGrid(3, 3, 0);
	FarIndex.Indices[4] = 9;
	EXPECT_DEATH(Codec->EncodeSample(FarIndex, Bytes), "indexes vertex 9 of 9");
	FGeometryCacheMeshData LongBatch = MakeGrid(3, 3, 0);
	LongBatch.BatchesInfo.Last().NumTriangles += 1;
	EXPECT_DEATH(Codec->EncodeSample(LongBatch, Bytes), "reaches past the sample's 24 indices");
}
