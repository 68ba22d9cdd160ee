/*
 * Tests the rules an animation sequence's controller enforces on its data model: frame count,
 * per-track key counts, adding and removing bone tracks, frame rate, resetting the model and
 * bracket nesting. Each test gets a transient skeleton holding hips and spine bones and a sequence
 * that uses it. Changes go only through Controller() and are read back through Model(). Refused
 * calls are checked for an unchanged model and for the lines captured from LogAnimation. Each test
 * ends with a garbage collection.
 */
#include "Animation/AnimData/AnimDataModel.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "LogCapture.h"
#include "SkeletalTestMeshes.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The controller keeps the data model's key rule (a track holds one key per frame boundary, the
// number of frames plus one) and refuses what breaks it, leaving the model as it was.

using namespace SkeletalTestMeshes;
using ZevWeftaCoreTests::FLogCapture;

namespace
{
class AnimSequenceControllerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
		// The skeleton must hold these bones before tracks can be added, because AddBoneCurve
		// refuses bones the skeleton lacks.
		ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(MakeMeshWithBones(HipsAndSpine())));
		Sequence = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
		Sequence->SetSkeleton(Skeleton);
	}

	void TearDown() override { CollectGarbage(RF_NoFlags); }

	// Both accessors fetch from the sequence on every call, so they always reach its current
	// model.
	IAnimationDataController& Controller() { return Sequence->GetController(); }
	const IAnimationDataModel& Model() const { return *Sequence->GetDataModelInterface(); }

	// Keys whose position X is the key's index, so that a key shows where it came from.
	static TArray<FVector3f> Positions(int32 Num)
	{
		TArray<FVector3f> Keys;
		// For example, Positions(3) yields keys with X = 0, 1, 2.
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Keys.Add(FVector3f(float(Index), 0, 0));
		}
		return Keys;
	}
	static TArray<FQuat4f> Rotations(int32 Num)
	{
		TArray<FQuat4f> Keys;
		// Rotations and scales are all identity and one, so only the position tells keys apart.
		Keys.Init(FQuat4f::Identity, Num);
		return Keys;
	}
	static TArray<FVector3f> Scales(int32 Num)
	{
		TArray<FVector3f> Keys;
		Keys.Init(FVector3f::OneVector, Num);
		return Keys;
	}

	// The position X of every key of the track.
	TArray<double> KeyIndices(FName Track) const
	{
		TArray<FTransform> Transforms;
		// Fills one transform per key. Reading the X translation recovers the index that Positions
		// wrote, for example {0, 1, 2, 2, 2} after a track is lengthened.
		Model().GetBoneTrackTransforms(Track, Transforms);
		TArray<double> Result;
		for (const FTransform& Transform : Transforms)
		{
			Result.Add(Transform.GetTranslation().X);
		}
		return Result;
	}

	USkeleton* Skeleton = nullptr;
	UAnimSequence* Sequence = nullptr;
};

// Positions, RotationsNum and ScalesNum are the key counts passed for each kind. bAccepted tells
// whether SetBoneTrackKeys should take them.
struct FKeyCountCase
{
	const char* Name;
	int32 Frames;
	int32 Positions;
	int32 RotationsNum;
	int32 ScalesNum;
	bool bAccepted;
};

void PrintTo(const FKeyCountCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class AnimKeyCountTest : public AnimSequenceControllerTest, public testing::WithParamInterface<FKeyCountCase>
{
};
} // namespace

TEST_F(AnimSequenceControllerTest, ANewSequenceHasOneFrameAtThirtyFramesPerSecondAndNoTracks)
{
	EXPECT_EQ(Model().GetNumberOfFrames(), 1);
	// A new model has one frame and therefore two keys, the frame count plus one.
	EXPECT_EQ(Model().GetNumberOfKeys(), 2);
	EXPECT_EQ(Model().GetFrameRate(), FFrameRate(30, 1));
	EXPECT_EQ(Model().GetNumBoneTracks(), 0);
	EXPECT_EQ(Model().GetAnimationSequence(), Sequence);
	// The controller and the sequence refer to the same model object.
	EXPECT_EQ(Controller().GetModelInterface().GetObject(), Sequence->GetDataModelInterface().GetObject());
}

TEST_P(AnimKeyCountTest, KeysAreTakenOnlyWhenEachKindHoldsTheFramesPlusOne)
{
	const FKeyCountCase& Case = GetParam();
	Controller().SetNumberOfFrames(Case.Frames, false);
	// For example, 3 frames give 4 keys.
	ASSERT_EQ(Model().GetNumberOfKeys(), Case.Frames + 1);
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Spine")));
	// Before holds the new track's initial keys. A refused call must leave exactly these.
	const TArray<double> Before = KeyIndices(TEXT("Spine"));

	// The capture starts just before the call, so only that call's messages are counted.
	const FLogCapture Log(TEXT("LogAnimation"));
	const bool bAccepted = Controller().SetBoneTrackKeys(
		TEXT("Spine"), Positions(Case.Positions), Rotations(Case.RotationsNum), Scales(Case.ScalesNum), false);

	EXPECT_EQ(bAccepted, Case.bAccepted);
	const TArray<double> After = KeyIndices(TEXT("Spine"));
	ASSERT_EQ(After.Num(), Case.Frames + 1) << "the track keeps the model's key count";
	if (Case.bAccepted)
	{
		// The last of Frames + 1 keys has index Frames, for example 3 when four keys cover three
		// frames.
		EXPECT_EQ(After.Last(), double(Case.Frames));
		EXPECT_TRUE(Log.GetLines().IsEmpty());
	}
	else
	{
		EXPECT_EQ(After, Before) << "a refused call leaves the keys alone";
		ASSERT_EQ(Log.GetLines().Num(), 1);
		EXPECT_EQ(Log.GetLines()[0].Verbosity, ELogVerbosity::Error);
	}
}

// Only the cases where all three counts equal Frames + 1 are accepted. RotationsShort and
// ScalesLong show that each kind is checked on its own, and NoKeys shows that empty arrays are
// refused.
INSTANTIATE_TEST_SUITE_P(KeyCounts, AnimKeyCountTest,
	testing::Values(FKeyCountCase{"OneFrameTwoKeys", 1, 2, 2, 2, true},
		FKeyCountCase{"ThreeFramesFourKeys", 3, 4, 4, 4, true},
		FKeyCountCase{"ThreeFramesThreeKeys", 3, 3, 3, 3, false},
		FKeyCountCase{"ThreeFramesFiveKeys", 3, 5, 5, 5, false}, FKeyCountCase{"RotationsShort", 3, 4, 3, 4, false},
		FKeyCountCase{"ScalesLong", 3, 4, 4, 5, false}, FKeyCountCase{"NoKeys", 2, 0, 0, 0, false}),
	[](const testing::TestParamInfo<FKeyCountCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(AnimSequenceControllerTest, AFrameCountBelowOneIsRefused)
{
	Controller().SetNumberOfFrames(4, false);
	// Both zero and a negative count are refused. Each logs one line, and the model keeps 4
	// frames.
	for (const int32 Frames : {0, -2})
	{
		// Declared inside the loop so each count is checked against its own lines only.
		const FLogCapture Log(TEXT("LogAnimation"));
		Controller().SetNumberOfFrames(Frames, false);
		EXPECT_EQ(Model().GetNumberOfFrames(), 4) << Frames;
		EXPECT_EQ(Log.GetLines().Num(), 1) << Frames;
	}
}

TEST_F(AnimSequenceControllerTest, ChangingTheFrameCountCutsOrRepeatsEachTracksLastKey)
{
	Controller().SetNumberOfFrames(2, false);
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Hips")));
	ASSERT_TRUE(Controller().SetBoneTrackKeys(TEXT("Hips"), Positions(3), Rotations(3), Scales(3), false));

	// Going from 2 to 4 frames takes the track from 3 keys to 5, filled with copies of the last
	// key (X = 2). Going down to 1 frame keeps only the first two keys.
	Controller().SetNumberOfFrames(4, false);
	EXPECT_EQ(KeyIndices(TEXT("Hips")), (TArray<double>{0, 1, 2, 2, 2}));
	Controller().SetNumberOfFrames(1, false);
	EXPECT_EQ(KeyIndices(TEXT("Hips")), (TArray<double>{0, 1}));
}

TEST_F(AnimSequenceControllerTest, ANewTrackHoldsItsBonesReferencePoseAtEveryKey)
{
	Controller().SetNumberOfFrames(2, false);
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Spine")));
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		// All three keys of the two-frame track are expected to hold the same reference
		// translation taken from the test mesh.
		EXPECT_EQ(Model().GetBoneTrackTransform(TEXT("Spine"), Frame).GetTranslation(), FVector(0, 0, 12)) << Frame;
	}
	const UAnimDataModel* DataModel = static_cast<const UAnimDataModel*>(Sequence->GetDataModel());
	// The track records the bone's index in the skeleton's tree, which is expected to be 1 for
	// Spine.
	EXPECT_EQ(DataModel->FindBoneTrackByName(TEXT("Spine"))->BoneTreeIndex, 1);
}

TEST_F(AnimSequenceControllerTest, ATrackIsAddedOnlyForABoneOfTheSkeletonThatHasNone)
{
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Spine")));
	const FLogCapture Log(TEXT("LogAnimation"));
	// Both the case-only duplicate and the bone missing from the skeleton are refused, and each
	// logs one line.
	EXPECT_FALSE(Controller().AddBoneCurve(TEXT("spine"))) << "names compare without case";
	EXPECT_FALSE(Controller().AddBoneCurve(TEXT("Tail")));
	EXPECT_EQ(Log.GetLines().Num(), 2);
	TArray<FName> Names;
	Model().GetBoneTrackNames(Names);
	EXPECT_EQ(Names, TArray<FName>{TEXT("Spine")});

	UAnimSequence* WithoutSkeleton = NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient);
	// A sequence without a skeleton refuses every track.
	EXPECT_FALSE(WithoutSkeleton->GetController().AddBoneCurve(TEXT("Spine")));
	EXPECT_EQ(WithoutSkeleton->GetDataModel()->GetNumBoneTracks(), 0);
}

TEST_F(AnimSequenceControllerTest, TracksKeepTheOrderTheyWereAddedInAndLoseItAllOnRemoval)
{
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Spine")));
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Hips")));
	TArray<FName> Names;
	Model().GetBoneTrackNames(Names);
	EXPECT_EQ(Names, (TArray<FName>{TEXT("Spine"), TEXT("Hips")}));
	// Track lookup ignores case.
	EXPECT_TRUE(Model().IsValidBoneTrackName(TEXT("hips")));

	Controller().RemoveAllBoneTracks(false);
	EXPECT_EQ(Model().GetNumBoneTracks(), 0);
	EXPECT_FALSE(Model().IsValidBoneTrackName(TEXT("Hips")));
}

TEST_F(AnimSequenceControllerTest, TheFrameRateSetsThePlayLengthAndARateWithoutAGridIsRefused)
{
	Controller().SetNumberOfFrames(48, false);
	Controller().SetFrameRate(FFrameRate(24, 1), false);
	// 48 frames at 24 frames per second gives a play length of 2.0 seconds.
	EXPECT_DOUBLE_EQ(Sequence->GetPlayLength(), 2.0);

	const FLogCapture Log(TEXT("LogAnimation"));
	// A zero numerator and a negative denominator are both refused, and the earlier 24/1 rate
	// stays.
	Controller().SetFrameRate(FFrameRate(0, 1), false);
	Controller().SetFrameRate(FFrameRate(30, -1), false);
	EXPECT_EQ(Model().GetFrameRate(), FFrameRate(24, 1));
	EXPECT_EQ(Log.GetLines().Num(), 2);
}

TEST_F(AnimSequenceControllerTest, InitializeModelStartsAgainFromOneFrameWithoutTracks)
{
	Controller().SetNumberOfFrames(10, false);
	Controller().SetFrameRate(FFrameRate(60, 1), false);
	ASSERT_TRUE(Controller().AddBoneCurve(TEXT("Hips")));
	// Marking the model populated lets the reset below show that it clears this flag too.
	Controller().NotifyPopulated();

	// The reset restores the same state a new sequence starts with: one frame, 30 frames per
	// second and no tracks.
	Controller().InitializeModel();
	EXPECT_EQ(Model().GetNumberOfFrames(), 1);
	EXPECT_EQ(Model().GetFrameRate(), FFrameRate(30, 1));
	EXPECT_EQ(Model().GetNumBoneTracks(), 0);
	EXPECT_FALSE(static_cast<const UAnimDataModel&>(Model()).HasBeenPopulated());
}

TEST_F(AnimSequenceControllerTest, BracketsNestAndAStrayCloseIsReportedNotCounted)
{
	const UAnimDataModel& DataModel = static_cast<const UAnimDataModel&>(Model());
	Controller().OpenBracket(FText::FromString(TEXT("Outer")), false);
	Controller().OpenBracket(FText::FromString(TEXT("Inner")), false);
	// The count is the number of opens minus the number of closes.
	EXPECT_EQ(DataModel.GetOpenBracketCount(), 2);
	Controller().CloseBracket(false);
	Controller().CloseBracket(false);
	EXPECT_EQ(DataModel.GetOpenBracketCount(), 0);

	const FLogCapture Log(TEXT("LogAnimation"));
	// A close with nothing open logs an error, and the count stays at 0 instead of going negative.
	Controller().CloseBracket(false);
	EXPECT_EQ(DataModel.GetOpenBracketCount(), 0);
	ASSERT_EQ(Log.GetLines().Num(), 1);
	EXPECT_EQ(Log.GetLines()[0].Verbosity, ELogVerbosity::Error);
}

TEST_F(AnimSequenceControllerTest, ASequenceReplacedInPlaceStartsWithAFreshModel)
{
	UPackage* Package = CreatePackage(TEXT("/Temp/AnimControllerTest/Walk"));
	UAnimSequence* First = NewObject<UAnimSequence>(Package, TEXT("Walk"), RF_Public | RF_Standalone);
	First->SetSkeleton(Skeleton);
	First->GetController().SetNumberOfFrames(5, false);
	ASSERT_TRUE(First->GetController().AddBoneCurve(TEXT("Hips")));

	UAnimSequence* Second = NewObject<UAnimSequence>(Package, TEXT("Walk"), RF_Public | RF_Standalone);
	ASSERT_EQ(Second, First) << "the engine's rule: the same class takes the old object's place";
	// The replaced object's skeleton, frame count and tracks are back to those of a new sequence,
	// yet a track can be added again once a skeleton is set.
	EXPECT_EQ(Second->GetSkeleton(), nullptr);
	EXPECT_EQ(Second->GetDataModel()->GetNumberOfFrames(), 1);
	EXPECT_EQ(Second->GetDataModel()->GetNumBoneTracks(), 0);
	Second->SetSkeleton(Skeleton);
	EXPECT_TRUE(Second->GetController().AddBoneCurve(TEXT("Hips")));
	Second->ClearFlags(RF_Standalone);
}
