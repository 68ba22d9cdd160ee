/*
 * Checks FStaticMeshVertexBuffer and FRawStaticIndexBuffer on their own. Three parameter cases set
 * tangent and UV precision before Init, then read back a written tangent and UV. A separate test
 * checks that the sign of the basis goes in TangentZ.W and that reads out of range die. The index
 * buffer test checks which stride the buffer picks from its largest index, or takes when forced.
 */
#include "CoreMinimal.h"
#include "RawIndexBuffer.h"
#include "Rendering/StaticMeshVertexBuffer.h"

#include <gtest/gtest.h>

#include <ostream>

// The vertex buffer keeps tangents and UVs in the precision its settings give them, and the
// index buffer picks its stride from its indices.

namespace
{
struct FPrecisionCase
{
	const char* Name;
	bool bHighPrecisionTangents;
	bool bFullPrecisionUVs;
	float TangentComponent; // what 0.3 reads back as
	float UVComponent;      // what 0.1 reads back as
};

void PrintTo(const FPrecisionCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class StaticMeshVertexBufferPrecision : public testing::TestWithParam<FPrecisionCase>
{
};
} // namespace

TEST_P(StaticMeshVertexBufferPrecision, ValuesReadBackInTheStoredPrecision)
{
	const FPrecisionCase& Case = GetParam();
	FStaticMeshVertexBuffer Buffer;
	Buffer.SetUseHighPrecisionTangentBasis(Case.bHighPrecisionTangents);
	Buffer.SetUseFullPrecisionUVs(Case.bFullPrecisionUVs);
	// Two vertices with one UV channel; only vertex 1 is written, so vertex 0 still shows its
	// starting values.
	Buffer.Init(2, 1);
	Buffer.SetVertexTangents(1, FVector3f(0.3f, 0, 0), FVector3f(0, 1, 0), FVector3f(0, 0, 1));
	Buffer.SetVertexUV(1, 0, FVector2f(0.1f, 70000.0f));

	EXPECT_FLOAT_EQ(Buffer.VertexTangentX(1).X, Case.TangentComponent);
	EXPECT_FLOAT_EQ(Buffer.GetVertexUV(1, 0).X, Case.UVComponent);
	EXPECT_FLOAT_EQ(Buffer.GetVertexUV(1, 0).Y, Case.bFullPrecisionUVs ? 70000.0f : 65504.0f)
		<< "half floats stop at their largest finite value";
	EXPECT_EQ(Buffer.VertexTangentZ(1), FVector4f(0, 0, 1, 1));
	EXPECT_EQ(Buffer.VertexTangentX(0), FVector4f(0, 0, 0, 0)) << "vertices start with zero tangents";
}

// 0.3 × 127 = 38.1 is stored as 38, and 0.3 × 32767 = 9830.1 as 9830; 0.1 reads back from a half
// float as 0.0999755859375, while full-precision UVs give 0.1 exactly.
INSTANTIATE_TEST_SUITE_P(Settings, StaticMeshVertexBufferPrecision,
	testing::Values(FPrecisionCase{"Default", false, false, 38.0f / 127.0f, 0.0999755859375f},
		FPrecisionCase{"HighPrecisionTangents", true, false, 9830.0f / 32767.0f, 0.0999755859375f},
		FPrecisionCase{"FullPrecisionUVs", false, true, 38.0f / 127.0f, 0.1f}),
	[](const testing::TestParamInfo<FPrecisionCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(StaticMeshVertexBuffer, TheSignOfTheBasisIsKeptInTangentZ)
{
	FStaticMeshVertexBuffer Buffer;
	Buffer.Init(2, 1);
	const FVector3f X(1, 0, 0);
	const FVector3f Z(0, 0, 1);
	Buffer.SetVertexTangents(0, X, FVector3f(0, 1, 0), Z);
	// Z × X is (0,1,0), so a Y of (0,1,0) gives W = 1 and (0,-1,0) gives W = -1; VertexTangentY
	// returns the matching sign.
	Buffer.SetVertexTangents(1, X, FVector3f(0, -1, 0), Z);
	EXPECT_EQ(Buffer.VertexTangentZ(0).W, 1.0f);
	EXPECT_EQ(Buffer.VertexTangentZ(1).W, -1.0f);
	EXPECT_EQ(Buffer.VertexTangentY(0), FVector3f(0, 1, 0));
	EXPECT_EQ(Buffer.VertexTangentY(1), FVector3f(0, -1, 0));
	// Index 2 is one past the two vertices, and channel 1 is one past the single UV channel Init
	// gave.
	EXPECT_DEATH(Buffer.VertexTangentX(2), "Vertex 2 of a buffer of 2 vertices");
	EXPECT_DEATH(Buffer.GetVertexUV(0, 1), "UV channel 1 of 1");
}

TEST(RawStaticIndexBuffer, TheStrideFollowsTheLargestIndex)
{
	FRawStaticIndexBuffer Buffer;
	// 65535 still fits 16 bits; 65536 is the first index that needs 32.
	Buffer.SetIndices({0, 65535, 2}, EIndexBufferStride::AutoDetect);
	EXPECT_FALSE(Buffer.Is32Bit());
	EXPECT_EQ(Buffer.GetIndex(1), 65535u);
	Buffer.SetIndices({0, 65536, 2}, EIndexBufferStride::AutoDetect);
	EXPECT_TRUE(Buffer.Is32Bit());
	EXPECT_EQ(Buffer.GetIndex(1), 65536u);
	Buffer.SetIndices({0, 1, 2}, EIndexBufferStride::Force32Bit);
	EXPECT_TRUE(Buffer.Is32Bit());
	// Force16Bit does not quietly narrow an index that does not fit; the call dies.
	EXPECT_DEATH(Buffer.SetIndices({70000}, EIndexBufferStride::Force16Bit), "does not fit a 16-bit index buffer");
}
