// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaExportConversion.h"

#include "ReferenceSkeleton.h"
#include "ZEVRuntimeUtils.h"

namespace UE::ZEVWeftaEditor::Export
{
std::string ToAnsiName(const FString& Name)
{
	// Done by hand rather than through the platform's ANSI conversion, whose code page (or UTF-8)
	// would send other bytes than the plain ASCII the design application reads.
	std::string Ansi;
	Ansi.reserve(static_cast<size_t>(Name.Len()));
	for (const TCHAR Character : Name)
	{
		Ansi.push_back(Character <= 127 ? static_cast<char>(Character) : '?');
	}
	return Ansi;
}

ZevWeftaCore::Transform ToLinkTransform(const FTransform& Transform)
{
	const FQuat Rotation = Transform.GetRotation();
	const FVector Translation = Transform.GetTranslation();
	const FVector Scale = Transform.GetScale3D();
	const FTransform3f Narrow(FQuat4f(static_cast<float>(Rotation.X), static_cast<float>(Rotation.Y),
								  static_cast<float>(Rotation.Z), static_cast<float>(Rotation.W)),
		FVector3f(
			static_cast<float>(Translation.X), static_cast<float>(Translation.Y), static_cast<float>(Translation.Z)),
		FVector3f(static_cast<float>(Scale.X), static_cast<float>(Scale.Y), static_cast<float>(Scale.Z)));
	return ZEVRuntimeUtils::ToTransfrom(Narrow);
}

void AppendJoints(const FReferenceSkeleton& RefSkeleton, std::vector<ZevWeftaCore::Joint>& OutJoints)
{
	const TArray<FMeshBoneInfo>& Bones = RefSkeleton.GetRawRefBoneInfo();
	const TArray<FTransform>& Poses = RefSkeleton.GetRawRefBonePose();
	for (int32 BoneIndex = 0; BoneIndex < Bones.Num(); ++BoneIndex)
	{
		ZevWeftaCore::Joint& Joint = OutJoints.emplace_back();
		Joint.Name = ToAnsiName(Bones[BoneIndex].Name.ToString());
		Joint.ParentIndex = Bones[BoneIndex].ParentIndex;
		Joint.Pose = ToLinkTransform(Poses[BoneIndex]);
	}
}
} // namespace UE::ZEVWeftaEditor::Export
