/*
 * Tests saving and loading, duplicating, and loading damaged data for animation sequences.
 * FillTwoFrames writes a known two-frame model, and ExpectSameTracks compares two models key by
 * key. The package fixture puts a mesh, a skeleton and a sequence in separate packages under the
 * engine package test base. It also keeps an unsaved, rooted copy filled the same way, which
 * loaded or duplicated data is compared against. The damaged-tracks suite instead writes the
 * model's bulk blob directly, alters its bytes and reads them into a fresh model, expecting no
 * tracks and a single warning.
 */
#include "Animation/AnimData/AnimDataModel.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "EnginePackageTest.h"
#include "Engine/SkeletalMesh.h"
#include "LogCapture.h"
#include "Misc/FileHelper.h"
#include "SkeletalTestMeshes.h"
#include "UObject/BulkBlobs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// An animation sequence comes back from its package with its skeleton, preview mesh, frame rate,
// frame count and every key of every track; a duplicate carries them too; saved data that breaks
// the key rule is not loaded.

using namespace SkeletalTestMeshes;
using ZevWeftaCoreTests::FLogCapture;

namespace
{
// Two frames (three keys) of Hips and Spine whose keys differ in every component.
void FillTwoFrames(UAnimSequence& Sequence)
{
	IAnimationDataController& Controller = Sequence.GetController();
	Controller.SetNumberOfFrames(2, false);
	// The denominator is not one, so the round trip must keep both parts of the rate.
	Controller.SetFrameRate(FFrameRate(24000, 1001), false);
	// Spine is added before Hips. The blob offsets below assume Spine is the first track, and the
	// repeated-name case relies on Hips coming second.
	for (const TCHAR* Bone : {TEXT("Spine"), TEXT("Hips")})
	{
		ASSERT_TRUE(Controller.AddBoneCurve(Bone));
		// Base is 10 for Spine and 20 for Hips, so the two tracks never share a key.
		const float Base = Bone[0] == 'S' ? 10.0f : 20.0f;
		TArray<FVector3f> Positions;
		TArray<FQuat4f> Rotations;
		TArray<FVector3f> Scales;
		for (int32 Key = 0; Key < 3; ++Key)
		{
			// For example, Spine key 2 has position (12, -0.2, 1/3) and scale (3, 1.5, 0.7).
			// Fractions such as 1/3 and -0.1 have no exact binary form, so any inexact write would
			// show.
			Positions.Add(FVector3f(Base + Key, -0.1f * Key, 1.0f / 3.0f));
			Rotations.Add(FQuat4f(FVector3f(0, 0, 1), 0.25f * (Key + 1) + Base));
			Scales.Add(FVector3f(1.0f + Key, 1.5f, 0.7f));
		}
		ASSERT_TRUE(Controller.SetBoneTrackKeys(Bone, Positions, Rotations, Scales, false));
	}
	// Marks the model populated once filling is done.
	Controller.NotifyPopulated();
}

void ExpectSameTracks(const IAnimationDataModel& Actual, const IAnimationDataModel& Expected)
{
	EXPECT_EQ(Actual.GetNumberOfFrames(), Expected.GetNumberOfFrames());
	EXPECT_EQ(Actual.GetFrameRate(), Expected.GetFrameRate());
	TArray<FName> ActualNames;
	TArray<FName> ExpectedNames;
	Actual.GetBoneTrackNames(ActualNames);
	Expected.GetBoneTrackNames(ExpectedNames);
	// Names are compared in order. A mismatch returns from this helper before any keys are read.
	ASSERT_EQ(ActualNames, ExpectedNames);
	for (const FName& Name : ExpectedNames)
	{
		TArray<FTransform> ActualKeys;
		TArray<FTransform> ExpectedKeys;
		Actual.GetBoneTrackTransforms(Name, ActualKeys);
		Expected.GetBoneTrackTransforms(Name, ExpectedKeys);
		// Returns from the helper on a count mismatch, so the loop below never indexes past either
		// array.
		ASSERT_EQ(ActualKeys.Num(), ExpectedKeys.Num());
		for (int32 Key = 0; Key < ExpectedKeys.Num(); ++Key)
		{
			// Floats are written bit for bit, so the keys compare exactly.
			EXPECT_EQ(ActualKeys[Key].GetTranslation(), ExpectedKeys[Key].GetTranslation()) << Key;
			EXPECT_EQ(ActualKeys[Key].GetRotation(), ExpectedKeys[Key].GetRotation()) << Key;
			EXPECT_EQ(ActualKeys[Key].GetScale3D(), ExpectedKeys[Key].GetScale3D()) << Key;
		}
	}
}

class FAnimSequencePackageTest : public FEnginePackageTest
{
protected:
	void SetUp() override
	{
		FEnginePackageTest::SetUp();
		Mesh = MakeQuadMesh();
		// Moves the test mesh out of the transient package into its own package and makes it
		// public and standalone, so it can be saved as an asset.
		Mesh->Rename(TEXT("Walk_SkeletalMesh"), CreatePackage(TEXT("/EngineTest/Anim/Walk_SkeletalMesh")));
		Mesh->ClearFlags(RF_Transient);
		Mesh->SetFlags(RF_Public | RF_Standalone);
		Skeleton = NewObject<USkeleton>(
			CreatePackage(TEXT("/EngineTest/Anim/Walk_Skeleton")), TEXT("Walk_Skeleton"), RF_Public | RF_Standalone);
		// The skeleton takes its bones from the mesh, and the mesh then refers back to the
		// skeleton.
		ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(Mesh));
		Mesh->SetSkeleton(Skeleton);
		Sequence = NewObject<UAnimSequence>(
			CreatePackage(TEXT("/EngineTest/Anim/Walk")), TEXT("Walk"), RF_Public | RF_Standalone);
		Sequence->SetSkeleton(Skeleton);
		Sequence->SetPreviewMesh(Mesh);
		FillTwoFrames(*Sequence);
		// What was saved, kept outside the packages to compare with.
		Expected = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
		Expected->SetSkeleton(Skeleton);
		FillTwoFrames(*Expected);
		// The skeleton is needed only while tracks are added. Clearing it afterwards leaves
		// Expected with no reference to the saved skeleton.
		Expected->SetSkeleton(nullptr);
		// Rooted so the collections run while unloading leave it in place. TearDown unroots it
		// before the base teardown.
		Expected->AddToRoot();
	}

	void TearDown() override
	{
		Expected->RemoveFromRoot();
		FEnginePackageTest::TearDown();
	}

	void SaveAndUnloadAll()
	{
		ASSERT_TRUE(Save(Mesh));
		ASSERT_TRUE(Save(Skeleton));
		ASSERT_TRUE(Save(Sequence));
		// All three are saved first and then unloaded together, so a later load must read each one
		// back from its file.
		Unload({Mesh, Skeleton, Sequence});
	}

	// The file that the /EngineTest/Anim/Walk package is saved to under ContentDir.
	FString SequenceFile() const { return ContentDir / TEXT("Anim/Walk.uasset"); }

	USkeletalMesh* Mesh = nullptr;
	USkeleton* Skeleton = nullptr;
	UAnimSequence* Sequence = nullptr;
	UAnimSequence* Expected = nullptr;
};
} // namespace

TEST_F(FAnimSequencePackageTest, ASequenceComesBackWithItsSkeletonPreviewMeshAndEveryKey)
{
	SaveAndUnloadAll();

	UAnimSequence* Loaded = LoadObject<UAnimSequence>(nullptr, TEXT("/EngineTest/Anim/Walk.Walk"));
	ASSERT_NE(Loaded, nullptr);
	ExpectSameTracks(*Loaded->GetDataModelInterface(), *Expected->GetDataModelInterface());
	// The loaded model refers back to the sequence that owns it.
	EXPECT_EQ(Loaded->GetDataModel()->GetAnimationSequence(), Loaded);
	ASSERT_NE(Loaded->GetSkeleton(), nullptr) << "the skeleton's package is loaded through the reference";
	EXPECT_EQ(Loaded->GetSkeleton()->GetPathName(), TEXT("/EngineTest/Anim/Walk_Skeleton.Walk_Skeleton"));
	ASSERT_NE(Loaded->GetPreviewMesh(), nullptr);
	EXPECT_EQ(Loaded->GetPreviewMesh()->GetPathName(), TEXT("/EngineTest/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh"));

	// The loaded model takes changes under the same rule.
	IAnimationDataController& Controller = Loaded->GetController();
	// A single key is refused for a two-frame model, and a second Hips track is refused because
	// one already exists.
	EXPECT_FALSE(Controller.SetBoneTrackKeys(
		TEXT("Hips"), {FVector3f::ZeroVector}, {FQuat4f::Identity}, {FVector3f::OneVector}, false));
	EXPECT_FALSE(Controller.AddBoneCurve(TEXT("Hips")));
	Unload({Loaded, Loaded->GetSkeleton(), Loaded->GetPreviewMesh()});
}

TEST_F(FAnimSequencePackageTest, ASavedFrameCountThatCannotPlayResetsTheModel)
{
	SaveAndUnloadAll();
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *SequenceFile()));
	// The saved package is text. Checking for the field first ensures the replacement below
	// actually changes something.
	ASSERT_TRUE(Text.Contains(TEXT("\"NumberOfFrames\": 2")));
	Text.ReplaceInline(TEXT("\"NumberOfFrames\": 2"), TEXT("\"NumberOfFrames\": 0"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *SequenceFile()));

	const FLogCapture Log(TEXT("LogAnimation"));
	UAnimSequence* Loaded = LoadObject<UAnimSequence>(nullptr, TEXT("/EngineTest/Anim/Walk.Walk"));
	ASSERT_NE(Loaded, nullptr);
	// A frame count of 0 cannot play, so loading resets the model to one frame with no tracks and
	// logs at least once.
	EXPECT_EQ(Loaded->GetDataModel()->GetNumberOfFrames(), 1);
	EXPECT_EQ(Loaded->GetDataModel()->GetNumBoneTracks(), 0);
	EXPECT_GE(Log.GetLines().Num(), 1);
	Unload({Loaded, Loaded->GetSkeleton(), Loaded->GetPreviewMesh()});
}

TEST_F(FAnimSequencePackageTest, ADuplicateHasAModelOfItsOwnWithTheSameKeys)
{
	UAnimSequence* Copy = DuplicateObject(Sequence, CreatePackage(TEXT("/EngineTest/Anim/Run")), TEXT("Run"));
	ASSERT_NE(Copy, nullptr);
	ExpectSameTracks(*Copy->GetDataModelInterface(), *Expected->GetDataModelInterface());
	// The copy gets a model object of its own, owned by the copy.
	EXPECT_NE(Copy->GetDataModel(), Sequence->GetDataModel());
	EXPECT_EQ(Copy->GetDataModel()->GetAnimationSequence(), Copy);

	Copy->GetController().RemoveAllBoneTracks(false);
	// Removing the copy's tracks leaves the source with both of its tracks.
	EXPECT_EQ(Sequence->GetDataModel()->GetNumBoneTracks(), 2) << "the source keeps its tracks";
	Copy->ClearFlags(RF_Standalone);
}

namespace
{
// Damage edits the saved blob's bytes in place. Warning is text that the single logged warning
// must contain.
struct FDamagedTracksCase
{
	const char* Name;
	std::function<void(TArray<uint8>&)> Damage;
	const TCHAR* Warning;
};

void PrintTo(const FDamagedTracksCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class AnimDamagedTracksTest : public testing::TestWithParam<FDamagedTracksCase>
{
protected:
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};

// Offsets in the "BoneTracks" blob of FillTwoFrames: the track count, then the first track's name
// "Spine" (a count and five UTF-16 units), its bone index and its position-key count.
constexpr int32 FirstNameOffset = 4 + 4;
// The name's units start at 4 + 4 = 8, after the track count and the name's unit count. The
// position count sits at 4 + 14 + 4 = 22, after the track count, the name (a count plus 10 bytes
// for five units) and the bone index.
constexpr int32 FirstPositionCountOffset = 4 + (4 + 5 * 2) + 4;
} // namespace

TEST_P(AnimDamagedTracksTest, AreNotLoadedAndTheModelKeepsNoTracks)
{
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(MakeMeshWithBones(HipsAndSpine())));
	UAnimSequence* Source = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
	Source->SetSkeleton(Skeleton);
	FillTwoFrames(*Source);
	FBulkBlobWriter Writer;
	// The model must write exactly one blob, whose bytes are read back below under the name
	// "BoneTracks".
	static_cast<UAnimDataModel*>(Source->GetDataModel())->SaveBulkBlobs(Writer);
	ASSERT_EQ(Writer.GetBlobs().Num(), 1);
	TArray<uint8> Bytes = Writer.GetBlobs()[0].Value;
	GetParam().Damage(Bytes);
	FBulkBlobReader Reader;
	Reader.Add(TEXT("BoneTracks"), Bytes);

	UAnimSequence* Target = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
	// The target is given two frames like the source, so only the damage can make the load fail.
	Target->GetController().SetNumberOfFrames(2, false);
	const FLogCapture Log(TEXT("LogAnimation"));
	// Loading runs while the capture is active, so its warning is counted.
	static_cast<UAnimDataModel*>(Target->GetDataModel())->LoadBulkBlobs(Reader);

	// Damage anywhere leaves no tracks at all, not a partial set.
	EXPECT_EQ(Target->GetDataModel()->GetNumBoneTracks(), 0);
	const TArray<FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Lines[0].Text.Contains(GetParam().Warning)) << TCHAR_TO_UTF8(*Lines[0].Text);
}

INSTANTIATE_TEST_SUITE_P(DamagedTracks, AnimDamagedTracksTest,
	testing::Values(FDamagedTracksCase{"CutShort",
						[](TArray<uint8>& Bytes) {
	// Drops the final byte, so the last track (track 1, Hips) ends early.
	Bytes.Pop();
									   },
						TEXT("track 1 is cut short")},
		FDamagedTracksCase{"BytesLeftOver",
			[](TArray<uint8>& Bytes) {
	// Adds one byte after the last track.
	Bytes.Add(0);
						   },
			TEXT("bytes left over")},
	FDamagedTracksCase{"TrackCountPastTheBlob",
		[](TArray<uint8>& Bytes) {
	// Writes into the fourth byte of the leading track count, making the count far larger than the
	// blob can hold.
	Bytes[3] = 0x10;
					   },
		TEXT("the track count does not fit")},
	FDamagedTracksCase{"ARepeatedName",
		[](TArray<uint8>& Bytes) {
	// "Spine" becomes "Hips" written over its first four units, with the count cut to four:
	// the same name as the second track, compared without case.
	Bytes[FirstNameOffset - 4] = 4;
	const char* Hips = "hips";
	for (int32 Unit = 0; Unit < 4; ++Unit)
	{
		// Writes each letter into the first byte of its two-byte unit. The other byte is already
		// zero from the letters of "Spine".
		Bytes[FirstNameOffset + 2 * Unit] = uint8(Hips[Unit]);
	}
	// Removes the fifth unit's two bytes, so the name's length matches its new count of four.
	Bytes.RemoveAt(FirstNameOffset + 8, 2);
					   },
		TEXT("repeated one ('hips')")},
	FDamagedTracksCase{"KeysThatDoNotFitTheFrames",
		[](TArray<uint8>& Bytes) {
	// Three position keys claimed as two: the track no longer fits two frames.
	ASSERT_EQ(Bytes[FirstPositionCountOffset], 3);
	Bytes[FirstPositionCountOffset] = 2;
	// Removes 12 bytes, one three-float position key, so the bytes that follow still line up and
	// only the count mismatch remains.
	Bytes.RemoveAt(FirstPositionCountOffset + 4, 12);
					   },
		TEXT("track 'Spine' has 2/3/3 keys where the frames need 3")}),
	[](const testing::TestParamInfo<FDamagedTracksCase>& Info) {
	return std::string(Info.param.Name);
	});
