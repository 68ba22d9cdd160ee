// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorSkinWeights.h"

#include "WeftaMeshTypes.h"

namespace UE::ZEVWeftaEditor::SkinWeights
{
namespace
{
// The sum that every vertex's 16-bit weights must reach; one more than it is also the most joints
// a skeleton may have.
constexpr int64 FullWeight = 65535;

bool IsValidWeight(float Weight)
{
	// Also false for NaN.
	return Weight >= 0.0f && Weight <= 1.0f;
}
} // namespace

uint16 ToSkinWeight(float Weight)
{
	// Maps 0 to 1 and 1 to 65535; values in between are truncated, so 0.5 gives 32767 + 1 = 32768.
	return static_cast<uint16>(static_cast<int32>(Weight * 65534.0 + 1.0));
}

FString FindHierarchyProblem(const std::vector<ZevWeftaCore::Joint>& Joints)
{
	if (Joints.empty())
	{
		return TEXT("it has no joints");
	}
	// Bone indices are 16-bit.
	if (Joints.size() > static_cast<size_t>(FullWeight) + 1)
	{
		return FString::Printf(
			TEXT("it has %llu joints, more than a skeleton holds"), static_cast<unsigned long long>(Joints.size()));
	}
	// Names are kept lowercased, so Spine and spine collide; the message still shows the name as
	// the joint spells it.
	TSet<FString> Names;
	for (int32 Index = 0; Index < static_cast<int32>(Joints.size()); ++Index)
	{
		const ZevWeftaCore::Joint& Joint = Joints[Index];
		const int32 Parent = Joint.ParentIndex;
		if (Index == 0 && Parent != INDEX_NONE)
		{
			return FString::Printf(TEXT("its first joint has parent %d instead of being the root"), Parent);
		}
		// With every parent earlier, the list runs parent-first and no cycle can form.
		if (Index > 0 && (Parent < 0 || Parent >= Index))
		{
			return FString::Printf(TEXT("joint %d has parent %d, which is not an earlier joint"), Index, Parent);
		}
		const FString Name = UTF8_TO_TCHAR(Joint.Name.c_str());
		if (FName(*Name).IsNone())
		{
			return FString::Printf(TEXT("joint %d has no name"), Index);
		}
		bool bAlreadyThere = false;
		Names.Add(Name.ToLower(), &bAlreadyThere);
		if (bAlreadyThere)
		{
			return FString::Printf(TEXT("the name %s is used by two joints"), *Name);
		}
	}
	return FString();
}

FSortedInfluences SortInfluences(
	const std::vector<ZevWeftaCore::SkinInfluence>& Influences, int32 NumJoints, int32& OutDropped)
{
	FSortedInfluences Sorted;
	for (const ZevWeftaCore::SkinInfluence& Influence : Influences)
	{
		// OutDropped is only added to, never reset, so one counter can run across many vertices.
		if (Influence.BoneIndex < 0 || Influence.BoneIndex >= NumJoints || !IsValidWeight(Influence.Weight))
		{
			++OutDropped;
			continue;
		}
		const FBoneIndexType Bone = static_cast<FBoneIndexType>(Influence.BoneIndex & 0xFFFF);
		const uint16 Weight = ToSkinWeight(Influence.Weight);
		auto* Same = Sorted.FindByPredicate([Bone](const TPair<FBoneIndexType, uint16>& Entry) {
			return Entry.Key == Bone;
		});
		if (Same)
		{
			Same->Value = Weight;
		}
		else
		{
			Sorted.Emplace(Bone, Weight);
		}
	}
	// Stable, so equal weights keep the order they were first seen in, which decides slot 0 and
	// which influences fall past the slot limit.
	Sorted.StableSort([](const TPair<FBoneIndexType, uint16>& A, const TPair<FBoneIndexType, uint16>& B) {
		return A.Value > B.Value;
	});
	return Sorted;
}

void ApplyInfluences(const FSortedInfluences& Influences, FSoftSkinVertex& Vertex)
{
	Vertex.InfluenceBones[0] = 0;
	Vertex.InfluenceWeights[0] = static_cast<uint16>(FullWeight);
	// Being sorted largest first, the smallest influences are the ones cut, and the first slot
	// takes their weight below.
	const int32 Count = FMath::Min(Influences.Num(), MAX_TOTAL_INFLUENCES);
	if (Count == 0)
	{
		return;
	}
	int64 Sum = 0;
	for (int32 Slot = 0; Slot < Count; ++Slot)
	{
		Vertex.InfluenceBones[Slot] = Influences[Slot].Key;
		Vertex.InfluenceWeights[Slot] = Influences[Slot].Value;
		Sum += Influences[Slot].Value;
	}
	// Example: 40000, 30000, 30000 sum to 100000 and the others to 60000, which is not over the
	// limit, so the first becomes 40000 + 65535 - 100000 = 5535.
	if (Sum - Vertex.InfluenceWeights[0] > FullWeight)
	{
		// The other weights alone pass 65535, so no first weight could make the sum right: all
		// of them shrink in proportion instead.
		const int64 Total = Sum;
		Sum = 0;
		for (int32 Slot = 0; Slot < Count; ++Slot)
		{
			// Example: four weights of 30000 leave the others at 90000, so each scales to 30000 *
			// 65535 / 120000 = 16383, and the first then takes the remaining 3 to end at 16386.
			Vertex.InfluenceWeights[Slot] = static_cast<uint16>(Influences[Slot].Value * FullWeight / Total);
			Sum += Vertex.InfluenceWeights[Slot];
		}
	}
	// What the first weight absorbs; the same as adding 65535 minus the sum in 16-bit arithmetic.
	Vertex.InfluenceWeights[0] = static_cast<uint16>(Vertex.InfluenceWeights[0] + FullWeight - Sum);
}
} // namespace UE::ZEVWeftaEditor::SkinWeights
