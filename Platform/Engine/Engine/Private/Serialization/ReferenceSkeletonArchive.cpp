/*
 * Stores a reference skeleton in a bulk blob as a bone count followed, per bone, by name, parent
 * index, export name, rotation as X, Y, Z, W, then translation and scale. Reading checks every
 * bone before anything is written, then rebuilds the skeleton through a modifier.
 */
#include "Serialization/ReferenceSkeletonArchive.h"

#include "Serialization/BulkByteArchive.h"

namespace UE::Engine::Private
{
namespace
{
// Bones are held here until the whole blob has been checked, so a failure leaves OutRefSkeleton as
// it was.
struct FReadBone
{
	FMeshBoneInfo Info;
	FTransform Pose;
};

// Smallest bytes of one bone: two empty strings' counts, the parent index and the pose's ten doubles.
constexpr int64 MinBoneSize = 3 * sizeof(int32) + 10 * sizeof(double);
} // namespace

void WriteReferenceSkeleton(FBulkByteWriter& Writer, const FReferenceSkeleton& RefSkeleton)
{
	const TArray<FMeshBoneInfo>& Bones = RefSkeleton.GetRefBoneInfo();
	Writer.Write<int32>(Bones.Num());
	for (int32 Bone = 0; Bone < Bones.Num(); ++Bone)
	{
		Writer.WriteString(Bones[Bone].Name.ToString());
		Writer.Write<int32>(Bones[Bone].ParentIndex);
		Writer.WriteString(Bones[Bone].ExportName);
		const FTransform& Pose = RefSkeleton.GetRefBonePose()[Bone];
		const FQuat Rotation = Pose.GetRotation();
		Writer.Write(Rotation.X);
		Writer.Write(Rotation.Y);
		Writer.Write(Rotation.Z);
		Writer.Write(Rotation.W);
		Writer.WriteComponents(Pose.GetTranslation(), 3);
		Writer.WriteComponents(Pose.GetScale3D(), 3);
	}
}

bool ReadReferenceSkeleton(FBulkByteReader& Reader, FReferenceSkeleton& OutRefSkeleton, FString& OutError)
{
	int32 NumBones = 0;
	// Rejects a count that the remaining bytes could not hold at MinBoneSize each, before anything
	// is allocated.
	if (!Reader.ReadCount(NumBones, MinBoneSize))
	{
		OutError = TEXT("the bone count does not fit the data");
		return false;
	}
	TArray<FReadBone> Bones;
	TSet<FName> Names;
	for (int32 Bone = 0; Bone < NumBones; ++Bone)
	{
		FString Name;
		FReadBone& Read = Bones.AddDefaulted_GetRef();
		FQuat Rotation;
		FVector Translation;
		FVector Scale;
		// Fields are read in the order WriteReferenceSkeleton writes them.
		if (!Reader.ReadString(Name) || !Reader.Read(Read.Info.ParentIndex) ||
			!Reader.ReadString(Read.Info.ExportName) || !Reader.Read(Rotation.X) || !Reader.Read(Rotation.Y) ||
			!Reader.Read(Rotation.Z) || !Reader.Read(Rotation.W) || !Reader.ReadComponents(Translation, 3) ||
			!Reader.ReadComponents(Scale, 3))
		{
			OutError = FString::Printf(TEXT("bone %d is cut short"), Bone);
			return false;
		}
		Read.Info.Name = FName(*Name);
		Read.Pose = FTransform(Rotation, Translation, Scale);
		// The checks the modifier makes, answered here instead of stopping the engine.
		const int32 Parent = Read.Info.ParentIndex;
		// A parent must be an earlier bone, so each bone's parent is already in the modifier when
		// the bone is added; names must be set and unique.
		if (Read.Info.Name.IsNone() || Names.Contains(Read.Info.Name) ||
			(Parent != INDEX_NONE && (Parent < 0 || Parent >= Bone)))
		{
			OutError =
				FString::Printf(TEXT("bone %d ('%s', parent %d) does not continue the hierarchy"), Bone, *Name, Parent);
			return false;
		}
		Names.Add(Read.Info.Name);
	}

	// Reached only when every bone has passed, and sized for all of them.
	OutRefSkeleton.Empty(NumBones);
	FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
	for (const FReadBone& Bone : Bones)
	{
		Modifier.Add(Bone.Info, Bone.Pose, true);
	}
	return true;
}
} // namespace UE::Engine::Private
