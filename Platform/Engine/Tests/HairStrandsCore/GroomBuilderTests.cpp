/*
 * Checks that FGroomBuilder::BuildHairDescriptionGroups turns the strands of a hair description
 * into one group of curves and points. When there are no strands, or when the strands' vertex
 * counts disagree with the vertex total, it returns false and leaves the group list empty. A
 * description carrying a GroupID strand attribute makes it abort.
 */
#include "GroomBuilder.h"
#include "HairDescriptionTestUtils.h"

#include <gtest/gtest.h>

namespace
{
using namespace HairStrandsTest;

TEST(GroomBuilderTest, StrandsOfADescriptionFormOneGroupWithTheirPoints)
{
	const FHairDescription Description = MakeTwoStrands();
	FHairDescriptionGroups Groups;
	ASSERT_TRUE(FGroomBuilder::BuildHairDescriptionGroups(Description, Groups, true));
	ASSERT_EQ(Groups.HairGroups.Num(), 1);

	const FHairStrandsDatas& Strands = Groups.HairGroups[0].Strands;
	EXPECT_EQ(Groups.HairGroups[0].GroupID, 0);
	EXPECT_EQ(Strands.GetNumCurves(), 2);
	EXPECT_EQ(Strands.GetNumPoints(), 5);
	// Counts 3 and 2 give offsets 0 and 3: each curve starts where the earlier counts end.
	EXPECT_EQ(Strands.StrandsCurves.CurvesCount, (TArray<int32>{3, 2}));
	EXPECT_EQ(Strands.StrandsCurves.CurvesOffset, (TArray<int32>{0, 3}));
	EXPECT_EQ(Strands.StrandsPoints.PointsPosition[2], FVector3f(0, 0, 2));
	EXPECT_EQ(Strands.StrandsPoints.PointsPosition[4], FVector3f(6, 0, 0));
	// Radii are half the widths.
	EXPECT_FLOAT_EQ(Strands.StrandsPoints.PointsRadius[0], 0.1f);
	EXPECT_FLOAT_EQ(Strands.StrandsPoints.PointsRadius[3], 0.3f);
	EXPECT_EQ(Strands.StrandsPoints.PointsBaseColor[3], FLinearColor(0, 0.5f, 1, 1));
}

TEST(GroomBuilderTest, ADescriptionWithoutStrandsHasNoGroup)
{
	FHairDescriptionGroups Groups;
	// A group is added up front to show that a failed build clears the output rather than leaving
	// old groups in it.
	Groups.HairGroups.AddDefaulted();
	EXPECT_FALSE(FGroomBuilder::BuildHairDescriptionGroups(FHairDescription(), Groups, true));
	EXPECT_EQ(Groups.HairGroups.Num(), 0);
	EXPECT_FALSE(Groups.IsValid());
}

TEST(GroomBuilderTest, VertexCountsThatDoNotAddUpToTheVerticesGiveNoGroup)
{
	FHairDescription Description = MakeTwoStrands();
	// Strand 1 now claims 3 vertices, so the counts total 3 + 3 = 6 against the 5 vertices that
	// exist.
	Description.StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount).Set(FStrandID(1), 3);
	FHairDescriptionGroups Groups;
	EXPECT_FALSE(FGroomBuilder::BuildHairDescriptionGroups(Description, Groups, true));
	EXPECT_EQ(Groups.HairGroups.Num(), 0);
}

TEST(GroomBuilderDeathTest, DescriptionsThatAssignGroupsAreNotSupported)
{
	FHairDescription Description = MakeTwoStrands();
	Description.StrandAttributes().RegisterAttribute<int>(TEXT("GroupID"));
	FHairDescriptionGroups Groups;
	EXPECT_DEATH(FGroomBuilder::BuildHairDescriptionGroups(Description, Groups, true), "group 0");
}
} // namespace
