// Copyright ZEV. All Rights Reserved.

// A received joint animation saved as project assets: the avatar as skeletal mesh, skeleton and
// materials beside the sequence, one key per received frame on every joint's track, saved to disk
// and loaded back; a name held by another asset gives way or stops the save with a log line.

#include "Animation/AnimData/AnimDataModel.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"
#include "ZEVRuntimeUtils.h"

#include "SkeletalMeshTestUtils.h"

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Joint;
using ZevWeftaCore::JointAnimation;
using ZevWeftaCore::JointFrame;

// The folder the saves write to and the object path of its sequence, in the form package.object.
const TCHAR* const AnimFolder = TEXT("/Game/Anim");
const TCHAR* const WalkPath = TEXT("/Game/Anim/Walk.Walk");

/** A joint posed so that every component of its pose tells which joint and frame it belongs to. */
Joint MakePosedJoint(const std::string& Name, int32 Parent, float Frame, float JointIndex)
{
	// With Frame 2 and JointIndex 1, Part1 is {1, 2, 2}, Part2 is {1, 1.5, 1} and HalfAngle is
	// 0.05 * 3 + 0.01 = 0.16, so a key read from the wrong frame or the wrong joint fails the
	// comparison.
	Joint Result = MakeJoint(Name, Parent);
	Result.Pose.Part1 = {JointIndex, Frame, 0.5f * Frame + JointIndex};
	Result.Pose.Part2 = {1.0f, 1.0f + 0.25f * Frame, 1.0f};
	// The + 1 gives frame 0 a nonzero angle as well; the sine and cosine keep the four components
	// of Part3 at unit length.
	const float HalfAngle = 0.05f * (Frame + 1.0f) + 0.01f * JointIndex;
	Result.Pose.Part3 = {0.0f, std::sin(HalfAngle), 0.0f, std::cos(HalfAngle)};
	return Result;
}

/** An avatar of the given joints over one triangle. */
JointAnimation MakeAnimation(std::vector<Joint> Joints)
{
	JointAnimation Animation;
	Animation.Mesh.Joints = std::move(Joints);
	// The avatar needs a surface besides its joints; one triangle over vertices 0, 1 and 2 is
	// enough.
	Animation.Mesh.Surfaces.push_back(MakeSurface(3, {0, 1, 2}));
	return Animation;
}

/** Frames of every joint of the avatar, each posed by its frame and joint index, 1/30 s apart. */
void AddFrames(JointAnimation& Animation, int32 NumFrames)
{
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		JointFrame& Added = Animation.Frames.emplace_back();
		// Times are spaced 1/30 s apart; FrameTimesDoNotChangeTheSequence shows that the saved
		// sequence ignores them.
		Added.Time = Frame / 30.0;
		for (int32 Index = 0; Index < static_cast<int32>(Animation.Mesh.Joints.size()); ++Index)
		{
			const Joint& Bone = Animation.Mesh.Joints[Index];
			// Names and parents are copied from the mesh's joints, so each received joint matches
			// its track by name.
			Added.Joints.push_back(MakePosedJoint(Bone.Name, Bone.ParentIndex, float(Frame), float(Index)));
		}
	}
}

/** The pose a key must hold for a received joint, as the engine stores it (float keys read as double). */
FTransform ExpectedKey(const Joint& Received)
{
	// The pose goes through the same float transform the save stores and is then widened to
	// double, which lets ExpectSameKey compare exactly.
	return FTransform(ZEVRuntimeUtils::ToFTransfrom3f(Received.Pose));
}

void ExpectSameKey(const FTransform& Actual, const FTransform& Expected, const std::string& Where)
{
	// These are exact comparisons with no tolerance: a saved key must match the float pose bit for
	// bit after the round trip to disk.
	EXPECT_EQ(Actual.GetTranslation(), Expected.GetTranslation()) << Where;
	EXPECT_EQ(Actual.GetRotation(), Expected.GetRotation()) << Where;
	EXPECT_EQ(Actual.GetScale3D(), Expected.GetScale3D()) << Where;
}

// Names come back in the order the model reports them; the tests check that order, for example
// Bone0 first and Bone51 last.
std::vector<std::string> TrackNames(const IAnimationDataModel& Model)
{
	TArray<FName> Names;
	Model.GetBoneTrackNames(Names);
	std::vector<std::string> Result;
	for (const FName& Name : Names)
	{
		Result.push_back(ToUtf8(Name.ToString()));
	}
	return Result;
}

/**
 * Saves into /Game/ mounted on a content folder of the test's own, and drops what was saved from
 * memory so that a load reads it back from disk, as a later editor run would.
 */
class FAnimSequenceSavingTest : public FSkeletalMeshTest
{
protected:
	// The base fixture is set up first; then /Game/ is mounted on a fresh temporary folder, so
	// every save lands there and the folder can be deleted afterwards.
	void SetUp() override
	{
		FSkeletalMeshTest::SetUp();
		std::string Pattern = (std::filesystem::temp_directory_path() / "zev-anim-content-XXXXXX").string();
		// If the folder cannot be made, this fatal failure ends SetUp before the mount, and gtest
		// skips the test body.
		ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
		ContentFolder = Pattern;
		FPackageName::RegisterMountPoint(TEXT("/Game/"), UTF8_TO_TCHAR(ContentFolder.c_str()));
	}

	void TearDown() override
	{
		// The base fixture is torn down before the mount is removed; the error_code overload keeps
		// remove_all from throwing when removal fails.
		FSkeletalMeshTest::TearDown();
		FPackageName::UnRegisterMountPoint(TEXT("/Game/"), FString());
		std::error_code Ignored;
		std::filesystem::remove_all(ContentFolder, Ignored);
	}

	// Returns the sequence that the save left in memory under WalkPath, or nullptr when the save
	// made none.
	static UAnimSequence* SaveWalk(const JointAnimation& Animation)
	{
		ZEVEditorUtils::SaveAsAnimSequence(AnimFolder, TEXT("Walk"), Animation);
		return FindObject<UAnimSequence>(nullptr, WalkPath);
	}

	/** Every package the save made under /Game/Anim. */
	static TArray<UPackage*> GetAnimPackages()
	{
		TArray<UPackage*> Packages;
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			// The trailing slash keeps a sibling such as /Game/Animations from matching.
			if (It->GetName().StartsWith(TEXT("/Game/Anim/")))
			{
				Packages.Add(*It);
			}
		}
		return Packages;
	}

	/** Writes every package under /Game/Anim to disk, drops them from memory and loads the sequence Walk back. */
	UAnimSequence* SaveToDiskAndLoadWalk()
	{
		for (UPackage* Package : GetAnimPackages())
		{
			// Each package must still be dirty, that is made by the save but not yet written,
			// which is why this helper writes it.
			EXPECT_TRUE(Package->IsDirty()) << ToUtf8(Package->GetName());
			UObject* Asset = nullptr;
			ForEachObjectWithOuter(Package, [&Asset](UObject* Object) {
				// The asset is the object that sits directly in its package and reports itself as
				// an asset; if there are several, the last one found wins.
				if (Object->GetOuter() == Object->GetPackage() && Object->IsAsset())
				{
					Asset = Object;
				}
			});
			EXPECT_NE(Asset, nullptr) << ToUtf8(Package->GetName());
			FSavePackageArgs Args;
			// Objects carrying both flags are written as the package's top-level exports.
			Args.TopLevelFlags = RF_Public | RF_Standalone;
			const FString Filename =
				FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
			EXPECT_TRUE(UPackage::SavePackage(Package, Asset, *Filename, Args)) << ToUtf8(Package->GetName());
		}
		// Flags are cleared only after every package is written, so nothing is collected while
		// another package is still being saved.
		for (UPackage* Package : GetAnimPackages())
		{
			ForEachObjectWithOuter(Package, [](UObject* Object) {
				// RF_Standalone would keep the objects alive through CollectGarbage with
				// GARBAGE_COLLECTION_KEEPFLAGS; clearing it on every object lets the collection
				// drop them.
				Object->ClearFlags(RF_Standalone);
			});
		}
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		// Anything left in memory would be returned by LoadObject in place of the file, and the
		// test would no longer prove what the disk holds.
		EXPECT_TRUE(GetAnimPackages().IsEmpty()) << "nothing saved is left in memory";
		// Found nowhere in memory, the sequence is read from the .uasset file under the mounted
		// content folder, and its skeleton and mesh are read with it.
		return LoadObject<UAnimSequence>(nullptr, WalkPath);
	}

	/** Every key of every track equals the received frames' poses, with the last frame's held by the extra key. */
	static void ExpectKeysOfFrames(const UAnimSequence& Sequence, const std::vector<JointFrame>& Frames)
	{
		// The model holds one key more than it has frames, so key k is compared with frame min(k,
		// frames - 1): with 3 frames, keys 0, 1 and 2 come from frames 0, 1 and 2, and key 3
		// repeats frame 2.
		const IAnimationDataModel& Model = *Sequence.GetDataModelInterface();
		ASSERT_EQ(Model.GetNumberOfFrames(), static_cast<int32>(Frames.size()));
		for (int32 Frame = 0; Frame < Model.GetNumberOfKeys(); ++Frame)
		{
			const JointFrame& Received = Frames[FMath::Min(Frame, Model.GetNumberOfFrames() - 1)];
			// Only the joints present in a received frame are checked at that key; a joint missing
			// from a frame is checked by the tests that remove it.
			for (const Joint& ReceivedJoint : Received.Joints)
			{
				const FName Track(UTF8_TO_TCHAR(ReceivedJoint.Name.c_str()));
				// A fatal failure here returns from this helper only, and the calling test goes on
				// to its later checks.
				ASSERT_TRUE(Model.IsValidBoneTrackName(Track)) << ReceivedJoint.Name;
				ExpectSameKey(Model.GetBoneTrackTransform(Track, Frame), ExpectedKey(ReceivedJoint),
					ReceivedJoint.Name + " at key " + std::to_string(Frame));
			}
		}
	}

	bool Logged(const TCHAR* Text) const
	{
		// Substring match over the lines caught by the base fixture's log capture.
		return Log.GetLines().ContainsByPredicate([Text](const ZevWeftaCoreTests::FLogCapture::FLine& Line) {
			return Line.Text.Contains(Text);
		});
	}

	// The temporary folder mounted as /Game/; it is deleted with everything in it in TearDown.
	std::string ContentFolder;
};

// The mesh and skeleton are named after the sequence with _SkeletalMesh and _Skeleton, and the
// four objects must refer to each other both ways.
TEST_F(FAnimSequenceSavingTest, TheSampleWalkLandsBesideItsMeshSkeletonAndMaterialsAndComesBackFromDisk)
{
	const JointAnimation Animation = ZevWeftaSample::BuildSampleJointAnimation(ZevWeftaSample::BuildSampleAvatar());
	UAnimSequence* Sequence = SaveWalk(Animation);

	ASSERT_NE(Sequence, nullptr);
	USkeletalMesh* Mesh = FindObject<USkeletalMesh>(nullptr, TEXT("/Game/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh"));
	USkeleton* Skeleton = FindObject<USkeleton>(nullptr, TEXT("/Game/Anim/Walk_Skeleton.Walk_Skeleton"));
	ASSERT_NE(Mesh, nullptr);
	ASSERT_NE(Skeleton, nullptr);
	EXPECT_EQ(Sequence->GetSkeleton(), Skeleton);
	EXPECT_EQ(Sequence->GetPreviewMesh(), Mesh);
	EXPECT_EQ(Mesh->GetSkeleton(), Skeleton);
	EXPECT_EQ(Skeleton->GetPreviewMesh(), Mesh);
	EXPECT_TRUE(Sequence->HasAllFlags(RF_Public | RF_Standalone));
	const TArray<FSkeletalMaterial>& Slots = Mesh->GetMaterials();
	ASSERT_FALSE(Slots.IsEmpty());
	for (const FSkeletalMaterial& Slot : Slots)
	{
		ASSERT_NE(Slot.MaterialInterface, nullptr);
		// Every material slot's package must live in the folder /Game/Anim/Walk, beside the
		// sequence's own package.
		EXPECT_EQ(ToUtf8(FPackageName::GetLongPackagePath(Slot.MaterialInterface->GetPackage()->GetName())),
			"/Game/Anim/Walk");
	}
	// The sequence must also be known to the asset registry, not just present in memory.
	EXPECT_TRUE(IAssetRegistry::Get()->GetAssetByObjectPath(FSoftObjectPath(WalkPath)).IsValid());
	const UAnimDataModel* Model = static_cast<const UAnimDataModel*>(Sequence->GetDataModel());
	EXPECT_TRUE(Model->HasBeenPopulated());
	// A count of zero means every bracket opened on the model while the keys were added was closed
	// again.
	EXPECT_EQ(Model->GetOpenBracketCount(), 0);
	EXPECT_EQ(Model->GetNumBoneTracks(), static_cast<int32>(Animation.Mesh.Joints.size()));

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	ExpectKeysOfFrames(*Loaded, Animation.Frames);
	// The rate stays at 30/1 after the round trip to disk.
	EXPECT_EQ(Loaded->GetDataModel()->GetFrameRate(), FFrameRate(30, 1));
	ASSERT_NE(Loaded->GetSkeleton(), nullptr);
	EXPECT_EQ(ToUtf8(Loaded->GetSkeleton()->GetPathName()), "/Game/Anim/Walk_Skeleton.Walk_Skeleton");
	ASSERT_NE(Loaded->GetPreviewMesh(), nullptr);
	EXPECT_EQ(ToUtf8(Loaded->GetPreviewMesh()->GetPathName()), "/Game/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh");
}

// 52 joints make a chain of 52 tracks; 3 frames give 4 keys, one at each frame boundary.
TEST_F(FAnimSequenceSavingTest, ThreeFramesOf52JointsGive52TracksOverThreeFramesWithEveryFrameKept)
{
	JointAnimation Animation = MakeAnimation(MakeJointChain(52));
	AddFrames(Animation, 3);
	ASSERT_NE(SaveWalk(Animation), nullptr);

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	const IAnimationDataModel& Model = *Loaded->GetDataModelInterface();
	EXPECT_EQ(Model.GetNumBoneTracks(), 52);
	EXPECT_EQ(Model.GetNumberOfFrames(), 3);
	EXPECT_EQ(Model.GetNumberOfKeys(), 4) << "a key at each frame boundary";
	EXPECT_EQ(TrackNames(Model).front(), "Bone0");
	EXPECT_EQ(TrackNames(Model).back(), "Bone51");
	ExpectKeysOfFrames(*Loaded, Animation.Frames);
}

// Track matching ignores case: in frame 0 both "Spine" (joint index 1) and "spine" (index 7) name
// the track, and only the first one feeds it.
TEST_F(FAnimSequenceSavingTest, JointsNamedSpineAndSpineFeedOneTrackKeyedByFrame)
{
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	// Frame 0 names the joint twice, frame 1 in lower case, frame 2 as the mesh does.
	Animation.Frames.resize(3);
	Animation.Frames[0].Joints = {
		MakePosedJoint("Hips", -1, 0, 0), MakePosedJoint("Spine", 0, 0, 1), MakePosedJoint("spine", 0, 0, 7)};
	Animation.Frames[1].Joints = {MakePosedJoint("Hips", -1, 1, 0), MakePosedJoint("spine", 0, 1, 1)};
	Animation.Frames[2].Joints = {MakePosedJoint("Hips", -1, 2, 0), MakePosedJoint("Spine", 0, 2, 1)};
	ASSERT_NE(SaveWalk(Animation), nullptr);

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	const IAnimationDataModel& Model = *Loaded->GetDataModelInterface();
	EXPECT_EQ(TrackNames(Model), (std::vector<std::string>{"Hips", "Spine"}));
	// Key 0 holds frame 0's first Spine, key 1 frame 1's "spine", key 2 frame 2's Spine, and key 3
	// repeats frame 2.
	const Joint* SpineKeys[] = {&Animation.Frames[0].Joints[1], &Animation.Frames[1].Joints[1],
		&Animation.Frames[2].Joints[1], &Animation.Frames[2].Joints[1]};
	for (int32 Key = 0; Key < 4; ++Key)
	{
		ExpectSameKey(Model.GetBoneTrackTransform(TEXT("Spine"), Key), ExpectedKey(*SpineKeys[Key]),
			"Spine at key " + std::to_string(Key));
	}
}

TEST_F(FAnimSequenceSavingTest, AJointTheAvatarLacksGetsNoTrackAndLeavesTheOthersWhole)
{
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	AddFrames(Animation, 2);
	for (size_t Frame = 0; Frame < Animation.Frames.size(); ++Frame)
	{
		std::vector<Joint>& Joints = Animation.Frames[Frame].Joints;
		// Tail sits at index 1 of every frame and is not among the mesh's joints, so it gets no
		// track and must be logged.
		Joints.insert(Joints.begin() + 1, MakePosedJoint("Tail", 0, float(Frame), 9));
	}
	ASSERT_NE(SaveWalk(Animation), nullptr);
	EXPECT_TRUE(Logged(TEXT("joint Tail gets no track")));

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(TrackNames(*Loaded->GetDataModelInterface()), (std::vector<std::string>{"Hips", "Spine"}));
	for (JointFrame& Frame : Animation.Frames)
	{
		// Tail is removed from the expected frames, so that ExpectKeysOfFrames does not look for a
		// track it never got.
		Frame.Joints.erase(Frame.Joints.begin() + 1);
	}
	ExpectKeysOfFrames(*Loaded, Animation.Frames);
}

// One case of Spine left out of some frames, together with the key-to-frame mapping its track must
// show.
struct FMissingJointCase
{
	const char* Name;
	/** Per frame, whether Spine is in it. */
	std::vector<bool> bSpineInFrame;
	/** Per key, the frame whose Spine pose it holds. */
	std::vector<int32> SpineKeyFrames;
};

// gtest prints the parameter by its case name instead of dumping its bytes.
void PrintTo(const FMissingJointCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class FMissingJointTest : public FAnimSequenceSavingTest, public testing::WithParamInterface<FMissingJointCase>
{
};

// Per the cases below, a key at a frame without Spine holds Spine's pose from the nearest earlier
// frame, or from the next frame that has it when there is no earlier one.
TEST_P(FMissingJointTest, KeepsEveryOtherKeyAtItsFrameAndHoldsANeighbouringPose)
{
	const FMissingJointCase& Case = GetParam();
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0), MakeJoint("Head", 1)});
	AddFrames(Animation, static_cast<int32>(Case.bSpineInFrame.size()));
	for (size_t Frame = 0; Frame < Case.bSpineInFrame.size(); ++Frame)
	{
		if (!Case.bSpineInFrame[Frame])
		{
			// Spine is at index 1 because AddFrames follows the mesh's order: Hips, Spine, Head.
			Animation.Frames[Frame].Joints.erase(Animation.Frames[Frame].Joints.begin() + 1);
		}
	}
	ASSERT_NE(SaveWalk(Animation), nullptr);

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	// This checks Hips and Head at every key, and Spine only at the frames where it is present.
	ExpectKeysOfFrames(*Loaded, Animation.Frames);
	const IAnimationDataModel& Model = *Loaded->GetDataModelInterface();
	ASSERT_EQ(Model.GetNumberOfKeys(), static_cast<int32>(Case.SpineKeyFrames.size()));
	for (int32 Key = 0; Key < Model.GetNumberOfKeys(); ++Key)
	{
		const float Frame = float(Case.SpineKeyFrames[Key]);
		// Spine's pose is rebuilt from the frame number with joint index 1, as AddFrames made it.
		ExpectSameKey(Model.GetBoneTrackTransform(TEXT("Spine"), Key),
			ExpectedKey(MakePosedJoint("Spine", 0, Frame, 1)), "Spine at key " + std::to_string(Key));
	}
}

// With {true, false, true}, key 1 takes frame 0's pose; with {false, false, true}, every key takes
// frame 2's; with {true, true, false}, keys 2 and 3 hold frame 1's.
INSTANTIATE_TEST_SUITE_P(MissingJoints, FMissingJointTest,
	testing::Values(FMissingJointCase{"MissingFromTheMiddle", {true, false, true}, {0, 0, 2, 2}},
		FMissingJointCase{"MissingFromTheStart", {false, false, true}, {2, 2, 2, 2}},
		FMissingJointCase{"MissingFromTheEnd", {true, true, false}, {0, 1, 1, 1}}),
	[](const testing::TestParamInfo<FMissingJointCase>& Info) {
	// The case name becomes the test name, for example
	// MissingJoints/FMissingJointTest.KeepsEveryOtherKeyAtItsFrameAndHoldsANeighbouringPose/MissingFromTheEnd.
	return std::string(Info.param.Name);
});

TEST_F(FAnimSequenceSavingTest, FrameTimesDoNotChangeTheSequence)
{
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	AddFrames(Animation, 3);
	// The copy differs only in its times, so its keys are compared against the evenly timed
	// frames.
	JointAnimation Uneven = Animation;
	Uneven.Frames[0].Time = 0.0;
	Uneven.Frames[1].Time = 0.5;
	Uneven.Frames[2].Time = 5.0;

	ZEVEditorUtils::SaveAsAnimSequence(AnimFolder, TEXT("Even"), Animation);
	ZEVEditorUtils::SaveAsAnimSequence(AnimFolder, TEXT("Uneven"), Uneven);
	const UAnimSequence* Even = FindObject<UAnimSequence>(nullptr, TEXT("/Game/Anim/Even.Even"));
	const UAnimSequence* Other = FindObject<UAnimSequence>(nullptr, TEXT("/Game/Anim/Uneven.Uneven"));
	ASSERT_NE(Even, nullptr);
	ASSERT_NE(Other, nullptr);
	EXPECT_EQ(Other->GetDataModel()->GetFrameRate(), Even->GetDataModel()->GetFrameRate());
	// Same rate and same play length: the sequence follows the frame count, not the received
	// times.
	EXPECT_EQ(Other->GetPlayLength(), Even->GetPlayLength());
	ExpectKeysOfFrames(*Other, Animation.Frames);
}

TEST_F(FAnimSequenceSavingTest, AMeshSavedEarlierUnderTheNameGivesWayToTheSequence)
{
	// A mesh that nothing refers to occupies the sequence's own object path before the save.
	USkeletalMesh* Earlier =
		NewObject<USkeletalMesh>(CreatePackage(TEXT("/Game/Anim/Walk")), TEXT("Walk"), RF_Public | RF_Standalone);
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	AddFrames(Animation, 2);
	(void)Earlier;

	UAnimSequence* Sequence = SaveWalk(Animation);
	ASSERT_NE(Sequence, nullptr);
	// The earlier mesh is gone from WalkPath, and the sequence took its place.
	EXPECT_EQ(FindObject<USkeletalMesh>(nullptr, WalkPath), nullptr);

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	ExpectKeysOfFrames(*Loaded, Animation.Frames);
}

TEST_F(FAnimSequenceSavingTest, SavingAgainUnderTheNameReplacesTheEarlierSequence)
{
	JointAnimation First = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	// The first save has 5 frames and 2 joints; the second has 2 frames and 3 joints, so anything
	// left over from the first would show in the counts.
	AddFrames(First, 5);
	UAnimSequence* Earlier = SaveWalk(First);
	ASSERT_NE(Earlier, nullptr);
	JointAnimation Second = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0), MakeJoint("Head", 1)});
	AddFrames(Second, 2);

	UAnimSequence* Later = SaveWalk(Second);
	ASSERT_NE(Later, nullptr);
	EXPECT_EQ(Later->GetDataModel()->GetNumBoneTracks(), 3);

	UAnimSequence* Loaded = SaveToDiskAndLoadWalk();
	ASSERT_NE(Loaded, nullptr);
	ExpectKeysOfFrames(*Loaded, Second.Frames);
	// The reloaded skeleton has the second save's 3 bones.
	EXPECT_EQ(Loaded->GetSkeleton()->GetReferenceSkeleton().GetNum(), 3);
}

TEST_F(FAnimSequenceSavingTest, AnAssetOfAnotherClassStillInUseUnderTheNameStopsOnlyTheSequence)
{
	USkeletalMesh* Earlier =
		NewObject<USkeletalMesh>(CreatePackage(TEXT("/Game/Anim/Walk")), TEXT("Walk"), RF_Public | RF_Standalone);
	// An open viewport still shows it.
	USkeletalMeshComponent* Viewer = NewObject<USkeletalMeshComponent>(GetTransientPackage(), NAME_None, RF_Standalone);
	Viewer->SetSkeletalMesh(Earlier);
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	AddFrames(Animation, 2);

	ZEVEditorUtils::SaveAsAnimSequence(AnimFolder, TEXT("Walk"), Animation);

	EXPECT_EQ(FindObject<UAnimSequence>(nullptr, WalkPath), nullptr);
	// The referenced mesh keeps its name, and the save stops before the sequence; the separately
	// named skeletal mesh is still created.
	EXPECT_EQ(FindObject<USkeletalMesh>(nullptr, WalkPath), Earlier) << "the mesh in use stays";
	EXPECT_NE(FindObject<USkeletalMesh>(nullptr, TEXT("/Game/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh")), nullptr);
	EXPECT_TRUE(Logged(TEXT("Animation Walk not saved")));
	// Without its flag the viewer can be collected, so it does not outlive this test.
	Viewer->ClearFlags(RF_Standalone);
}

TEST_F(FAnimSequenceSavingTest, OpenSkeletalMeshComponentsAreRegisteredAgainInTheirWorld)
{
	// The world and its two components stand in for an open viewport holding both kinds of
	// components.
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), NAME_None, RF_Standalone);
	USkeletalMeshComponent* Avatar = NewObject<USkeletalMeshComponent>(World, NAME_None);
	UDynamicMeshComponent* Garment = NewObject<UDynamicMeshComponent>(World, NAME_None);
	Avatar->RegisterComponentWithWorld(World);
	Garment->RegisterComponentWithWorld(World);
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	AddFrames(Animation, 2);

	ASSERT_NE(SaveWalk(Animation), nullptr);

	// Registered again, the avatar's component comes after the garment's, which stayed.
	EXPECT_EQ(World->GetRegisteredComponents(), (TArray<UActorComponent*>{Garment, Avatar}));
	EXPECT_TRUE(Avatar->IsRegistered());
	// Clearing the flag lets garbage collection drop the world after the test.
	World->ClearFlags(RF_Standalone);
}

TEST_F(FAnimSequenceSavingTest, AnAvatarThatMakesNoSkeletalMeshSavesNothing)
{
	// A second root: the engine would stop on this hierarchy, so the builder refuses the mesh.
	JointAnimation Animation = MakeAnimation({MakeJoint("Hips", -1), MakeJoint("Other", -1)});
	AddFrames(Animation, 2);

	ZEVEditorUtils::SaveAsAnimSequence(AnimFolder, TEXT("Walk"), Animation);

	// Nothing is made under /Game/Anim at all, not even the skeleton or the mesh.
	EXPECT_TRUE(GetAnimPackages().IsEmpty());
	EXPECT_TRUE(Logged(TEXT("Animation Walk not saved")));
}
} // namespace
} // namespace ZEVWeftaEditorTests
