// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "ZEVMathUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
// The base vertex has two influences whose weights add up to 65535, and a full set of tangents and
// a UV.
FSoftSkinVertex MakeVertex()
{
	FSoftSkinVertex Vertex;
	Vertex.Position = FVector3f(12.5f, -40.0f, 150.0f);
	Vertex.TangentX = FVector3f(1, 0, 0);
	Vertex.TangentY = FVector3f(0, 1, 0);
	Vertex.TangentZ = FVector4f(0, 0, 1, 1);
	Vertex.UVs[0] = FVector2f(0.25f, 0.75f);
	Vertex.InfluenceBones[0] = 3;
	Vertex.InfluenceWeights[0] = 40000;
	Vertex.InfluenceBones[1] = 7;
	Vertex.InfluenceWeights[1] = 25535;
	return Vertex;
}
}

// Each case changes one field of a copy of the base vertex and states whether the two vertices
// must still be welded.
TEST(ZEVMathUtilsTest, AreVerticesEqualWeldsOnlyWithinTheTolerances)
{
	// The tolerances are read from ZEVMathUtils, so the cases follow them: half a tolerance must
	// still weld, four times a tolerance must not.
	const float Position = ZEVMathUtils::PositionTolerance;
	const float Tangent = ZEVMathUtils::TangentTolerance;
	const float UV = ZEVMathUtils::UVTolerance;
	struct FCase
	{
		const char* Name;
		std::function<void(FSoftSkinVertex&)> Change;
		bool bEqual;
	};
	const FCase Cases[] =
		{
			{"the same vertex", [](FSoftSkinVertex&) {}, true},
			{"position within the tolerance",
				[&](FSoftSkinVertex& V) {
		V.Position.Z += Position * 0.5f;
			 },
				true},
			{"position beyond the tolerance",
				[&](FSoftSkinVertex& V) {
		V.Position.X += Position * 4.0f;
			 },
				false},
				{"tangent within the tolerance",
					[&](FSoftSkinVertex& V) {
		V.TangentX.Y += Tangent * 0.5f;
				 },
					true},
		{"tangent beyond the tolerance",
			[&](FSoftSkinVertex& V) {
		V.TangentX.Y += Tangent * 4.0f;
		 },
			false},
		{"bitangent differs",
			[](FSoftSkinVertex& V) {
		V.TangentY = FVector3f(0, -1, 0);
		 },
			false},
		{"normal differs",
			[](FSoftSkinVertex& V) {
		V.TangentZ.X = 0.1f;
		 },
			false},
		{"bitangent sign differs",
			[](FSoftSkinVertex& V) {
		V.TangentZ.W = -1.0f;
		 },
			false},
		{"UV within the tolerance",
			[&](FSoftSkinVertex& V) {
		V.UVs[0].X += UV * 0.5f;
		 },
			true},
		{"UV beyond the tolerance",
			[&](FSoftSkinVertex& V) {
		V.UVs[0].Y += UV * 4.0f;
		 },
			false},
		{"last UV channel differs",
			[](FSoftSkinVertex& V) {
		V.UVs[MAX_TEXCOORDS - 1] = FVector2f(1, 0);
		 },
			false},
		{"colour differs",
			[](FSoftSkinVertex& V) {
		V.Color = FColor(255, 0, 0, 255);
		 },
			false},
		{"weight differs by one",
			[](FSoftSkinVertex& V) {
		// The total weight stays 65535 and only moves by one between slots, yet the vertices must
		// differ, so weights are compared exactly.
		--V.InfluenceWeights[0];
		++V.InfluenceWeights[1];
		 },
			false},
		{"bone of the last slot differs",
			[](FSoftSkinVertex& V) {
		V.InfluenceBones[MAX_TOTAL_INFLUENCES - 1] = 1;
		 },
			false},
		{"influences in another order",
			[](FSoftSkinVertex& V) {
		// The same bone and weight pairs in swapped slots still differ, so influences are compared
		// slot by slot.
		Swap(V.InfluenceBones[0], V.InfluenceBones[1]);
		Swap(V.InfluenceWeights[0], V.InfluenceWeights[1]);
		 },
			false},
		{"position is not a number",
			[](FSoftSkinVertex& V) {
		// Any comparison with NaN is false, so no tolerance check can accept this vertex.
		V.Position.X = std::numeric_limits<float>::quiet_NaN();
		 },
			false},
		};
	const FSoftSkinVertex Base = MakeVertex();
	for (const FCase& Case : Cases)
	{
		// A fresh copy for each case keeps changes from carrying over to later cases.
		FSoftSkinVertex Other = Base;
		Case.Change(Other);
		EXPECT_EQ(ZEVMathUtils::AreVerticesEqual(Base, Other), Case.bEqual) << Case.Name;
		// Swapping the arguments checks that the comparison is symmetric.
		EXPECT_EQ(ZEVMathUtils::AreVerticesEqual(Other, Base), Case.bEqual) << Case.Name << " (swapped)";
	}
}
