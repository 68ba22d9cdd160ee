/*
 * Holds one animation sequence's frame count, frame rate and per-bone key tracks, and answers
 * queries about them. Tracks are saved as one bulk blob of counts, names, bone indices and raw
 * float keys. Loading parses that blob into a temporary list. The list replaces the current tracks
 * only if every track is whole, uniquely named and holds exactly GetNumberOfKeys keys of each
 * kind. PostLoad resets the whole model when its frame count or frame rate cannot be played, and
 * transform queries read the key at a frame index directly, with no interpolation.
 */
#include "Animation/AnimData/AnimDataModel.h"

#include "Animation/AnimSequence.h"
#include "Serialization/BulkByteArchive.h"
#include "Templates/Casts.h"
#include "UObject/BulkBlobs.h"

// The "BoneTracks" blob: the track count, then per track its name, bone index and its position,
// rotation and scale keys, each kind as a count and that many float vectors (3, 4 and 3 floats).

namespace
{
// SaveBulkBlobs and LoadBulkBlobs must use the same blob name, or saved tracks are never found
// again.
const TCHAR* const BoneTracksBlob = TEXT("BoneTracks");

// Reset pairs this with a denominator of 1, giving 30 frames per second.
constexpr int32 DefaultFrameRate = 30;

// A key's floats in their stored order: X, Y, Z and, for a rotation, W.
template <typename FKeyType, typename FVisit>
void ForEachComponent(FKeyType& Key, FVisit&& Visit)
{
	Visit(Key.X);
	Visit(Key.Y);
	Visit(Key.Z);
	// Chosen at compile time: a key type with a W member, such as a rotation, gets a fourth float,
	// while position and scale vectors get three.
	if constexpr (requires { Key.W; })
	{
		Visit(Key.W);
	}
}

template <typename FKeyType>
void WriteKeys(FBulkByteWriter& Writer, const TArray<FKeyType>& Keys)
{
	// The count goes first as an int32, because ReadKeys reads it back with ReadCount before any
	// floats.
	Writer.Write<int32>(Keys.Num());
	for (const FKeyType& Key : Keys)
	{
		ForEachComponent(Key, [&Writer](float Component) {
			Writer.Write(Component);
		});
	}
}

template <typename FKeyType>
bool ReadKeys(FBulkByteReader& Reader, TArray<FKeyType>& OutKeys)
{
	// Bytes per key, 16 for a rotation and 12 for a position or scale, handed to ReadCount with
	// the count.
	constexpr int64 KeySize = (requires(FKeyType Key) { Key.W; } ? 4 : 3) * sizeof(float);
	int32 Num = 0;
	if (!Reader.ReadCount(Num, KeySize))
	{
		return false;
	}
	// The array is sized first so each component can be read in place through the reference.
	OutKeys.SetNum(Num);
	for (FKeyType& Key : OutKeys)
	{
		ForEachComponent(Key, [&Reader](float& Component) {
			Reader.Read(Component);
		});
	}
	// The return values of the single reads are ignored inside the lambda, so one HasFailed check
	// here catches any short read.
	return !Reader.HasFailed();
}

// Reads the tracks, or says why they cannot be trusted for a model of NumKeys keys.
bool ReadTracks(FBulkByteReader& Reader, int32 NumKeys, TArray<FBoneAnimationTrack>& OutTracks, FString& OutError)
{
	int32 NumTracks = 0;
	// Each track is given an element size of one byte for the count.
	if (!Reader.ReadCount(NumTracks, 1))
	{
		OutError = TEXT("the track count does not fit");
		return false;
	}
	for (int32 Index = 0; Index < NumTracks; ++Index)
	{
		FString Name;
		FBoneAnimationTrack Track;
		FRawAnimSequenceTrack& Keys = Track.InternalTrackData;
		// The reads follow the order SaveBulkBlobs writes: name, bone index, then position,
		// rotation and scale keys. Short-circuiting stops at the first short read.
		if (!Reader.ReadString(Name) || !Reader.Read(Track.BoneTreeIndex) || !ReadKeys(Reader, Keys.PosKeys) ||
			!ReadKeys(Reader, Keys.RotKeys) || !ReadKeys(Reader, Keys.ScaleKeys))
		{
			OutError = FString::Printf(TEXT("track %d is cut short"), Index);
			return false;
		}
		Track.Name = FName(*Name);
		// A None name or a name already taken rejects the whole blob. The duplicate search is
		// linear, so loading is quadratic in the track count.
		if (Track.Name.IsNone() || OutTracks.ContainsByPredicate([&Track](const FBoneAnimationTrack& Other) {
				return Other.Name == Track.Name;
			}))
		{
			OutError = FString::Printf(TEXT("track %d has no name or a repeated one ('%s')"), Index, *Name);
			return false;
		}
		// All three key kinds must match the model. For example, with NumKeys 31, a track with 31
		// positions but 30 rotations rejects every track.
		if (Keys.PosKeys.Num() != NumKeys || Keys.RotKeys.Num() != NumKeys || Keys.ScaleKeys.Num() != NumKeys)
		{
			OutError = FString::Printf(TEXT("track '%s' has %d/%d/%d keys where the frames need %d"), *Name,
				Keys.PosKeys.Num(), Keys.RotKeys.Num(), Keys.ScaleKeys.Num(), NumKeys);
			return false;
		}
		// A track is kept only after all of its checks pass.
		OutTracks.Add(MoveTemp(Track));
	}
	// Trailing bytes after the last track also reject the blob, so a longer or mismatched blob is
	// not loaded partially.
	if (!Reader.IsCompleteAndValid())
	{
		OutError = TEXT("bytes left over");
		return false;
	}
	return true;
}
} // namespace

UAnimSequence* UAnimDataModel::GetAnimationSequence() const
{
	return Cast<UAnimSequence>(GetOuter());
}

double UAnimDataModel::GetPlayLength() const
{
	// For example, 60 frames at 30/1 frames per second give 2.0 seconds.
	return GetFrameRate().AsSeconds(FFrameNumber(NumberOfFrames));
}

void UAnimDataModel::GetBoneTrackNames(TArray<FName>& OutNames) const
{
	OutNames.Reset();
	for (const FBoneAnimationTrack& Track : BoneAnimationTracks)
	{
		OutNames.Add(Track.Name);
	}
}

bool UAnimDataModel::IsValidBoneTrackName(const FName& TrackName) const
{
	return FindBoneTrackByName(TrackName) != nullptr;
}

const FBoneAnimationTrack* UAnimDataModel::FindBoneTrackByName(FName TrackName) const
{
	return BoneAnimationTracks.FindByPredicate([TrackName](const FBoneAnimationTrack& Track) {
		return Track.Name == TrackName;
	});
}

FBoneAnimationTrack* UAnimDataModel::FindMutableBoneTrackByName(FName TrackName)
{
	// This is called on a non-const model, so casting away the const of the shared lookup cannot
	// reach a const object.
	return const_cast<FBoneAnimationTrack*>(FindBoneTrackByName(TrackName));
}

FTransform UAnimDataModel::GetBoneTrackTransform(FName TrackName, const FFrameNumber& FrameNumber) const
{
	const FBoneAnimationTrack* Track = FindBoneTrackByName(TrackName);
	checkf(Track, TEXT("Animation data of '%s' has no track '%s'"), *GetPathName(), *TrackName.ToString());
	// Valid frames run from 0 to GetNumberOfKeys() minus 1. Keys are indexed by frame directly.
	checkf(FrameNumber.Value >= 0 && FrameNumber.Value < GetNumberOfKeys(),
		TEXT("Animation data of '%s': frame %d is outside its %d keys"), *GetPathName(), FrameNumber.Value,
		GetNumberOfKeys());
	const FRawAnimSequenceTrack& Keys = Track->InternalTrackData;
	const int32 Key = FrameNumber.Value;
	// The keys are floats, so the transform is built in single precision and then widened to a
	// double FTransform.
	return FTransform(FTransform3f(Keys.RotKeys[Key], Keys.PosKeys[Key], Keys.ScaleKeys[Key]));
}

void UAnimDataModel::GetBoneTrackTransforms(FName TrackName, TArray<FTransform>& OutTransforms) const
{
	OutTransforms.Reset();
	for (int32 Key = 0; Key < GetNumberOfKeys(); ++Key)
	{
		OutTransforms.Add(GetBoneTrackTransform(TrackName, FFrameNumber(Key)));
	}
}

// The smallest playable model: one frame at 30/1 frames per second, with no tracks and not marked
// populated.
void UAnimDataModel::Reset()
{
	NumberOfFrames = 1;
	FrameRateNumerator = DefaultFrameRate;
	FrameRateDenominator = 1;
	BoneAnimationTracks.Reset();
	bPopulated = false;
}

void UAnimDataModel::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
	FBulkByteWriter Tracks;
	Tracks.Write<int32>(BoneAnimationTracks.Num());
	for (const FBoneAnimationTrack& Track : BoneAnimationTracks)
	{
		Tracks.WriteString(Track.Name.ToString());
		Tracks.Write(Track.BoneTreeIndex);
		WriteKeys(Tracks, Track.InternalTrackData.PosKeys);
		WriteKeys(Tracks, Track.InternalTrackData.RotKeys);
		WriteKeys(Tracks, Track.InternalTrackData.ScaleKeys);
	}
	// Written even with no tracks, in which case the blob is only a zero count.
	Writer.Write(BoneTracksBlob, Tracks.GetBytes());
}

void UAnimDataModel::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	TArray<uint8> Bytes;
	// With no blob, the tracks already in memory stay as they are.
	if (!Reader.Read(BoneTracksBlob, Bytes))
	{
		return;
	}
	FBulkByteReader TrackReader(Bytes);
	TArray<FBoneAnimationTrack> Loaded;
	FString Error;
	// Validation uses the current key count, so the frame count must be loaded before this runs
	// for the check to be meaningful. On failure, BoneAnimationTracks is left untouched.
	if (!ReadTracks(TrackReader, GetNumberOfKeys(), Loaded, Error))
	{
		UE_LOG(LogAnimation, Warning, TEXT("Animation data of '%s': the saved bone tracks are not loaded: %s"),
			*GetPathName(), *Error);
		return;
	}
	BoneAnimationTracks = MoveTemp(Loaded);
}

void UAnimDataModel::PostLoad()
{
	Super::PostLoad();
	// Zero or negative frames, or an invalid frame rate, discard everything, including the tracks,
	// through Reset.
	if (NumberOfFrames < 1 || !GetFrameRate().IsValid())
	{
		UE_LOG(LogAnimation, Warning,
			TEXT("Animation data of '%s': %d frames at %d/%d frames per second cannot be played; the model is reset"),
			*GetPathName(), NumberOfFrames, FrameRateNumerator, FrameRateDenominator);
		Reset();
	}
}
