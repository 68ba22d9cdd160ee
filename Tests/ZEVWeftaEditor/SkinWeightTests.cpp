// Copyright ZEV. All Rights Reserved.

// A vertex's skin influences become up to twelve 16-bit bone weights, largest first, summing to
// 65535: the first weight absorbs what the conversion leaves over, influences past the twelfth are
// dropped, and influences that name no joint or weigh outside 0 to 1 are left out with a log line.

#include "SkeletalMeshTestUtils.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::SkinInfluence;
using ZevWeftaCore::SurfaceMesh;

struct FWeightCase
{
	const char* Name;
	std::vector<SkinInfluence> Influences;
	std::vector<std::pair<int32, uint16>> Expected;
	/** Influences the builder should report as dropped. */
	int32 Dropped = 0;
};

void PrintTo(const FWeightCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

std::vector<SkinInfluence> MakeFourteenInfluences()
{
	// Bone b weighs b / 105, so that the fourteen weights sum to one.
	std::vector<SkinInfluence> Influences;
	for (int32 Bone = 1; Bone <= 14; ++Bone)
	{
		Influences.push_back({Bone, static_cast<float>(Bone) / 105.0f});
	}
	return Influences;
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

const FWeightCase WeightCases[] = {
	{"ThreeWeightsThatAlreadySum", {{3, 0.7f}, {5, 0.2f}, {9, 0.1f}}, {{3, 45874}, {5, 13107}, {9, 6554}}},
	{"SortedLargestFirst", {{9, 0.1f}, {3, 0.7f}, {5, 0.2f}}, {{3, 45874}, {5, 13107}, {9, 6554}}},
	{"FourteenKeepTheTwelveLargest", MakeFourteenInfluences(),
		{{14, 10606}, {13, 8114}, {12, 7490}, {11, 6866}, {10, 6242}, {9, 5618}, {8, 4994}, {7, 4369}, {6, 3745},
			{5, 3121}, {4, 2497}, {3, 1873}}},
	{"ABoneListedTwiceKeepsItsLastWeight", {{2, 0.3f}, {4, 0.4f}, {2, 0.6f}}, {{2, 39321}, {4, 26214}}},
	{"TwoLargeWeightsLeaveTheFirstWhatRemains", {{1, 0.9f}, {2, 0.9f}}, {{1, 6554}, {2, 58981}}},
	{"WeightsTheFirstCannotAbsorbShrinkTogether", {{1, 1.0f}, {2, 1.0f}, {3, 1.0f}},
		{{1, 21845}, {2, 21845}, {3, 21845}}},
	{"NoInfluencesBindToTheRoot", {}, {{0, 65535}}},
	{"ABoneBeyondTheJointsIsDropped", {{16, 0.5f}, {1, 0.5f}}, {{1, 65535}}, 1},
	{"ANegativeBoneIsDropped", {{-1, 0.5f}, {1, 0.5f}}, {{1, 65535}}, 1},
	{"ANegativeWeightIsDropped", {{1, -0.5f}, {2, 1.0f}}, {{2, 65535}}, 1},
	{"AWeightAboveOneIsDropped", {{1, 1.5f}, {2, 0.25f}}, {{2, 65535}}, 1},
	{"ANaNWeightIsDropped", {{1, NaN}, {2, 0.25f}}, {{2, 65535}}, 1},
	{"OnlyInvalidInfluencesBindToTheRoot", {{40, 0.5f}, {3, 2.0f}}, {{0, 65535}}, 2},
};

class FSkinWeightTest : public FSkeletalMeshTest, public testing::WithParamInterface<FWeightCase>
{
};

TEST_P(FSkinWeightTest, VertexWeightsSumTo65535InOrder)
{
	const FWeightCase& Case = GetParam();
	SurfaceMesh Mesh;
	Mesh.Joints = MakeJointChain(16);
	Mesh.Surfaces.push_back(MakeSurface(3, {0, 1, 2}));
	Mesh.SkinInfluences = {Case.Influences, {{0, 1.0f}}, {{0, 1.0f}}};

	ASSERT_TRUE(Build(Mesh));
	ASSERT_NE(Data.SkeletalMesh, nullptr);
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());
	const FSoftSkinVertex& Vertex = GetLODModel().Sections[0].SoftVertices[0];
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		const bool bExpected = Slot < static_cast<int32>(Case.Expected.size());
		const int32 Bone = bExpected ? Case.Expected[Slot].first : 0;
		const uint16 Weight = bExpected ? Case.Expected[Slot].second : 0;
		EXPECT_EQ(Vertex.InfluenceBones[Slot], Bone) << "slot " << Slot;
		EXPECT_EQ(Vertex.InfluenceWeights[Slot], Weight) << "slot " << Slot;
	}

	const TArray<FString> Problems = GetProblemLines();
	if (Case.Dropped == 0)
	{
		EXPECT_EQ(Problems.Num(), 0);
	}
	else
	{
		ASSERT_EQ(Problems.Num(), 1);
		EXPECT_TRUE(Problems[0].Contains(FString::Printf(TEXT("%d skin influences"), Case.Dropped)))
			<< ToUtf8(Problems[0]);
	}
}

INSTANTIATE_TEST_SUITE_P(Influences, FSkinWeightTest, testing::ValuesIn(WeightCases),
	[](const testing::TestParamInfo<FWeightCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(FSkeletalMeshTest, VerticesReadTheirInfluencesThroughTheSurfaceBaseIndex)
{
	SurfaceMesh Mesh;
	Mesh.Joints = MakeJointChain(4);
	Mesh.Surfaces.push_back(MakeSurface(3, {0, 1, 2}));
	Mesh.Surfaces.push_back(MakeSurface(3, {0, 1, 2}));
	Mesh.Surfaces[1].BaseVertexIndex = 3;
	// Only the first surface and the first vertex of the second have influences.
	Mesh.SkinInfluences = {{{1, 1.0f}}, {{2, 1.0f}}, {{3, 1.0f}}, {{3, 0.5f}, {2, 0.5f}}};

	ASSERT_TRUE(Build(Mesh));
	ASSERT_NE(Data.SkeletalMesh, nullptr);
	const FSkeletalMeshLODModel& LODModel = GetLODModel();
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	const TArray<FSoftSkinVertex>& First = LODModel.Sections[0].SoftVertices;
	const TArray<FSoftSkinVertex>& Second = LODModel.Sections[1].SoftVertices;
	ASSERT_EQ(First.Num(), 3);
	ASSERT_EQ(Second.Num(), 3);
	EXPECT_EQ(First[2].InfluenceBones[0], 3);
	EXPECT_EQ(Second[0].InfluenceBones[0], 3);
	EXPECT_EQ(Second[0].InfluenceBones[1], 2);
	EXPECT_EQ(Second[0].InfluenceWeights[0] + Second[0].InfluenceWeights[1], 65535);
	// Global vertices 4 and 5 lie beyond the influence lists: full weight on the root.
	for (int32 Index = 1; Index < 3; ++Index)
	{
		EXPECT_EQ(Second[Index].InfluenceBones[0], 0) << Index;
		EXPECT_EQ(Second[Index].InfluenceWeights[0], 65535) << Index;
		EXPECT_EQ(Second[Index].InfluenceWeights[1], 0) << Index;
	}
	EXPECT_EQ(GetProblemLines().Num(), 0);
}
} // namespace
} // namespace ZEVWeftaEditorTests
