// Copyright ZEV. All Rights Reserved.

// Animation sequences and pose assets written as the design application's joint animations: the
// preview mesh as the animation's mesh, one frame per frame of the data model at its time with
// the tracks that name a mesh joint (in any case), and a pose asset's shown pose and reference
// pose one second apart.

#include "Animation/AnimSequence.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Misc/ModalResponder.h"
#include "Rendering/SkeletalMeshModel.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using ZevWeftaCore::JointAnimation;

/**
 * Root, Spine below it and Kopfstück (with an umlaut) below Spine, one bone apart along Z; one
 * LOD of one triangle on Spine.
 */
USkeletalMesh* MakeMesh()
{
	// Transient, so the CollectGarbage in TearDown can reclaim it.
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	{
		// The block ends the modifier before the mesh is used further; the modifier applies its
		// bone edits to the reference skeleton when it is destroyed.
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		// Each bone's export name is its name plus "_Export", so a test can tell which of the two
		// the conversion writes; parents are INDEX_NONE, 0 and 1.
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Root")), TEXT("Root_Export"), INDEX_NONE), FTransform::Identity);
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Spine")), TEXT("Spine_Export"), 0), FTransform(FVector(0, 0, 10)));
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Kopfst\u00fcck")), TEXT("Kopfst\u00fcck_Export"), 1),
			FTransform(FVector(0, 0, 20)));
	}
	// The indirect array takes ownership of the new LOD model, so it is freed with the mesh.
	FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
	Mesh->GetImportedModel()->LODModels.Add(LODModel);
	Mesh->AddLODInfo();
	LODModel->NumTexCoords = 1;
	FSkelMeshSection& Section = LODModel->Sections.AddDefaulted_GetRef();
	Section.NumTriangles = 1;
	// The section's only bone entry is bone 1 (Spine); weight 65535 puts each vertex fully on that
	// first entry.
	Section.BoneMap = {1};
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
		Vertex.Position = FVector3f(static_cast<float>(Corner), 0.0f, 0.0f);
		Vertex.TangentZ = FVector4f(0, 0, 1, 1);
		Vertex.InfluenceWeights[0] = 65535;
	}
	// Vertex and triangle counts are set by hand to match the three soft vertices and the three
	// indices.
	Section.NumVertices = 3;
	LODModel->NumVertices = 3;
	LODModel->IndexBuffer = {0, 1, 2};
	return Mesh;
}

/** A key whose translation tells its track and frame apart: (track, frame, 0). */
FTransform MakeKey(int32 Track, int32 Frame)
{
	// For example, track 1 at frame 2 gives the translation (1, 2, 0).
	return FTransform(FVector(static_cast<double>(Track), static_cast<double>(Frame), 0.0));
}

class FJointAnimationExportTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The mesh has three bones; the skeleton is merged from a second mesh that also has Tail
		// under Root. A sequence can therefore carry a Tail track that names no joint of the mesh.
		Mesh = MakeMesh();
		// The sequence's skeleton knows a Tail bone that the mesh lacks.
		USkeletalMesh* WithTail = MakeMesh();
		{
			FReferenceSkeletonModifier Modifier(WithTail->GetRefSkeleton(), nullptr);
			Modifier.Add(FMeshBoneInfo(FName(TEXT("Tail")), TEXT("Tail"), 0), FTransform::Identity);
		}
		Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
		// A fatal failure here ends SetUp, and gtest then skips the test body.
		ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(WithTail));
	}

	// Destroys the transient objects of one test before the next test builds its own.
	void TearDown() override { CollectGarbage(RF_NoFlags); }

	/** A sequence previewed on the mesh, with a track per name, its keys made by MakeKey. */
	UAnimSequence* MakeSequence(FFrameRate Rate, int32 NumFrames, const TArray<FName>& Tracks)
	{
		// Transient like the mesh; the skeleton is set before the preview mesh and the keys.
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
		Sequence->SetSkeleton(Skeleton);
		Sequence->SetPreviewMesh(Mesh);
		IAnimationDataController& Controller = Sequence->GetController();
		// The bracket groups every model change below into one transaction, closed just before
		// returning.
		Controller.OpenBracket(FText::FromString(TEXT("Test keys")));
		Controller.InitializeModel();
		Controller.SetFrameRate(Rate);
		Controller.SetNumberOfFrames(FFrameNumber(NumFrames));
		for (int32 Track = 0; Track < Tracks.Num(); ++Track)
		{
			// EXPECT rather than ASSERT, because gtest's ASSERT only works in functions that
			// return void.
			EXPECT_TRUE(Controller.AddBoneCurve(Tracks[Track])) << TCHAR_TO_UTF8(*Tracks[Track].ToString());
			TArray<FVector3f> Positions;
			TArray<FQuat4f> Rotations;
			TArray<FVector3f> Scales;
			// Keys run from 0 to NumFrames inclusive, one more than the frame count, so the
			// sequence has a key at both its start and its end.
			for (int32 Key = 0; Key <= NumFrames; ++Key)
			{
				Positions.Add(FVector3f(MakeKey(Track, Key).GetTranslation()));
				Rotations.Add(FQuat4f::Identity);
				Scales.Add(FVector3f::OneVector);
			}
			EXPECT_TRUE(Controller.SetBoneTrackKeys(Tracks[Track], Positions, Rotations, Scales));
		}
		Controller.CloseBracket();
		return Sequence;
	}

	USkeletalMesh* Mesh = nullptr;
	USkeleton* Skeleton = nullptr;
};

// The tracks are Tail (0), Spine (1) and Root (2). Tail is dropped, and the two kept joints follow
// track order, not mesh order, each carrying its track index as X. With NumFrames 3 there are four
// keys but only three frames, at 0, 1/30 and 2/30 s.
TEST_F(FJointAnimationExportTest, ThreeFramesOfTheTracksThatNameAMeshJoint)
{
	// Tail names no joint of the mesh.
	const UAnimSequence* Sequence =
		MakeSequence(FFrameRate(30, 1), 3, {FName(TEXT("Tail")), FName(TEXT("Spine")), FName(TEXT("Root"))});
	JointAnimation Out;
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, &Out);

	// One surface and three joints: the preview mesh's single section and its bones.
	ASSERT_EQ(Out.Mesh.Surfaces.size(), 1u);
	ASSERT_EQ(Out.Mesh.Joints.size(), 3u);
	EXPECT_FALSE(Out.bFromMetahuman);
	ASSERT_EQ(Out.Frames.size(), 3u);
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		const ZevWeftaCore::JointFrame& Got = Out.Frames[static_cast<size_t>(Frame)];
		EXPECT_DOUBLE_EQ(Got.Time, Frame / 30.0) << "frame " << Frame;
		ASSERT_EQ(Got.Joints.size(), 2u) << "frame " << Frame;
		EXPECT_EQ(Got.Joints[0].Name, "Spine");
		// The parent index is Root's index in the mesh's joints, not in this frame's list.
		EXPECT_EQ(Got.Joints[0].ParentIndex, 0);
		EXPECT_EQ(Got.Joints[0].Pose.Part1, (ZevWeftaCore::Vec3{1.0f, static_cast<float>(Frame), 0.0f}));
		EXPECT_EQ(Got.Joints[1].Name, "Root");
		EXPECT_EQ(Got.Joints[1].ParentIndex, -1);
		EXPECT_EQ(Got.Joints[1].Pose.Part1, (ZevWeftaCore::Vec3{2.0f, static_cast<float>(Frame), 0.0f}));
		// An identity rotation has W last: (0, 0, 0, 1).
		EXPECT_EQ(Got.Joints[1].Pose.Part3, (ZevWeftaCore::Vec4{0.0f, 0.0f, 0.0f, 1.0f}));
	}
}

// The caller's joints differ from the tracks only in case. Parent 7 cannot come from any mesh, so
// seeing 7 in the output proves the caller's joint was the one matched, while the name still comes
// from the track.
TEST_F(FJointAnimationExportTest, ATrackMatchesAJointWhoseNameDiffersOnlyInCase)
{
	// Joints the caller's mesh already holds are matched too; without a preview mesh they are all.
	UAnimSequence* Sequence = MakeSequence(FFrameRate(30, 1), 1, {FName(TEXT("Spine")), FName(TEXT("Root"))});
	// With no preview mesh, the caller's joints are the only joints to match against.
	Sequence->SetPreviewMesh(nullptr);
	JointAnimation Out;
	Out.Mesh.Joints.push_back(ZevWeftaCore::Joint{7, {}, "sPINE"});
	Out.Mesh.Joints.push_back(ZevWeftaCore::Joint{-1, {}, "ROOT"});
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, &Out);
	// A conversion without a preview mesh asks a modal question (see ANullOutputReadsNothing); the
	// history is cleared so it does not reach later tests.
	FModalResponder::ClearHistory();
	ASSERT_EQ(Out.Frames.size(), 1u);
	ASSERT_EQ(Out.Frames[0].Joints.size(), 2u);
	EXPECT_EQ(Out.Frames[0].Joints[0].Name, "Spine");
	EXPECT_EQ(Out.Frames[0].Joints[0].ParentIndex, 7);
	EXPECT_EQ(Out.Frames[0].Joints[1].Name, "Root");
	EXPECT_EQ(Out.Frames[0].Joints[1].ParentIndex, -1);
}

// Name becomes the instantiated test's name; Rate and NumFrames feed MakeSequence.
struct FTimingCase
{
	const char* Name;
	FFrameRate Rate;
	int32 NumFrames;
};

class FJointAnimationTimingTest : public FJointAnimationExportTest, public testing::WithParamInterface<FTimingCase>
{
};

// Frame f is at f * Denominator / Numerator seconds. For NTSC 30000/1001, frame 2 is at
// 2002/30000, about 0.06673 s.
TEST_P(FJointAnimationTimingTest, OneFramePerFrameOfTheModelAtItsStart)
{
	const FTimingCase& Case = GetParam();
	JointAnimation Out;
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(
		MakeSequence(Case.Rate, Case.NumFrames, {FName(TEXT("Spine"))}), &Out);
	ASSERT_EQ(Out.Frames.size(), static_cast<size_t>(Case.NumFrames));
	for (int32 Frame = 0; Frame < Case.NumFrames; ++Frame)
	{
		EXPECT_DOUBLE_EQ(Out.Frames[static_cast<size_t>(Frame)].Time,
			static_cast<double>(Frame) * Case.Rate.Denominator / Case.Rate.Numerator)
			<< "frame " << Frame;
	}
	// The last frame is at (NumFrames - 1) intervals, not NumFrames: 29/30 s for thirty frames at
	// 30. So the model's final key is never sent.
	EXPECT_NEAR(Out.Frames.back().Time, (Case.NumFrames - 1) * Case.Rate.AsInterval(), 1e-12);
}

// Covers a whole rate, a fractional rate, and a single frame that must sit at 0 s.
INSTANTIATE_TEST_SUITE_P(Rates, FJointAnimationTimingTest,
	testing::Values(FTimingCase{"ThirtyFramesAt30", FFrameRate(30, 1), 30},
		FTimingCase{"ThreeFramesAtNtsc", FFrameRate(30000, 1001), 3},
		FTimingCase{"OneFrameAt24", FFrameRate(24, 1), 1}),
	[](const testing::TestParamInfo<FTimingCase>& Info) {
	return std::string(Info.param.Name);
});

// The Bend pose turns Spine 0.5 rad about X and keeps its reference translation (0, 0, 10). Frame
// 0 (0 s) must hold that shown pose and frame 1 (1 s) the reference pose, each with all three mesh
// bones in mesh order.
TEST_F(FJointAnimationExportTest, APoseAssetSendsTheShownPoseAndThenTheReferencePose)
{
	UPoseAsset* PoseAsset = NewObject<UPoseAsset>(GetTransientPackage(), NAME_None, RF_Transient);
	PoseAsset->SetSkeleton(Skeleton);
	PoseAsset->SetPreviewMesh(Mesh);
	const FTransform Bent(FQuat(FVector(1, 0, 0), 0.5), FVector(0, 0, 10));
	PoseAsset->AddOrUpdatePose(FName(TEXT("Bend")), {FName(TEXT("Spine"))}, {Bent}, {});

	UDebugSkelMeshComponent* Preview = NewObject<UDebugSkelMeshComponent>(GetTransientPackage());
	Preview->SetSkeletalMesh(Mesh);
	// The component shows the pose asset, and the conversion is handed the component along with
	// the asset.
	Preview->EnablePreview(true, PoseAsset);

	JointAnimation Out;
	ZEVEditorUtils::ConvertPoseAssetToJointAnimation(PoseAsset, Preview, &Out);
	ASSERT_EQ(Out.Mesh.Joints.size(), 3u);
	ASSERT_EQ(Out.Frames.size(), 2u);
	EXPECT_EQ(Out.Frames[0].Time, 0.0);
	EXPECT_EQ(Out.Frames[1].Time, 1.0);
	// Export names are sent, not bone names, and the non-ASCII letter comes out as '?'.
	const std::string Names[] = {"Root_Export", "Spine_Export", "Kopfst?ck_Export"};
	for (const ZevWeftaCore::JointFrame& Frame : Out.Frames)
	{
		ASSERT_EQ(Frame.Joints.size(), 3u);
		for (size_t Bone = 0; Bone < 3; ++Bone)
		{
			EXPECT_EQ(Frame.Joints[Bone].Name, Names[Bone]);
			// Mesh order gives parents -1, 0 and 1.
			EXPECT_EQ(Frame.Joints[Bone].ParentIndex, static_cast<int32_t>(Bone) - 1);
		}
	}
	// The quaternion's double components are narrowed to float, as the exported Vec4 holds them,
	// so the comparison can be exact.
	const ZevWeftaCore::Vec4 BentRotation{static_cast<float>(Bent.GetRotation().X),
		static_cast<float>(Bent.GetRotation().Y), static_cast<float>(Bent.GetRotation().Z),
		static_cast<float>(Bent.GetRotation().W)};
	EXPECT_EQ(Out.Frames[0].Joints[1].Pose.Part3, BentRotation);
	EXPECT_EQ(Out.Frames[1].Joints[1].Pose.Part3, (ZevWeftaCore::Vec4{0.0f, 0.0f, 0.0f, 1.0f}));
	// Kopfstück is in no pose, so both frames keep its reference translation.
	EXPECT_EQ(Out.Frames[0].Joints[2].Pose.Part1, (ZevWeftaCore::Vec3{0.0f, 0.0f, 20.0f}));
	EXPECT_EQ(Out.Frames[1].Joints[2].Pose.Part1, (ZevWeftaCore::Vec3{0.0f, 0.0f, 20.0f}));
}

// With a null output nothing is asked. With an output but no preview mesh exactly one question is
// recorded, the surfaces stay empty, and both frames are still written.
TEST_F(FJointAnimationExportTest, ANullOutputReadsNothing)
{
	// Without a preview mesh a conversion that ran would ask about the mesh.
	UAnimSequence* Sequence = MakeSequence(FFrameRate(30, 1), 2, {FName(TEXT("Spine"))});
	Sequence->SetPreviewMesh(nullptr);
	FModalResponder::ClearHistory();
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, nullptr);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);

	JointAnimation Out;
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, &Out);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 1);
	EXPECT_TRUE(Out.Mesh.Surfaces.empty());
	EXPECT_EQ(Out.Frames.size(), 2u);
	FModalResponder::ClearHistory();
}

} // namespace
