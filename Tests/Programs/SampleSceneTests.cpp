// Copyright ZEV. All Rights Reserved.

// The sample scene is what the peer serves to every test and demo: it must be consistent (every
// reference resolves, geometry is well formed, weights are normalised) and cover what the
// editor side has to handle.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSampleTests
{
namespace
{
using namespace ZevWeftaSample;

// A function-local static builds the scene once, on first use, and shares it with every test in
// this file. The language makes that one-time build safe even under concurrent first calls.
const FSampleScene& Scene()
{
	static const FSampleScene Built;
	return Built;
}

float Dot3(const Vec3& A, const Vec3& B)
{
	return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

Vec3 Sub(const Vec3& A, const Vec3& B)
{
	return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

// Right-handed cross product. For a triangle A, B, C, (B - A) x (C - A) points to the side from
// which A, B, C run counter-clockwise.
Vec3 CrossProduct(const Vec3& A, const Vec3& B)
{
	return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

// Takes the count from Summarize, the same helper that produces the expected summary lines, so
// both checks count vertices the same way.
std::size_t VertexCount(const SurfaceMesh& Mesh)
{
	return Summarize(Mesh).Vertices;
}

// Checks each surface in turn: the per-vertex arrays have equal lengths, BaseVertexIndex values
// are contiguous, normals are unit length and perpendicular to tangents, and every triangle
// indexes its own surface and winds with its normals.
void ExpectWellFormedGeometry(const SurfaceMesh& Mesh, const char* Name)
{
	// BaseVertexIndex must equal the sum of the vertex counts of all earlier surfaces. For
	// surfaces of 10 and 6 vertices, the bases must be 0 and 10, and a third surface would start
	// at 16.
	int32_t NextBase = 0;
	for (const Surface& Part : Mesh.Surfaces)
	{
		SCOPED_TRACE(std::string(Name) + " surface " + Part.Name);
		const std::size_t Vertices = Part.Positions.size();
		EXPECT_GT(Vertices, 0u);
		EXPECT_EQ(Part.Normals.size(), Vertices);
		EXPECT_EQ(Part.Tangents.size(), Vertices);
		EXPECT_EQ(Part.UVs.size(), Vertices);
		EXPECT_EQ(Part.BaseVertexIndex, NextBase);
		NextBase += static_cast<int32_t>(Vertices);
		for (std::size_t Index = 0; Index < Vertices; ++Index)
		{
			// An ASSERT here returns from this helper only. The first bad vertex stops this mesh
			// without flooding the log, and the caller still checks the next mesh.
			ASSERT_NEAR(Dot3(Part.Normals[Index], Part.Normals[Index]), 1.0f, 1e-4f);
			// The tangent tolerance is looser than the normal-length tolerance, allowing for
			// rounding in vectors built separately.
			ASSERT_NEAR(Dot3(Part.Normals[Index], Part.Tangents[Index]), 0.0f, 1e-3f);
		}
		ASSERT_FALSE(Part.Groups.empty());
		for (const SurfaceGroup& Group : Part.Groups)
		{
			EXPECT_TRUE(Mesh.Materials.count(Group.MaterialId)) << "material " << Group.MaterialId;
			ASSERT_FALSE(Group.Indices.empty());
			// Each group is a plain triangle list, three indices per triangle.
			ASSERT_EQ(Group.Indices.size() % 3, 0u);
			for (std::size_t First = 0; First < Group.Indices.size(); First += 3)
			{
				const int32_t A = Group.Indices[First], B = Group.Indices[First + 1], C = Group.Indices[First + 2];
				for (const int32_t Index : {A, B, C})
				{
					ASSERT_GE(Index, 0);
					// Indices are local to the surface, counted from 0, not offset by
					// BaseVertexIndex.
					ASSERT_LT(std::size_t(Index), Vertices);
				}
				// Front faces: (B - A) x (C - A) follows the vertex normals.
				const Vec3 Face =
					CrossProduct(Sub(Part.Positions[B], Part.Positions[A]), Sub(Part.Positions[C], Part.Positions[A]));
				// Only the first corner's normal is compared with the face direction.
				const Vec3 Normal = Part.Normals[A];
				ASSERT_GT(Dot3(Face, Normal), 0.0f) << "triangle " << First / 3 << " winds against its normals";
			}
		}
	}
}

TEST(SampleScene, GeometryIsWellFormed)
{
	ExpectWellFormedGeometry(Scene().Garment, "garment");
	ExpectWellFormedGeometry(Scene().Avatar, "avatar");
}

TEST(SampleScene, MaterialsAreKeyedByTheirIds)
{
	for (const SurfaceMesh* Mesh : {&Scene().Garment, &Scene().Avatar})
	{
		ASSERT_FALSE(Mesh->Materials.empty());
		// Each material map entry must carry the same id as its key, so a lookup by id finds that
		// material.
		for (const auto& [Id, Entry] : Mesh->Materials)
		{
			EXPECT_EQ(Entry.Id, Id) << Entry.Name;
		}
	}
}

// Image key -1 means "no texture", as for fur maps; exactly one channel names a key that is not
// there, the other way the design application says the same.
TEST(SampleScene, EveryImageKeyResolvesButTheDeliberatelyMissingOne)
{
	for (const SurfaceMesh* Mesh : {&Scene().Garment, &Scene().Avatar})
	{
		int32_t MissingKeys = 0;
		for (const auto& [Id, Entry] : Mesh->Materials)
		{
			for (const auto& [Channel, Data] : Entry.Channels)
			{
				// MissingImageKey is counted and not looked up. Any other negative key means no
				// texture and is skipped.
				if (Data.ImageKey == MissingImageKey)
				{
					++MissingKeys;
				}
				else if (Data.ImageKey >= 0)
				{
					EXPECT_TRUE(Mesh->Images.count(Data.ImageKey)) << Entry.Name << " channel " << int(Channel);
				}
			}
			const FurSettings& Fur = Entry.Fur;
			for (const FurMapSlot* Slot : {&Fur.ColorMap, &Fur.LengthMap, &Fur.WidthMap, &Fur.DensityMap, &Fur.CurlMap,
					 &Fur.Map5, &Fur.Map6, &Fur.Map7, &Fur.Map8})
			{
				// Fur slots accept only -1 or a key that exists. The deliberately missing key is
				// not allowed in any fur slot.
				EXPECT_TRUE(Slot->ImageKey == -1 || Mesh->Images.count(Slot->ImageKey)) << Entry.Name;
			}
		}
		// The garment holds the single missing key and the avatar holds none.
		EXPECT_EQ(MissingKeys, Mesh == &Scene().Garment ? 1 : 0);
		// Confirms the missing key really is absent, so the case exercised is a true miss.
		EXPECT_FALSE(Mesh->Images.count(MissingImageKey));
	}
}

TEST(SampleScene, GarmentCoversTheMaterialKindsTheEditorBuilds)
{
	const SurfaceMesh& Garment = Scene().Garment;
	std::set<MaterialType> Types;
	const Material* FurMaterial = nullptr;
	bool bNormalMap = false;
	for (const auto& [Id, Entry] : Garment.Materials)
	{
		Types.insert(Entry.Type);
		if (Entry.Type == MaterialType::Fur)
		{
			FurMaterial = &Entry;
		}
		const auto Normal = Entry.Channels.find(MaterialChannel::Normal);
		// A normal channel counts only when its image exists, so the deliberately missing key
		// cannot satisfy this check.
		bNormalMap |= Normal != Entry.Channels.end() && Garment.Images.count(Normal->second.ImageKey) > 0;
	}
	for (const MaterialType Expected : {MaterialType::Matte, MaterialType::Shiny, MaterialType::Leather,
			 MaterialType::Metal, MaterialType::Glass, MaterialType::Fur})
	{
		EXPECT_TRUE(Types.count(Expected)) << "material type " << int(Expected);
	}
	EXPECT_TRUE(bNormalMap);
	EXPECT_GE(Garment.Surfaces.size(), 4u);

	ASSERT_NE(FurMaterial, nullptr);
	EXPECT_GT(FurMaterial->Fur.Length, 0.0f);
	EXPECT_GT(FurMaterial->Fur.Density, 0.0f);
	EXPECT_GT(FurMaterial->Fur.Segments, 0.0f);
	EXPECT_NE(FurMaterial->Fur.DensityMap.ImageKey, -1);
	EXPECT_NE(FurMaterial->Fur.ColorMap.ImageKey, -1);

	std::set<ImagePixelFormat> Formats;
	for (const auto& [Key, Picture] : Garment.Images)
	{
		Formats.insert(Picture.Format);
		// Rgba16 uses four channels of two bytes, so 8 bytes per pixel; every other format is
		// taken as 4. A 64 x 32 Rgba16 image must then hold 64 * 32 * 8 = 16384 bytes.
		const std::size_t BytesPerPixel = Picture.Format == ImagePixelFormat::Rgba16 ? 8 : 4;
		EXPECT_EQ(Picture.Pixels.size(), std::size_t(Picture.Width) * std::size_t(Picture.Height) * BytesPerPixel)
			<< "image " << Key;
	}
	EXPECT_TRUE(Formats.count(ImagePixelFormat::Rgba8));
	EXPECT_TRUE(Formats.count(ImagePixelFormat::Rgba16));
}

TEST(SampleScene, TranslucentSurfaceHasAnOpacityMaterial)
{
	const SurfaceMesh& Garment = Scene().Garment;
	int32_t Translucent = 0;
	for (const Surface& Part : Garment.Surfaces)
	{
		if (Part.Transparency != TransparencyType::Translucent)
		{
			continue;
		}
		++Translucent;
		for (const SurfaceGroup& Group : Part.Groups)
		{
			// at() throws on a group whose material id is absent, which fails the test rather than
			// reading a default material.
			const Material& Entry = Garment.Materials.at(Group.MaterialId);
			ASSERT_TRUE(Entry.Channels.count(MaterialChannel::Opacity)) << Entry.Name;
			// at(0) requires at least one value in the Opacity channel.
			EXPECT_EQ(Entry.Channels.at(MaterialChannel::Opacity).Values.at(0), 1.0f) << "alpha mode on";
		}
	}
	// Exactly one surface may be translucent, so this loop cannot pass by finding none.
	EXPECT_EQ(Translucent, 1);
}

TEST(SampleScene, AvatarHasASkeletonAndNormalisedSkinWeights)
{
	const SurfaceMesh& Avatar = Scene().Avatar;
	ASSERT_GE(Avatar.Joints.size(), 12u);
	std::set<std::string> Names;
	for (std::size_t Index = 0; Index < Avatar.Joints.size(); ++Index)
	{
		const Joint& Entry = Avatar.Joints[Index];
		EXPECT_TRUE(Names.insert(Entry.Name).second) << "duplicate joint " << Entry.Name;
		// Only the first joint is a root.
		EXPECT_EQ(Entry.ParentIndex < 0, Index == 0) << Entry.Name;
		// With each parent before its children, one forward pass over the joints reaches every
		// parent before the joints that depend on it.
		EXPECT_LT(Entry.ParentIndex, static_cast<int32_t>(Index)) << "parents come first";
	}
	EXPECT_TRUE(Names.count("pelvis") && Names.count("spine_01") && Names.count("head"));

	// One influence list per vertex, over all surfaces in surface order.
	ASSERT_EQ(Avatar.SkinInfluences.size(), VertexCount(Avatar));
	std::set<std::size_t> InfluenceCounts;
	for (const std::vector<SkinInfluence>& Influences : Avatar.SkinInfluences)
	{
		ASSERT_GE(Influences.size(), 1u);
		ASSERT_LE(Influences.size(), 4u);
		InfluenceCounts.insert(Influences.size());
		float Total = 0.0f;
		for (const SkinInfluence& Influence : Influences)
		{
			ASSERT_GE(Influence.BoneIndex, 0);
			ASSERT_LT(std::size_t(Influence.BoneIndex), Avatar.Joints.size());
			ASSERT_GT(Influence.Weight, 0.0f);
			Total += Influence.Weight;
		}
		// Weights must sum to 1 within 1e-5. Two influences of 0.25 and 0.75 pass; 0.3 and 0.6
		// fail.
		ASSERT_NEAR(Total, 1.0f, 1e-5f);
	}
	// Every count from 1 to 4 must occur, so the editor side meets each size of influence list.
	EXPECT_EQ(InfluenceCounts, (std::set<std::size_t>{1, 2, 3, 4}));
	// The garment carries no skeleton, so only the avatar is skinned.
	EXPECT_TRUE(Scene().Garment.Joints.empty());
}

TEST(SampleScene, AnimationsHaveAFrameForEveryVertexAndJoint)
{
	const FSampleScene& Built = Scene();
	for (const MeshAnimation* Animation : {&Built.GarmentAnimation, &Built.AvatarAnimation})
	{
		// Both animations must have AnimationFrameCount frames.
		ASSERT_EQ(Animation->Frames.size(), std::size_t(AnimationFrameCount));
		const std::size_t Vertices = VertexCount(Animation->Mesh);
		for (std::size_t Index = 0; Index < Animation->Frames.size(); ++Index)
		{
			const MeshFrame& Frame = Animation->Frames[Index];
			// Frame Index is at Index / FramesPerSecond seconds, so frame 0 is at time zero.
			// EXPECT_DOUBLE_EQ allows only a few units of last-place rounding.
			EXPECT_DOUBLE_EQ(Frame.Time, double(Index) / FramesPerSecond);
			ASSERT_EQ(Frame.Positions.size(), Vertices);
			ASSERT_EQ(Frame.Normals.size(), Vertices);
			ASSERT_EQ(Frame.Tangents.size(), Vertices);
		}
	}
	// Each animation carries its whole mesh, equal to the scene's own copy.
	EXPECT_TRUE(Built.GarmentAnimation.Mesh == Built.Garment);
	EXPECT_TRUE(Built.AvatarAnimation.Mesh == Built.Avatar);
	EXPECT_TRUE(Built.AvatarJointAnimation.Mesh == Built.Avatar);
	ASSERT_EQ(Built.AvatarJointAnimation.Frames.size(), std::size_t(AnimationFrameCount));
	for (const JointFrame& Frame : Built.AvatarJointAnimation.Frames)
	{
		// Every joint frame holds one entry per skeleton joint.
		ASSERT_EQ(Frame.Joints.size(), Built.Avatar.Joints.size());
	}
	EXPECT_EQ(Built.Status.FrameCount, AnimationFrameCount);
	EXPECT_TRUE(Built.Status.bHasGarment && Built.Status.bHasGarmentAnimation && Built.Status.bHasAvatar &&
		Built.Status.bHasAvatarAnimation && Built.Status.bHasAvatarSkeleton);
}

// The avatar's mesh animation is skinned from its joint animation: it starts in the rest pose
// (every joint's rotation is zero at frame 0) and moves afterwards.
TEST(SampleScene, SkinnedAnimationStartsAtTheRestPoseAndMoves)
{
	const FSampleScene& Built = Scene();
	std::vector<Vec3> Rest;
	for (const Surface& Part : Built.Avatar.Surfaces)
	{
		// Rest positions are flattened in surface order, the same order the frames store their
		// positions.
		Rest.insert(Rest.end(), Part.Positions.begin(), Part.Positions.end());
	}
	const MeshFrame& First = Built.AvatarAnimation.Frames.front();
	// AnimationFrameCount / 4 is integer division, so this is the frame a quarter of the way
	// through, rounded down.
	const MeshFrame& Quarter = Built.AvatarAnimation.Frames[AnimationFrameCount / 4];
	float LargestMove = 0.0f;
	for (std::size_t Index = 0; Index < Rest.size(); ++Index)
	{
		const Vec3 Offset = Sub(First.Positions[Index], Rest[Index]);
		// A squared distance under 1e-6 keeps each vertex within 1e-3 units of its rest position
		// at frame 0.
		ASSERT_LT(Dot3(Offset, Offset), 1e-6f) << "vertex " << Index;
		const Vec3 Move = Sub(Quarter.Positions[Index], Rest[Index]);
		LargestMove = std::max(LargestMove, std::sqrt(Dot3(Move, Move)));
	}
	// At least one vertex must have moved more than 5 units by the quarter frame.
	EXPECT_GT(LargestMove, 5.0f) << "centimetres";
}

// The scale's help gives the vertex counts as a line through the scales 1 and 2; it must hold at
// every scale, or the peer's help and its memory estimate say something the scene does not do.
class SampleSceneScale : public ::testing::TestWithParam<int32_t>
{
};

TEST_P(SampleSceneScale, VertexCountsGrowLinearly)
{
	const int32_t Scale = GetParam();
	const SurfaceMesh Garment = BuildSampleGarment(Scale);
	const SurfaceMesh Avatar = BuildSampleAvatar(Scale);
	// Checks the predicted vertex count against an actual build at each listed scale.
	EXPECT_EQ(int64_t(VertexCount(Garment)), CountSampleVertices(WeftaObjectType::Garment, Scale));
	EXPECT_EQ(int64_t(VertexCount(Avatar)), CountSampleVertices(WeftaObjectType::Avatar, Scale));
	EXPECT_EQ(Avatar.SkinInfluences.size(), VertexCount(Avatar));
	// count(s) = count(1) + (s - 1) * per-scale. At scale 3 the garment must hold count(1) plus
	// two per-scale steps.
	EXPECT_EQ(CountSampleVertices(WeftaObjectType::Garment, Scale),
		CountSampleVertices(WeftaObjectType::Garment, 1) +
			int64_t(Scale - 1) * GetSampleVerticesPerScale(WeftaObjectType::Garment));
}

// The peer refuses a scale from this estimate before building anything: it must never fall short
// of what the answer encodes to, nor be so large that it refuses what fits.
TEST_P(SampleSceneScale, AnswerEstimatesBoundTheEncodedAnswers)
{
	const int32_t Scale = GetParam();
	for (const ObjectTypeInfo& Info : ListSampleAnswers())
	{
		// The buffer receives what the archive writes. The inner block ends the archive and stream
		// before Size is read, so everything they wrote is counted.
		ZevWeftaCore::PayloadOutputBuffer Buffer;
		{
			std::ostream Stream(&Buffer);
			cereal::BinaryOutputArchive Archive(Stream);
			switch (Info.DataType)
			{
				case WeftaDataType::SurfaceMeshData:
					WriteSurfaceMeshRecord(Archive, Info, BuildSampleMesh(Info.ObjectType, Scale));
					break;
				case WeftaDataType::MeshAnimationData:
					WriteMeshAnimationRecord(Archive, Info, *BuildSampleMeshAnimationOf(Info.ObjectType, Scale));
					break;
				case WeftaDataType::JointAnimationData:
					WriteJointAnimationRecord(Archive, Info, *BuildSampleJointAnimationOf(Info.ObjectType, Scale));
					break;
			}
		}
		const uint64_t Actual = Buffer.Size();
		const uint64_t Estimate = EstimateAnswerBytes(Info, Scale);
		SCOPED_TRACE("object type " + std::to_string(int(Info.ObjectType)) + ", data type " +
			std::to_string(int(Info.DataType)));
		// Estimate must lie between the actual size and 5% above it. An actual 1,000,000 bytes
		// allows estimates from 1,000,000 to 1,050,000.
		EXPECT_GE(Estimate, Actual);
		EXPECT_LE(double(Estimate), double(Actual) * 1.05);
	}
}

// A parameter-name generator gives each instance a readable name such as Scale13.
INSTANTIATE_TEST_SUITE_P(Scales, SampleSceneScale, ::testing::Values(1, 2, 3, 5, 8, 13, 40),
	[](const ::testing::TestParamInfo<int32_t>& Info) {
	return "Scale" + std::to_string(Info.param);
});

// Above the largest scale some vertex would need an index past 32 bits: building refuses, and no
// product of the scale wraps round into a smaller garment.
TEST(SampleScene, ScalesBeyondThirtyTwoBitIndicesAreRefused)
{
	const int32_t Largest = GetMaxSampleScale();
	const int64_t IndexLimit = std::numeric_limits<int32_t>::max();
	// The largest accepted scale still fits every vertex index of both meshes into a signed 32-bit
	// index.
	EXPECT_LE(CountSampleVertices(WeftaObjectType::Garment, Largest), IndexLimit);
	EXPECT_LE(CountSampleVertices(WeftaObjectType::Avatar, Largest), IndexLimit);
	// One step further, at least one mesh would exceed that limit, so GetMaxSampleScale is the
	// tightest bound.
	EXPECT_GT(std::max(CountSampleVertices(WeftaObjectType::Garment, Largest + 1),
				  CountSampleVertices(WeftaObjectType::Avatar, Largest + 1)),
		IndexLimit);
	EXPECT_NO_THROW(CheckSampleScale(Largest));
	// Both the first refused scale and the largest int32 scale must throw out_of_range.
	for (const int32_t Scale : {Largest + 1, std::numeric_limits<int32_t>::max()})
	{
		EXPECT_THROW(BuildSampleGarment(Scale), std::out_of_range) << Scale;
		EXPECT_THROW(BuildSampleAvatar(Scale), std::out_of_range) << Scale;
		EXPECT_THROW(BuildSampleMeshAnimationOf(WeftaObjectType::Garment, Scale), std::out_of_range) << Scale;
	}
}

// What the peer builds on request is what the scene built whole holds.
TEST(SampleScene, AnswersBuiltOnRequestEqualTheWholeScene)
{
	const FSampleScene& Built = Scene();
	// Scale 1 builds must equal the default-built scene exactly.
	EXPECT_TRUE(BuildSampleMesh(WeftaObjectType::Garment, 1) == Built.Garment);
	EXPECT_TRUE(BuildSampleMesh(WeftaObjectType::Avatar, 1) == Built.Avatar);
	// Object types the scene lacks give an empty mesh or no animation, rather than an error.
	EXPECT_TRUE(BuildSampleMesh(WeftaObjectType::Prop, 1).Surfaces.empty());
	EXPECT_TRUE(*BuildSampleMeshAnimationOf(WeftaObjectType::Garment, 1) == Built.GarmentAnimation);
	EXPECT_TRUE(*BuildSampleMeshAnimationOf(WeftaObjectType::Avatar, 1) == Built.AvatarAnimation);
	EXPECT_FALSE(BuildSampleMeshAnimationOf(WeftaObjectType::Outfit, 1).has_value());
	EXPECT_TRUE(*BuildSampleJointAnimationOf(WeftaObjectType::Avatar, 1) == Built.AvatarJointAnimation);
	EXPECT_FALSE(BuildSampleJointAnimationOf(WeftaObjectType::Garment, 1).has_value());
	EXPECT_EQ(BuildSampleSceneStatus(), Built.Status);
}

TEST(SampleScene, LookupByRequest)
{
	const FSampleScene& Built = Scene();
	// Found objects are compared by address, so FindMesh returns the scene's own objects rather
	// than copies.
	EXPECT_EQ(&Built.FindMesh(WeftaObjectType::Garment), &Built.Garment);
	EXPECT_EQ(&Built.FindMesh(WeftaObjectType::Avatar), &Built.Avatar);
	// A type the scene lacks still yields a mesh, an empty one, instead of a null result.
	EXPECT_TRUE(Built.FindMesh(WeftaObjectType::Prop).Surfaces.empty()) << "an object type the scene lacks is empty";
	EXPECT_EQ(Built.FindMeshAnimation(WeftaObjectType::Garment), &Built.GarmentAnimation);
	EXPECT_EQ(Built.FindMeshAnimation(WeftaObjectType::Outfit), nullptr);
	EXPECT_EQ(Built.FindJointAnimation(WeftaObjectType::Avatar), &Built.AvatarJointAnimation);
	EXPECT_EQ(Built.FindJointAnimation(WeftaObjectType::Garment), nullptr);
}
} // namespace
} // namespace ZevWeftaSampleTests

namespace ZevWeftaSampleTests
{
// Both ends of the link print the fingerprint of a joint animation's poses: equal animations give
// equal fingerprints, and a change to any frame's time, parent or pose gives another.
TEST(SampleScenePoseChecksum, ChangesWithEveryPartOfAPoseAndOnlyWithThem)
{
	const std::optional<ZevWeftaCore::JointAnimation> Walk =
		ZevWeftaSample::BuildSampleJointAnimationOf(ZevWeftaCore::WeftaObjectType::Avatar, 1);
	ASSERT_TRUE(Walk.has_value());
	ASSERT_GE(Walk->Frames.size(), 2u);
	const uint64_t Original = ZevWeftaSample::ChecksumPoses(*Walk);
	ZevWeftaCore::JointAnimation Copy = *Walk;
	// Clearing the mesh must leave the fingerprint unchanged, so the fingerprint covers the poses
	// alone.
	Copy.Mesh = ZevWeftaCore::SurfaceMesh();
	EXPECT_EQ(ZevWeftaSample::ChecksumPoses(Copy), Original) << "the mesh is not part of the poses";

	// Each entry names and applies one change to frame 1 or to the frame order.
	const std::vector<std::pair<const char*, std::function<void(ZevWeftaCore::JointAnimation&)>>>
		Changes =
			{
				{"time",
					[](ZevWeftaCore::JointAnimation& A) {
		A.Frames[1].Time += 0.001;
				 }},
				{"parent",
					[](ZevWeftaCore::JointAnimation& A) {
		A.Frames[1].Joints[2].ParentIndex += 1;
				 }},
		{"translation",
			[](ZevWeftaCore::JointAnimation& A) {
		A.Frames[1].Joints[2].Pose.Part1.X += 0.5f;
		 }},
		{"scale",
			[](ZevWeftaCore::JointAnimation& A) {
		A.Frames[1].Joints[2].Pose.Part2.Z *= 2.0f;
		 }},
		{"rotation",
			[](ZevWeftaCore::JointAnimation& A) {
		A.Frames[1].Joints[2].Pose.Part3.W = -A.Frames[1].Joints[2].Pose.Part3.W;
		 }},
		{"frame order",
			[](ZevWeftaCore::JointAnimation& A) {
		// Swapping two frames keeps the same set of poses, so only a fingerprint that depends on
		// frame order notices it.
		std::swap(A.Frames[0], A.Frames[1]);
		 }},
		};
	for (const auto& [Name, Change] : Changes)
	{
		// A fresh copy for each change, so every case differs from the original in exactly one
		// respect.
		ZevWeftaCore::JointAnimation Changed = *Walk;
		Change(Changed);
		EXPECT_NE(ZevWeftaSample::ChecksumPoses(Changed), Original) << Name;
	}
}
} // namespace ZevWeftaSampleTests
