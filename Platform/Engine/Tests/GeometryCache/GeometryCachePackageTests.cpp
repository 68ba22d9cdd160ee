/*
 * Saves a geometry cache, its material, a groom and a groom binding as packages under a mount
 * point in a per-test directory. It collects garbage so that none of them stays in memory, then
 * loads them back. The fixture's SetUp mounts the directory, SaveCache builds and saves the cache
 * and returns what its tracks decoded before the save, and Unload checks the packages are gone;
 * the tests compare what loads with that. Other cases delete the .ubulk file beside a package and
 * check that the load still succeeds, with no samples or strands and a logged error.
 */
#include "GeometryCache.h"
#include "GeometryCacheTestMeshes.h"
#include "GeometryCacheTrackStreamable.h"
#include "GroomBindingAsset.h"
#include "LogCapture.h"
#include "Materials/Material.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <string>

// A geometry cache with its codec and tracks, and a groom (with its strands) bound to it, saved as packages on disk,
// forgotten and loaded back: the samples come back from the package's bulk data.

using namespace GeometryCacheTestMeshes;

namespace
{
const TCHAR* const CachePackageName = TEXT("/GeoTest/Anim/Shirt");
const TCHAR* const MaterialPackageName = TEXT("/GeoTest/Anim/Shirt/M_Cloth");
const TCHAR* const GroomPackageName = TEXT("/GeoTest/Anim/Shirt_0");
const TCHAR* const BindingPackageName = TEXT("/GeoTest/Anim/Shirt0_Binding");

class FGeometryCachePackageTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Package names under /GeoTest/ map to files in ContentDir, so Save and LoadObject work
		// inside the test's own directory.
		ContentDir = Directory.GetPath() / TEXT("Content");
		FPackageName::RegisterMountPoint(TEXT("/GeoTest/"), ContentDir);
	}

	void TearDown() override
	{
		// Collects what the test created while the mount point still exists, so the next test
		// starts with none of these packages loaded.
		CollectGarbage(RF_NoFlags);
		FPackageName::UnRegisterMountPoint(TEXT("/GeoTest/"), ContentDir);
	}

	static bool Save(UPackage* Package)
	{
		FSavePackageArgs Args;
		// Objects with both flags are saved as the package's assets; every asset here is made with
		// them.
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		const FString Filename =
			FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		return UPackage::SavePackage(Package, nullptr, *Filename, Args);
	}

	// Forgets everything in memory, as a later editor run starts without it.
	static void Unload(std::initializer_list<const TCHAR*> PackageNames)
	{
		// With RF_NoFlags no object is kept for its flags, so standalone assets are collected as
		// well.
		CollectGarbage(RF_NoFlags);
		for (const TCHAR* PackageName : PackageNames)
		{
			ASSERT_EQ(FindPackage(nullptr, PackageName), nullptr) << TCHAR_TO_UTF8(PackageName) << " is still loaded";
		}
	}

	// Two tracks of a few samples each, coded with a coarse precision and few UV bits so that the
	// quantisation shows; returns the decoded samples of each track, in time order.
	TArray<TArray<FGeometryCacheMeshData>> SaveCache()
	{
		// The material is saved before the cache, so that the cache's Materials entry, loaded from
		// that package, is saved as a reference to it.
		UPackage* MaterialPackage = CreatePackage(MaterialPackageName);
		NewObject<UMaterial>(MaterialPackage, TEXT("M_Cloth"), RF_Public | RF_Standalone);
		EXPECT_TRUE(Save(MaterialPackage));

		UPackage* Package = CreatePackage(CachePackageName);
		UGeometryCache* Cache = NewObject<UGeometryCache>(Package, TEXT("Shirt"), RF_Public | RF_Standalone);
		// Precision 0.25 and 6 UV bits: positions come back within 0.125, and UVs within half of
		// 1/63 of their range.
		UGeometryCacheCodecV1* Codec = MakeCodec(Cache, 0.25f, 6);
		TArray<TArray<FGeometryCacheMeshData>> Decoded;
		const TCHAR* const TrackNames[] = {TEXT("Flattened_Track"), TEXT("Second_Track")};
		for (int32 TrackIndex = 0; TrackIndex < 2; ++TrackIndex)
		{
			UGeometryCacheTrackStreamable* Track =
				NewObject<UGeometryCacheTrackStreamable>(Cache, TrackNames[TrackIndex], RF_Public);
			Track->BeginCoding(Codec, true, false, false);
			// Track 0 is a 4 x 3 grid with materials 0 and 1, sampled at 0, 0.5 and 1.0. Track 1
			// is a 5 x 3 grid with materials 2 and 3, sampled from 0 to 1.5, so the cache lasts
			// 1.5 seconds.
			for (int32 Frame = 0; Frame < 3 + TrackIndex; ++Frame)
			{
				Track->AddMeshSample(MakeGrid(4 + TrackIndex, 3, Frame, TrackIndex * 2), 0.5f * Frame, true);
			}
			Track->SetMatrixSamples({FMatrix::Identity, FMatrix::Identity}, {0.0f, 0.5f * (2 + TrackIndex)});
			EXPECT_TRUE(Track->EndCoding());
			Cache->AddTrack(Track);
			TArray<FGeometryCacheMeshData>& Samples = Decoded.AddDefaulted_GetRef();
			// Read back through the track before saving, for the exact comparison after the load.
			for (int32 Sample = 0; Sample < Track->GetNumSamples(); ++Sample)
			{
				EXPECT_TRUE(
					Track->GetMeshDataAtTime(Track->GetSampleInfo(Sample).SampleTime, Samples.AddDefaulted_GetRef()));
			}
		}
		Cache->Materials.Add(LoadObject<UMaterial>(nullptr, TEXT("/GeoTest/Anim/Shirt/M_Cloth.M_Cloth")));
		Cache->SetFrameStartEnd(0, 3);
		EXPECT_TRUE(Save(Package));
		return Decoded;
	}

	FTestDirectory Directory;
	FString ContentDir;
};

// Exactly what was decoded before the save.
void ExpectSameSample(const FGeometryCacheMeshData& Loaded, const FGeometryCacheMeshData& Saved)
{
	// Zero tolerance: the bytes that come back from bulk data must decode to exactly the values
	// decoded before the save.
	ExpectDecodedWithin(Loaded, Saved, 0.0f, 0.0f);
}
}

TEST_F(FGeometryCachePackageTest, ASavedCacheLoadsBackWithItsTracksAndSamples)
{
	const TArray<TArray<FGeometryCacheMeshData>> Saved = SaveCache();
	// The material is unloaded too, so the cache's reference to it must be resolved from disk.
	Unload({CachePackageName, MaterialPackageName});

	UGeometryCache* Cache = LoadObject<UGeometryCache>(nullptr, TEXT("/GeoTest/Anim/Shirt.Shirt"));
	ASSERT_NE(Cache, nullptr);
	EXPECT_EQ(Cache->GetStartFrame(), 0);
	EXPECT_EQ(Cache->GetEndFrame(), 3);
	ASSERT_EQ(Cache->Materials.Num(), 1);
	ASSERT_NE(Cache->Materials[0], nullptr);
	EXPECT_EQ(Cache->Materials[0]->GetPathName(), TEXT("/GeoTest/Anim/Shirt/M_Cloth.M_Cloth"));
	ASSERT_EQ(Cache->Tracks.Num(), 2);
	EXPECT_FLOAT_EQ(Cache->CalculateDuration(), 1.5f);

	for (int32 TrackIndex = 0; TrackIndex < 2; ++TrackIndex)
	{
		UGeometryCacheTrackStreamable* Track = Cast<UGeometryCacheTrackStreamable>(Cache->Tracks[TrackIndex]);
		ASSERT_NE(Track, nullptr);
		EXPECT_EQ(Track->GetOuter(), Cache);
		UGeometryCacheCodecV1* Codec = Cast<UGeometryCacheCodecV1>(Track->GetCodec());
		ASSERT_NE(Codec, nullptr);
		EXPECT_EQ(Codec->GetName(), TEXT("Flattened_Codec"));
		EXPECT_EQ(Codec->GetVertexQuantizationPrecision(), 0.25f);
		EXPECT_EQ(Codec->GetUVQuantizationBitRange(), 6);
		// Track 0 uses materials 0 and 1, two slots; track 1 uses 2 and 3, so it needs four.
		EXPECT_EQ(Track->GetNumMaterials(), uint32(TrackIndex * 2 + 2));
		EXPECT_EQ(Track->GetMatrixSampleTimes(), (TArray<float>{0.0f, 0.5f * (2 + TrackIndex)}));
		EXPECT_EQ(Track->GetMatrixSamples().Num(), 2);
		ASSERT_EQ(Track->GetNumSamples(), Saved[TrackIndex].Num());
		for (int32 Sample = 0; Sample < Track->GetNumSamples(); ++Sample)
		{
			EXPECT_EQ(Track->GetSampleInfo(Sample).SampleTime, 0.5f * Sample);
			FGeometryCacheMeshData Loaded;
			ASSERT_TRUE(Track->GetMeshDataAtTime(0.5f * Sample, Loaded));
			SCOPED_TRACE(testing::Message() << "track " << TrackIndex << " sample " << Sample);
			ExpectSameSample(Loaded, Saved[TrackIndex][Sample]);
			// The loaded sample must also lie within half a step of the unquantised grid: 0.125 is
			// half of 0.25, and 63 is 2^6 - 1.
			ExpectDecodedWithin(Loaded, MakeGrid(4 + TrackIndex, 3, Sample, TrackIndex * 2), 0.125f + 2e-5f,
				MaxUVRange / 63.0f / 2.0f + 1e-6f);
		}
	}
}

TEST_F(FGeometryCachePackageTest, ACacheWhoseBulkDataIsGoneLoadsWithoutSamples)
{
	SaveCache();
	Unload({CachePackageName, MaterialPackageName});
	// After the save, the samples live in this .ubulk file; deleting it leaves only the package
	// file.
	const FString BulkFile = FPackageName::LongPackageNameToFilename(CachePackageName, TEXT(".ubulk"));
	ASSERT_TRUE(FPaths::FileExists(BulkFile));
	ASSERT_EQ(std::remove(TCHAR_TO_UTF8(*BulkFile)), 0);

	// Capture starts before LoadObject so that an error logged while loading or reading is caught.
	ZevWeftaCoreTests::FLogCapture Log(TEXT("LogGeometryCache"));
	UGeometryCache* Cache = LoadObject<UGeometryCache>(nullptr, TEXT("/GeoTest/Anim/Shirt.Shirt"));
	ASSERT_NE(Cache, nullptr);
	ASSERT_EQ(Cache->Tracks.Num(), 2);
	TArray<FGeometryCacheMeshData> MeshDatas;
	Cache->GetMeshDataAtTime(0.0f, MeshDatas);
	EXPECT_TRUE(MeshDatas.IsEmpty());
	bool bReported = false;
	for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
	{
		// Only an Error line with this text counts; other lines from the category are ignored.
		bReported |= Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(TEXT("lost its samples"));
	}
	EXPECT_TRUE(bReported);
}

TEST_F(FGeometryCachePackageTest, AGroomBindingNamesItsGroomAndCacheAcrossASave)
{
	SaveCache();
	UGroomAsset* Groom =
		NewObject<UGroomAsset>(CreatePackage(GroomPackageName), TEXT("Shirt_0"), RF_Public | RF_Standalone);
	// The cache is still in memory from SaveCache, so this finds it rather than reading the file.
	UGeometryCache* Cache = LoadObject<UGeometryCache>(nullptr, TEXT("/GeoTest/Anim/Shirt.Shirt"));
	UPackage* BindingPackage = CreatePackage(BindingPackageName);
	UGroomBindingAsset* Binding =
		NewObject<UGroomBindingAsset>(BindingPackage, TEXT("Shirt0_Binding"), RF_Public | RF_Standalone);
	Binding->SetGroomBindingType(EGroomBindingMeshType::GeometryCache);
	Binding->SetGroom(Groom);
	Binding->SetSourceGeometryCache(nullptr);
	Binding->SetTargetGeometryCache(Cache);
	Binding->SetNumInterpolationPoints(100);
	Binding->SetMatchingSection(0);
	Binding->Build();
	EXPECT_TRUE(Binding->IsValid());
	ASSERT_TRUE(Save(Groom->GetPackage()));
	ASSERT_TRUE(Save(BindingPackage));
	Unload({BindingPackageName, GroomPackageName, CachePackageName});

	UGroomBindingAsset* Loaded =
		LoadObject<UGroomBindingAsset>(nullptr, TEXT("/GeoTest/Anim/Shirt0_Binding.Shirt0_Binding"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetGroomBindingType(), EGroomBindingMeshType::GeometryCache);
	ASSERT_NE(Loaded->GetGroom(), nullptr);
	EXPECT_EQ(Loaded->GetGroom()->GetPathName(), TEXT("/GeoTest/Anim/Shirt_0.Shirt_0"));
	ASSERT_NE(Loaded->GetTargetGeometryCache(), nullptr);
	EXPECT_EQ(Loaded->GetTargetGeometryCache()->GetPathName(), TEXT("/GeoTest/Anim/Shirt.Shirt"));
	EXPECT_EQ(Loaded->GetSourceGeometryCache(), nullptr);
	EXPECT_EQ(Loaded->GetNumInterpolationPoints(), 100);
	EXPECT_EQ(Loaded->GetMatchingSection(), 0);
	EXPECT_TRUE(Loaded->IsValid()) << "the loaded binding is built again from its groom and cache";
}

namespace
{
// Two curves of two and three points.
FHairDescriptionGroups MakeStrands()
{
	// One group whose curves index the five points: counts {2, 3} with offsets {0, 2} give points
	// 0-1 and 2-4, so counts and offsets must stay in step with the point arrays.
	FHairDescriptionGroups Groups;
	FHairStrandsDatas& Strands = Groups.HairGroups.AddDefaulted_GetRef().Strands;
	for (int32 Point = 0; Point < 5; ++Point)
	{
		Strands.StrandsPoints.PointsPosition.Add(FVector3f(Point, 2.0f * Point, 0.5f));
		Strands.StrandsPoints.PointsRadius.Add(0.01f * (Point + 1));
		Strands.StrandsPoints.PointsBaseColor.Add(FLinearColor(0.1f * Point, 0.2f, 0.3f, 1.0f));
	}
	Strands.StrandsCurves.CurvesCount = {2, 3};
	Strands.StrandsCurves.CurvesOffset = {0, 2};
	return Groups;
}

struct FGroomBulkCase
{
	const char* Name;
	// Whether the test deletes the groom's .ubulk file after saving it.
	bool bRemoveBulkFile;
};

class FGroomStrandsPackageTest : public FGeometryCachePackageTest, public testing::WithParamInterface<FGroomBulkCase>
{
};

TEST_P(FGroomStrandsPackageTest, ASavedGroomKeepsItsStrandsUnlessItsBulkDataIsGone)
{
	UGroomAsset* Groom =
		NewObject<UGroomAsset>(CreatePackage(GroomPackageName), TEXT("Shirt_0"), RF_Public | RF_Standalone);
	Groom->InitHairGroups(MakeStrands(), {FHairGroupsInterpolation()});
	ASSERT_TRUE(Save(Groom->GetPackage()));
	Groom->ClearFlags(RF_Standalone);
	Unload({GroomPackageName});
	const FString BulkFile = FPackageName::LongPackageNameToFilename(GroomPackageName, TEXT(".ubulk"));
	ASSERT_TRUE(FPaths::FileExists(BulkFile));
	if (GetParam().bRemoveBulkFile)
	{
		ASSERT_EQ(std::remove(TCHAR_TO_UTF8(*BulkFile)), 0);
	}

	ZevWeftaCoreTests::FLogCapture Log(TEXT("LogGroomAsset"));
	// Capture starts before the load: a missing bulk file must log exactly one line on
	// LogGroomAsset, and an intact one none.
	UGroomAsset* Loaded = LoadObject<UGroomAsset>(nullptr, TEXT("/GeoTest/Anim/Shirt_0.Shirt_0"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetNumHairGroups(), 1);
	FHairDescriptionGroups Strands;
	const bool bHasStrands = Loaded->GetHairDescriptionGroups(Strands);
	// Strands come back only if the bulk file was left, while the group count comes from the
	// package either way.
	EXPECT_EQ(bHasStrands, !GetParam().bRemoveBulkFile);
	EXPECT_EQ(Log.GetLines().Num(), GetParam().bRemoveBulkFile ? 1 : 0);
	if (bHasStrands)
	{
		// Compared exactly, so the save may not change any strand value.
		const FHairStrandsDatas Saved = MakeStrands().HairGroups[0].Strands;
		const FHairStrandsDatas& Back = Strands.HairGroups[0].Strands;
		EXPECT_EQ(Back.StrandsPoints.PointsPosition, Saved.StrandsPoints.PointsPosition);
		EXPECT_EQ(Back.StrandsPoints.PointsRadius, Saved.StrandsPoints.PointsRadius);
		EXPECT_EQ(Back.StrandsPoints.PointsBaseColor, Saved.StrandsPoints.PointsBaseColor);
		EXPECT_EQ(Back.StrandsCurves.CurvesCount, Saved.StrandsCurves.CurvesCount);
		EXPECT_EQ(Back.StrandsCurves.CurvesOffset, Saved.StrandsCurves.CurvesOffset);
	}
}

INSTANTIATE_TEST_SUITE_P(Bulk, FGroomStrandsPackageTest,
	testing::Values(FGroomBulkCase{"Intact", false}, FGroomBulkCase{"BulkFileGone", true}),
	[](const testing::TestParamInfo<FGroomBulkCase>& Info) {
	return std::string(Info.param.Name);
});
}
