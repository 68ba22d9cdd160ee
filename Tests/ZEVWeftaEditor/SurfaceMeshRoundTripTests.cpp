// Copyright ZEV. All Rights Reserved.

// The sample avatar built into a skeletal mesh and written back as a surface mesh: every triangle
// corner keeps its position and its influences within the 16-bit weight precision, and the joints
// come back as they were sent.

#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"

#include "SkeletalMeshTestUtils.h"

#include <map>
#include <ostream>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::SkinInfluence;
using ZevWeftaCore::SurfaceMesh;

/** A vertex's weight per joint, the zero ones left out. */
std::map<int32_t, float> WeightPerJoint(const std::vector<SkinInfluence>& Influences)
{
	std::map<int32_t, float> Weights;
	for (const SkinInfluence& Influence : Influences)
	{
		if (Influence.Weight > 0.0f)
		{
			Weights[Influence.BoneIndex] += Influence.Weight;
		}
	}
	return Weights;
}

TEST_F(FSkeletalMeshTest, TheSampleAvatarComesBackWithItsCornersInfluencesAndJoints)
{
	const SurfaceMesh Avatar = ZevWeftaSample::BuildSampleAvatar();
	ASSERT_TRUE(Build(Avatar));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	SurfaceMesh Back;
	ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(Data.SkeletalMesh, &Back);

	// One section, and so one surface, per surface group of the avatar, in order.
	size_t Exported = 0;
	for (const ZevWeftaCore::Surface& Sent : Avatar.Surfaces)
	{
		for (const ZevWeftaCore::SurfaceGroup& Group : Sent.Groups)
		{
			ASSERT_LT(Exported, Back.Surfaces.size());
			const ZevWeftaCore::Surface& Surface = Back.Surfaces[Exported];
			ASSERT_EQ(Surface.Groups.size(), 1u);
			const std::vector<int32_t>& Indices = Surface.Groups[0].Indices;
			ASSERT_EQ(Indices.size(), Group.Indices.size()) << "surface " << Exported;
			for (size_t Corner = 0; Corner < Indices.size(); ++Corner)
			{
				const int32_t SentIndex = Group.Indices[Corner];
				const int32_t Index = Indices[Corner];
				const int32_t Local = Index - Surface.BaseVertexIndex;
				ASSERT_GE(Local, 0);
				ASSERT_LT(static_cast<size_t>(Local), Surface.Positions.size());
				EXPECT_EQ(Surface.Positions[static_cast<size_t>(Local)], Sent.Positions[static_cast<size_t>(SentIndex)])
					<< "surface " << Exported << ", corner " << Corner;

				ASSERT_LT(static_cast<size_t>(Index), Back.SkinInfluences.size());
				ASSERT_EQ(Back.SkinInfluences[static_cast<size_t>(Index)].size(), 12u);
				const std::map<int32_t, float> Got = WeightPerJoint(Back.SkinInfluences[static_cast<size_t>(Index)]);
				const std::map<int32_t, float> Want =
					WeightPerJoint(Avatar.SkinInfluences[static_cast<size_t>(Sent.BaseVertexIndex + SentIndex)]);
				ASSERT_EQ(Got.size(), Want.size()) << "surface " << Exported << ", corner " << Corner;
				for (const auto& [Joint, Weight] : Want)
				{
					ASSERT_EQ(Got.count(Joint), 1u) << "joint " << Joint;
					// A weight is stored in 16 bits and the first one absorbs the rounding of the sum.
					EXPECT_NEAR(Got.at(Joint), Weight, 2.0f / 65535.0f)
						<< "surface " << Exported << ", corner " << Corner << ", joint " << Joint;
				}
			}
			++Exported;
		}
	}
	EXPECT_EQ(Exported, Back.Surfaces.size());

	ASSERT_EQ(Back.Joints.size(), Avatar.Joints.size());
	for (size_t Joint = 0; Joint < Avatar.Joints.size(); ++Joint)
	{
		EXPECT_EQ(Back.Joints[Joint].Name, Avatar.Joints[Joint].Name);
		EXPECT_EQ(Back.Joints[Joint].ParentIndex, Avatar.Joints[Joint].ParentIndex);
		const ZevWeftaCore::Vec3& Got = Back.Joints[Joint].Pose.Part1;
		const ZevWeftaCore::Vec3& Want = Avatar.Joints[Joint].Pose.Part1;
		EXPECT_NEAR(Got.X, Want.X, 1e-4f) << Avatar.Joints[Joint].Name;
		EXPECT_NEAR(Got.Y, Want.Y, 1e-4f) << Avatar.Joints[Joint].Name;
		EXPECT_NEAR(Got.Z, Want.Z, 1e-4f) << Avatar.Joints[Joint].Name;
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
