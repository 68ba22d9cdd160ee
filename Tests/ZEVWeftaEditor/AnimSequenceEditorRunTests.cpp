// Copyright ZEV. All Rights Reserved.

// Saving the sample avatar's joint animation in a running editor with the plug-in's shipped
// template materials: the sequence, skeletal mesh, skeleton and materials written to the project,
// which a fresh editor run (a second process on the same project content) loads back as saved.

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "EditorTestEngine.h"
#include "Engine/SkeletalMesh.h"
#include "FreshEditorRun.h"
#include "Materials/MaterialInstance.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace ZEVWeftaEditorTests;

const TCHAR* const PackagePath = TEXT("/Game/Anim");

std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

FString PathOf(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("none"));
}

/** Every component of every key, bit for bit, as one FNV-1a hash. */
uint64 HashKeys(const TArray<FTransform>& Keys)
{
	uint64 Hash = 14695981039346656037ull;
	const auto Add = [&Hash](double Value) {
		const uint8* Bytes = reinterpret_cast<const uint8*>(&Value);
		for (size_t Index = 0; Index < sizeof(Value); ++Index)
		{
			Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
		}
	};
	for (const FTransform& Key : Keys)
	{
		const FVector Translation = Key.GetTranslation();
		const FQuat Rotation = Key.GetRotation();
		const FVector Scale = Key.GetScale3D();
		for (const double Value : {Translation.X, Translation.Y, Translation.Z, Rotation.X, Rotation.Y, Rotation.Z,
				 Rotation.W, Scale.X, Scale.Y, Scale.Z})
		{
			Add(Value);
		}
	}
	return Hash;
}

/** What the project holds of the saved Walk, one line per fact, read through the assets as loaded. */
std::vector<std::string> DescribeSavedWalk()
{
	std::vector<std::string> Lines;
	const UAnimSequence* Sequence = LoadSavedAsset<UAnimSequence>(FString(PackagePath) / TEXT("Walk"));
	if (!Sequence)
	{
		Lines.push_back("no sequence");
		return Lines;
	}
	const IAnimationDataModel& Model = *Sequence->GetDataModelInterface();
	const FFrameRate Rate = Model.GetFrameRate();
	Lines.push_back(
		ToUtf8(FString::Printf(TEXT("sequence %s: %d frames, %d keys at %d/%d fps, skeleton %s, preview %s"),
			*PathOf(Sequence), Model.GetNumberOfFrames(), Model.GetNumberOfKeys(), Rate.Numerator, Rate.Denominator,
			*PathOf(Sequence->GetSkeleton()), *PathOf(Sequence->GetPreviewMesh()))));
	TArray<FName> Tracks;
	Model.GetBoneTrackNames(Tracks);
	for (const FName& Track : Tracks)
	{
		TArray<FTransform> Keys;
		Model.GetBoneTrackTransforms(Track, Keys);
		Lines.push_back(ToUtf8(FString::Printf(TEXT("track %s: %d keys, first at %s, keys %llx"), *Track.ToString(),
			Keys.Num(), *Keys[0].GetTranslation().ToString(), (unsigned long long)HashKeys(Keys))));
	}

	const USkeletalMesh* Mesh = Sequence->GetPreviewMesh();
	if (Mesh)
	{
		Lines.push_back(ToUtf8(FString::Printf(TEXT("mesh %s: %d bones, skeleton %s"), *PathOf(Mesh),
			Mesh->GetRefSkeleton().GetNum(), *PathOf(Mesh->GetSkeleton()))));
		for (const FSkeletalMaterial& Slot : Mesh->GetMaterials())
		{
			const UMaterialInstance* Instance = Cast<UMaterialInstance>(Slot.MaterialInterface);
			Lines.push_back(ToUtf8(FString::Printf(TEXT("  slot %s, parent %s"), *PathOf(Slot.MaterialInterface),
				*PathOf(Instance ? Instance->Parent.Get() : nullptr))));
		}
	}
	if (USkeleton* Skeleton = Sequence->GetSkeleton())
	{
		Lines.push_back(ToUtf8(FString::Printf(TEXT("skeleton %s: %d bones, preview %s"), *PathOf(Skeleton),
			Skeleton->GetReferenceSkeleton().GetNum(), *PathOf(Skeleton->GetPreviewMesh()))));
	}
	return Lines;
}

TEST(AnimSequenceEditorRunTest, TheSampleWalkLoadsBackInAFreshEditorRun)
{
	const ZevWeftaCore::JointAnimation Animation =
		ZevWeftaSample::BuildSampleJointAnimation(ZevWeftaSample::BuildSampleAvatar());
	ZEVEditorUtils::SaveAsAnimSequence(PackagePath, TEXT("Walk"), Animation);
	SaveDirtyPackagesUnder(PackagePath);
	const std::vector<std::string> Saved = DescribeSavedWalk();
	// The sequence, a track per joint, the mesh with its material slots and the skeleton.
	ASSERT_EQ(Saved.front(),
		ToUtf8(FString::Printf(TEXT("sequence /Game/Anim/Walk.Walk: %d frames, %d keys at 30/1 fps, skeleton "
									"/Game/Anim/Walk_Skeleton.Walk_Skeleton, preview "
									"/Game/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh"),
			(int32)Animation.Frames.size(), (int32)Animation.Frames.size() + 1)));
	ASSERT_GT(Saved.size(), Animation.Mesh.Joints.size() + 2);

	EXPECT_EQ(DescribeInFreshEditorRun("AnimSequenceEditorRunTest.DISABLED_LoadBackSavedWalk"), Saved);
}

// The fresh editor run of the test above: started by it on its project's content, never on its own.
TEST(AnimSequenceEditorRunTest, DISABLED_LoadBackSavedWalk)
{
	ASSERT_TRUE(MountStartingRunContent()) << "run only by TheSampleWalkLoadsBackInAFreshEditorRun";
	PrintFreshRunLines(DescribeSavedWalk());
}
} // namespace
