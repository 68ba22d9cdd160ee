// Copyright ZEV. All Rights Reserved.

// Saving the sample garment's animation as a geometry cache in a running editor with the plug-in's
// shipped template materials: the progress it reports, and the assets written to the project, which
// a fresh editor run (a second process on the same project content) loads back as they were saved.

#include "CoreMinimal.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "EditorTestEngine.h"
#include "FreshEditorRun.h"
#include "GeometryCache.h"
#include "GeometryCacheTrackStreamable.h"
#include "GroomAsset.h"
#include "GroomBindingAsset.h"
#include "Materials/MaterialInstance.h"
#include "Misc/FeedbackContext.h"
#include "Misc/ModalResponder.h"
#include "Misc/SlowTask.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ZEVWeftaEditorTests::DescribeInFreshEditorRun;
using ZEVWeftaEditorTests::LoadSavedAsset;
using ZEVWeftaEditorTests::MountStartingRunContent;
using ZEVWeftaEditorTests::PrintFreshRunLines;
using ZEVWeftaEditorTests::SaveDirtyPackagesUnder;

// The cache is saved as /Game/Anim/Garment and its groom bindings as /Game/Anim/Garment0_Binding,
// Garment1_Binding and so on.
const TCHAR* const PackagePath = TEXT("/Game/Anim");
const TCHAR* const AssetName = TEXT("Garment");

std::string ToUtf8(const FString& Text)
{
	// The TCHAR_TO_UTF8 buffer lives only to the end of the full expression, so it is copied into
	// the std::string at once.
	return std::string(TCHAR_TO_UTF8(*Text));
}

template <typename T>
uint64 HashArray(uint64 Hash, const TArray<T>& Values)
{
	const uint8* Bytes = reinterpret_cast<const uint8*>(Values.GetData());
	// The byte count is taken in 64 bits so it cannot overflow the int32 Num; an empty array
	// returns Hash unchanged.
	for (int64 Index = 0; Index < (int64)Values.Num() * (int64)sizeof(T); ++Index)
	{
		// One FNV-1a step with the 64-bit prime; chaining the returned Hash folds several arrays
		// into one value.
		Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
	}
	return Hash;
}

FString PathOf(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("none"));
}

void DescribeSample(std::vector<std::string>& Lines, int32 Index, float Time, const FGeometryCacheMeshData& Sample)
{
	// Because the arrays are hashed in a fixed order, two samples share a hash only if positions,
	// UVs, both tangent sets and indices all match byte for byte.
	uint64 Hash = 14695981039346656037ull;
	Hash = HashArray(Hash, Sample.Positions);
	Hash = HashArray(Hash, Sample.TextureCoordinates);
	Hash = HashArray(Hash, Sample.TangentsX);
	Hash = HashArray(Hash, Sample.TangentsZ);
	Hash = HashArray(Hash, Sample.Indices);
	FString Batches;
	for (const FGeometryCacheMeshBatchInfo& Batch : Sample.BatchesInfo)
	{
		// Each batch adds " start+triangles:material"; for example, " 0+12:1" means 12 triangles
		// of material 1 starting at index 0.
		Batches += FString::Printf(TEXT(" %u+%u:%u"), Batch.StartIndex, Batch.NumTriangles, Batch.MaterialIndex);
	}
	Lines.push_back(
		ToUtf8(FString::Printf(TEXT("sample %d at %.6g: %d vertices, %d indices, bounds %s %s, data %llx,%s"), Index,
			Time, Sample.Positions.Num(), Sample.Indices.Num(), *Sample.BoundingBox.Min.ToString(),
			*Sample.BoundingBox.Max.ToString(), (unsigned long long)Hash, *Batches)));
}

void DescribeGroom(std::vector<std::string>& Lines, const UGroomAsset* Groom)
{
	FHairDescriptionGroups Strands;
	// A null groom prints "none", "no strands", 0 curves and the bare offset basis, then returns
	// before listing any slots.
	const bool bHasStrands = Groom && Groom->GetHairDescriptionGroups(Strands);
	uint64 Hash = 14695981039346656037ull;
	int32 Curves = 0;
	for (const FHairDescriptionGroup& Group : Strands.HairGroups)
	{
		Hash = HashArray(Hash, Group.Strands.StrandsPoints.PointsPosition);
		Hash = HashArray(Hash, Group.Strands.StrandsCurves.CurvesCount);
		Curves += Group.Strands.GetNumCurves();
	}
	Lines.push_back(ToUtf8(FString::Printf(TEXT("groom %s: %s, %d curves, strands %llx"), *PathOf(Groom),
		bHasStrands ? TEXT("strands") : TEXT("no strands"), Curves, (unsigned long long)Hash)));
	if (!Groom)
	{
		return;
	}
	// Prints one line per material slot; melanin is the last Melanin scalar override on the
	// instance, or "none" if there is no override or the material is not a material instance.
	for (const FHairGroupsMaterial& Slot : Groom->GetHairGroupsMaterials())
	{
		const UMaterialInstance* Hair = Cast<UMaterialInstance>(Slot.Material);
		FString Melanin = TEXT("none");
		for (const FScalarParameterValue& Entry : Hair ? Hair->ScalarParameterValues : TArray<FScalarParameterValue>())
		{
			if (Entry.ParameterInfo.Name == FName(TEXT("Melanin")))
			{
				Melanin = FString::Printf(TEXT("%.6g"), Entry.ParameterValue);
			}
		}
		Lines.push_back(ToUtf8(FString::Printf(TEXT("  slot %s: %s, parent %s, melanin %s"), *Slot.SlotName.ToString(),
			*PathOf(Slot.Material), *PathOf(Hair ? Hair->Parent.Get() : nullptr), *Melanin)));
	}
}

/** What the project holds of the saved cache, one line per fact, read through the assets as loaded. */
std::vector<std::string> DescribeSavedCache()
{
	std::vector<std::string> Lines;
	const FString CachePackage = FString(PackagePath) / AssetName;
	// Everything is read through LoadSavedAsset, so the lines describe what was saved, both in
	// this run and in the fresh one.
	UGeometryCache* Cache = LoadSavedAsset<UGeometryCache>(CachePackage);
	if (!Cache)
	{
		Lines.push_back("no geometry cache");
		return Lines;
	}
	Lines.push_back(ToUtf8(FString::Printf(TEXT("cache %s: frames %d to %d, %d tracks"), *PathOf(Cache),
		Cache->GetStartFrame(), Cache->GetEndFrame(), Cache->Tracks.Num())));
	for (const UMaterialInterface* Material : Cache->Materials)
	{
		Lines.push_back(ToUtf8(TEXT("material ") + PathOf(Material)));
	}
	for (UGeometryCacheTrack* Track : Cache->Tracks)
	{
		UGeometryCacheTrackStreamable* Streamable = Cast<UGeometryCacheTrackStreamable>(Track);
		if (!Streamable)
		{
			Lines.push_back("a track that is not streamable");
			continue;
		}
		for (int32 Sample = 0; Sample < Streamable->GetNumSamples(); ++Sample)
		{
			const float Time = Streamable->GetSampleInfo(Sample).SampleTime;
			FGeometryCacheMeshData MeshData;
			Streamable->GetMeshDataAtTime(Time, MeshData);
			DescribeSample(Lines, Sample, Time, MeshData);
		}
	}
	// Binding names are probed from index 0 upwards, and the loop stops at the first one missing,
	// so a gap hides any later bindings.
	for (int32 GroomIndex = 0;; ++GroomIndex)
	{
		const UGroomBindingAsset* Binding = LoadSavedAsset<UGroomBindingAsset>(
			FString::Printf(TEXT("%s/%s%d_Binding"), PackagePath, AssetName, GroomIndex));
		if (!Binding)
		{
			break;
		}
		Lines.push_back(ToUtf8(
			FString::Printf(TEXT("binding %s: groom %s, target %s, %s"), *PathOf(Binding), *PathOf(Binding->GetGroom()),
				*PathOf(Binding->GetTargetGeometryCache()), Binding->IsValid() ? TEXT("valid") : TEXT("not valid"))));
		DescribeGroom(Lines, Binding->GetGroom());
	}
	return Lines;
}

/** Remembers the slow tasks that asked for a progress dialog, and passes everything on. */
class FRecordingFeedbackContext : public FFeedbackContext
{
public:
	void StartSlowTask(const FText& Task, bool bShowCancelButton) override
	{
		// The label carries the total work of the last scope on the stack, or 0 if the stack is
		// empty; the test expects this to be the cache's frame count.
		const FSlowTaskStack& Stack = GetScopeStack();
		Started.Add(FString::Printf(
			TEXT("%s (%g units)"), *Task.ToString(), Stack.Num() > 0 ? Stack.Last()->TotalAmountOfWork : 0.0f));
		// Forwarding keeps the base class's dialog and scope handling, so the scope stack stays
		// balanced.
		FFeedbackContext::StartSlowTask(Task, bShowCancelButton);
	}

	void FinalizeSlowTask() override
	{
		++Finalized;
		FFeedbackContext::FinalizeSlowTask();
	}

	TArray<FString> Started;
	int32 Finalized = 0;
};

class GeometryCacheEditorRunTest : public testing::Test
{
protected:
	// Ends the notification a test began and clears the recorded modal responses, so the next test
	// starts with neither.
	void TearDown() override
	{
		EndProgressNotification();
		FModalResponder::ClearHistory();
	}
};

TEST_F(GeometryCacheEditorRunTest, SavingReportsItsStepsAndTheFramesUnderOneSlowTask)
{
	const ZevWeftaCore::MeshAnimation Anim =
		ZevWeftaSample::BuildSampleMeshAnimation(ZevWeftaSample::BuildSampleGarment());
	BeginProgressNotification(10, FText::FromString(TEXT("Saving")), false);
	// The save must move the notification on from 4 to 7 of its 10 units.
	SetProgressNotification(FText(), 4, -1);

	FRecordingFeedbackContext Context;
	FFeedbackContext* const Editor = GWarn;
	// Swapped only around the save, and restored before Context, a local, goes out of scope.
	GWarn = &Context;
	ZEVEditorUtils::SaveAsGeometryCache(TEXT("/Game/Progress"), AssetName, Anim);
	GWarn = Editor;

	const FZEVWeftaProgressNotification* Progress =
		UE::ZEVWeftaEditor::ProgressNotification::GetCurrentProgressNotification();
	ASSERT_NE(Progress, nullptr);
	EXPECT_EQ(Progress->Text.ToString(), TEXT("Creating Materials"));
	EXPECT_EQ(Progress->CompletedWork, 7);
	EXPECT_EQ(Progress->TotalWork, 10);
	// Expects exactly one slow task with one unit per frame, finalized once, with no scope left on
	// the stack.
	EXPECT_EQ(Context.Started,
		(TArray<FString>{FString::Printf(TEXT("Creating GeometryCache (%d units)"), (int32)Anim.Frames.size())}));
	EXPECT_EQ(Context.Finalized, 1);
	EXPECT_TRUE(Context.GetScopeStack().IsEmpty());
}

TEST_F(GeometryCacheEditorRunTest, TheSampleGarmentsCacheLoadsBackInAFreshEditorRun)
{
	const ZevWeftaCore::MeshAnimation Anim =
		ZevWeftaSample::BuildSampleMeshAnimation(ZevWeftaSample::BuildSampleGarment());
	ZEVEditorUtils::SaveAsGeometryCache(PackagePath, AssetName, Anim);
	// Writing the packages to disk is what lets the second process load them.
	SaveDirtyPackagesUnder(PackagePath);
	const std::vector<std::string> Saved = DescribeSavedCache();
	// The cache, its materials, one sample per frame, and the garment's fur with its binding.
	ASSERT_GT(Saved.size(), Anim.Frames.size() + 3);
	ASSERT_NE(Saved.back().find("ZEVFur: /Game/Anim/MI_Garment_Fur_0"), std::string::npos) << Saved.back();

	const std::vector<std::string> Loaded =
		DescribeInFreshEditorRun("GeometryCacheEditorRunTest.DISABLED_LoadBackSavedCache");
	EXPECT_EQ(Loaded, Saved);
}

// The fresh editor run of the test above: started by it on its project's content, never on its own.
TEST_F(GeometryCacheEditorRunTest, DISABLED_LoadBackSavedCache)
{
	// Fails unless this run was started by the test above.
	ASSERT_TRUE(MountStartingRunContent()) << "run only by TheSampleGarmentsCacheLoadsBackInAFreshEditorRun";
	PrintFreshRunLines(DescribeSavedCache());
}
} // namespace
