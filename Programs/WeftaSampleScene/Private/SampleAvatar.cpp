// Copyright ZEV. All Rights Reserved.

#include <algorithm>
#include <functional>
#include <string>

#include "SampleMaterials.h"
#include "SampleMeshBuilder.h"
#include "SampleSkeleton.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
namespace
{
using ZevWeftaCore::Joint;
using ZevWeftaCore::SkinInfluence;

// One row of the joint table: Parent indexes an earlier row of JointDefinitions (-1 only for the
// root), and LocalTranslation is the joint's offset from that parent.
struct FJointDefinition
{
	const char* Name;
	int32_t Parent;
	Vec3 LocalTranslation;
};

// A standing humanoid in a T pose, facing +X; left is -Y. The rest pose has no rotations.
constexpr FJointDefinition JointDefinitions[] = {
	{"pelvis", -1, {0.0f, 0.0f, 95.0f}},
	{"spine_01", 0, {0.0f, 0.0f, 12.0f}},
	{"spine_02", 1, {0.0f, 0.0f, 15.0f}},
	{"neck_01", 2, {0.0f, 0.0f, 20.0f}},
	{"head", 3, {0.0f, 0.0f, 10.0f}},
	{"upperarm_l", 2, {0.0f, -20.0f, 15.0f}},
	{"lowerarm_l", 5, {0.0f, -28.0f, 0.0f}},
	{"hand_l", 6, {0.0f, -25.0f, 0.0f}},
	{"upperarm_r", 2, {0.0f, 20.0f, 15.0f}},
	{"lowerarm_r", 8, {0.0f, 28.0f, 0.0f}},
	{"hand_r", 9, {0.0f, 25.0f, 0.0f}},
	{"thigh_l", 0, {0.0f, -10.0f, -5.0f}},
	{"calf_l", 11, {0.0f, 0.0f, -42.0f}},
	{"foot_l", 12, {0.0f, 0.0f, -40.0f}},
	{"thigh_r", 0, {0.0f, 10.0f, -5.0f}},
	{"calf_r", 14, {0.0f, 0.0f, -42.0f}},
	{"foot_r", 15, {0.0f, 0.0f, -40.0f}},
};

// Selects which of the two surfaces a segment's box goes into; BuildSampleAvatar builds Body
// first, then Head.
enum class EBodyPart
{
	Body,
	Head
};

/** One box of the body: it follows its joint from the joint to End (a joint, or an offset for the extremities). */
struct FSegmentDefinition
{
	// Joint where the box starts; every vertex of the box is skinned around this joint.
	int32_t JointIndex;
	// NoJoint here means the box ends at the start joint's position plus EndOffset instead.
	int32_t EndJoint;
	Vec3 EndOffset;
	// Side length of the square cross-section, in the same units as the joint translations.
	float Width;
	int32_t MaterialId;
	EBodyPart Part;
};

constexpr int32_t NoJoint = -1;

// Each of the 17 joints starts exactly one box. Within a part, table order is the order in which
// vertices and influences are appended.
constexpr FSegmentDefinition SegmentDefinitions[] = {
	{0, 1, {}, 30.0f, AvatarIds::Shorts, EBodyPart::Body},
	{1, 2, {}, 28.0f, AvatarIds::Skin, EBodyPart::Body},
	{2, 3, {}, 30.0f, AvatarIds::Skin, EBodyPart::Body},
	{5, 6, {}, 9.0f, AvatarIds::Skin, EBodyPart::Body},
	{6, 7, {}, 8.0f, AvatarIds::Skin, EBodyPart::Body},
	{7, NoJoint, {0.0f, -15.0f, 0.0f}, 7.0f, AvatarIds::Skin, EBodyPart::Body},
	{8, 9, {}, 9.0f, AvatarIds::Skin, EBodyPart::Body},
	{9, 10, {}, 8.0f, AvatarIds::Skin, EBodyPart::Body},
	{10, NoJoint, {0.0f, 15.0f, 0.0f}, 7.0f, AvatarIds::Skin, EBodyPart::Body},
	{11, 12, {}, 14.0f, AvatarIds::Shorts, EBodyPart::Body},
	{12, 13, {}, 11.0f, AvatarIds::Skin, EBodyPart::Body},
	{13, NoJoint, {20.0f, 0.0f, 0.0f}, 9.0f, AvatarIds::Skin, EBodyPart::Body},
	{14, 15, {}, 14.0f, AvatarIds::Shorts, EBodyPart::Body},
	{15, 16, {}, 11.0f, AvatarIds::Skin, EBodyPart::Body},
	{16, NoJoint, {20.0f, 0.0f, 0.0f}, 9.0f, AvatarIds::Skin, EBodyPart::Body},
	{3, 4, {}, 10.0f, AvatarIds::Skin, EBodyPart::Head},
	{4, NoJoint, {0.0f, 0.0f, 22.0f}, 20.0f, AvatarIds::Skin, EBodyPart::Head},
};

// Joints come out in table order, so each Parent index still names the right entry; every pose has
// unit scale and the identity quaternion.
std::vector<Joint> BuildJoints()
{
	std::vector<Joint> Joints;
	for (const FJointDefinition& Definition : JointDefinitions)
	{
		Joint Entry;
		Entry.ParentIndex = Definition.Parent;
		Entry.Pose = MakeTransform(Definition.LocalTranslation, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
		Entry.Name = Definition.Name;
		Joints.push_back(Entry);
	}
	return Joints;
}

/**
 * Influences of a vertex at parameter T along the box of joint J: J itself, its parent near the
 * start (and the grandparent right at it), its children near the end. That gives one to four
 * influences, whose weights are normalised to sum to one.
 */
std::vector<SkinInfluence> ComputeInfluences(const std::vector<Joint>& Joints, int32_t J, float T)
{
	// The segment's own joint always carries weight 1 before normalisation, so Total below is
	// never zero.
	std::vector<SkinInfluence> Influences{{J, 1.0f}};
	const int32_t Parent = Joints[J].ParentIndex;
	if (Parent >= 0 && T < 0.25f)
	{
		// The parent's weight falls linearly from 0.5 at T = 0 to 0 at T = 0.25.
		Influences.push_back({Parent, (0.25f - T) * 2.0f});
		const int32_t GrandParent = Joints[Parent].ParentIndex;
		if (GrandParent >= 0 && T < 0.1f)
		{
			// Example for spine_02 at T = 0: raw weights are 1, 0.5 and 0.1; their total is 1.6,
			// so they normalise to 0.625, 0.3125 and 0.0625.
			Influences.push_back({GrandParent, 0.1f - T});
		}
	}
	if (T > 0.75f)
	{
		std::vector<int32_t> Children;
		for (int32_t Index = 0; Index < static_cast<int32_t>(Joints.size()); ++Index)
		{
			if (Joints[Index].ParentIndex == J)
			{
				Children.push_back(Index);
			}
		}
		for (const int32_t Child : Children)
		{
			// The children share 0.5 at T = 1 equally. spine_02 has three children, so at its end
			// each gets 0.5 / 3 before normalisation.
			Influences.push_back({Child, (T - 0.75f) * 2.0f / float(Children.size())});
		}
	}
	float Total = 0.0f;
	for (const SkinInfluence& Influence : Influences)
	{
		Total += Influence.Weight;
	}
	for (SkinInfluence& Influence : Influences)
	{
		Influence.Weight /= Total;
	}
	return Influences;
}
} // namespace

SurfaceMesh BuildSampleAvatar(int32_t Scale)
{
	CheckSampleScale(Scale);
	// Example: Scale 2 gives 8 rows along every side of every box.
	const int32_t Segments = 4 * std::max(1, Scale);
	SurfaceMesh Mesh;
	Mesh.Joints = BuildJoints();
	// Indexed like Mesh.Joints; only the translations are read, giving each joint's rest position
	// in model space.
	const std::vector<FRigidPose> ModelPoses = ComputeModelPoses(Mesh.Joints);

	for (const EBodyPart Part : {EBodyPart::Body, EBodyPart::Head})
	{
		// The base vertex is the number of influence lists pushed so far. One list is pushed per
		// vertex, so Head starts right after the last Body vertex.
		Surface Target =
			MakeSurface(Part == EBodyPart::Body ? "Body" : "Head", static_cast<int32_t>(Mesh.SkinInfluences.size()));
		// Keyed by material id, so segments sharing a material share one group, and groups come
		// out in ascending id order (Skin 10 before Shorts 11).
		std::map<int32_t, SurfaceGroup> Groups;
		for (const FSegmentDefinition& Segment : SegmentDefinitions)
		{
			if (Segment.Part != Part)
			{
				continue;
			}
			const Vec3 From = ModelPoses[Segment.JointIndex].Translation;
			const Vec3 To =
				Segment.EndJoint == NoJoint ? From + Segment.EndOffset : ModelPoses[Segment.EndJoint].Translation;
			SurfaceGroup& Group = Groups[Segment.MaterialId];
			Group.MaterialId = Segment.MaterialId;
			// The callback fires once per appended vertex, in append order, which keeps
			// SkinInfluences aligned with vertex numbering across both surfaces.
			AppendSegmentBox(Target, Group, From, To, Segment.Width, Segments, [&](float T) {
				Mesh.SkinInfluences.push_back(ComputeInfluences(Mesh.Joints, Segment.JointIndex, T));
			});
		}
		for (auto& Entry : Groups)
		{
			Target.Groups.push_back(std::move(Entry.second));
		}
		Mesh.Surfaces.push_back(std::move(Target));
	}

	Mesh.Materials = BuildAvatarMaterials();
	Mesh.Images = BuildAvatarImages();
	return Mesh;
}
} // namespace ZevWeftaSample
