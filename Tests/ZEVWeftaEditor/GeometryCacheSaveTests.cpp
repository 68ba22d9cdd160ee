// Copyright ZEV. All Rights Reserved.

// Saving a mesh animation as a geometry cache: the assets it makes and where, the samples of its
// track, and the fur grown on its first sample with hair materials and bindings.

#include "AssetRegistry/IAssetRegistry.h"
#include "GeometryCache.h"
#include "GeometryCacheCodecV1.h"
#include "GeometryCacheTrackStreamable.h"
#include "GroomAsset.h"
#include "GroomBindingAsset.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/ModalResponder.h"
#include "Misc/PackageName.h"
#include "UObject/GarbageCollection.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "ZEVRuntimeUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GeometryCacheTestMeshes.h"
#include "GeometryCacheTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::MeshAnimation;
using ZevWeftaCore::SurfaceMesh;

// Looks the object up among those already in memory by its full package.object path, without
// loading anything from disk, so a null result means the save never created it or it has since
// been dropped.
template <typename T>
T* FindAsset(const TCHAR* ObjectPath)
{
	return FindObject<T>(nullptr, ObjectPath);
}

// The asset registry returns valid asset data for the object's path only if the save announced the
// asset to it.
bool IsRegistered(const UObject* Asset)
{
	return IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Asset)).IsValid();
}

/** Public, standalone, in a dirty package and known to the asset registry: what a save writes. */
void ExpectSavedAsset(const UObject* Asset, const char* What)
{
	// Labels every failure below with the asset's role, because the same checks run for the cache,
	// texture, materials, hair instance and binding.
	SCOPED_TRACE(What);
	// A fatal assertion here ends only this helper, so callers repeat the null check before they
	// dereference the asset themselves.
	ASSERT_NE(Asset, nullptr);
	EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	EXPECT_TRUE(IsRegistered(Asset));
}

class FGeometryCacheSaveTest : public FMaterialTest
{
protected:
	void SetUp() override
	{
		FMaterialTest::SetUp();
		// The dialog history starts empty, so the dialog counts in each test hold only what that
		// test's save raised.
		FModalResponder::ClearHistory();
	}

	void TearDown() override
	{
		// The responder and its history are both emptied before the base fixture tears down, so no
		// dialog outlives the test that raised it.
		FModalResponder::Reset();
		FModalResponder::ClearHistory();
		FMaterialTest::TearDown();
	}

	// Every save goes under /Game/Anim, named Shirt unless another name is given, and all the
	// asset paths the tests expect derive from these two.
	void Save(const MeshAnimation& Anim, const TCHAR* Name = TEXT("Shirt"))
	{
		ZEVEditorUtils::SaveAsGeometryCache(TEXT("/Game/Anim"), Name, Anim);
	}

	// Fails the test and returns null unless there is a cache with exactly one track; the cast
	// also yields null when that track is not streamable, so callers assert on the result.
	static UGeometryCacheTrackStreamable* GetTrack(UGeometryCache* Cache)
	{
		if (!Cache || Cache->Tracks.Num() != 1)
		{
			ADD_FAILURE() << "the cache has no single track";
			return nullptr;
		}
		return Cast<UGeometryCacheTrackStreamable>(Cache->Tracks[0]);
	}
};

TEST_F(FGeometryCacheSaveTest, TheCacheItsTexturesFurHairMaterialsAndBindingsGoUnderThePickedPath)
{
	// Two frames, at 0 and 0.5, of a garment with cotton (id 2) on its first surface and Mink (id
	// 5) with melanin 0.25 on its second.
	Save(MakeLiftAnimation(MakeFurGarment({MakeFurMaterial(0, "Mink", 0.25f)}), {0.0, 0.5}));

	UGeometryCache* Cache = FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt"));
	ExpectSavedAsset(Cache, "geometry cache");
	UGeometryCacheTrackStreamable* Track = GetTrack(Cache);
	ASSERT_NE(Track, nullptr);
	EXPECT_EQ(Track->GetName(), TEXT("Flattened_Track"));
	EXPECT_TRUE(Track->HasAllFlags(RF_Public));
	// The codec is a subobject of the cache, so its path is the cache's path followed by
	// ":Flattened_Codec".
	const UGeometryCacheCodecV1* Codec = Cast<UGeometryCacheCodecV1>(Track->GetCodec());
	ASSERT_NE(Codec, nullptr);
	EXPECT_EQ(Codec->GetPathName(), TEXT("/Game/Anim/Shirt.Shirt:Flattened_Codec"));
	EXPECT_TRUE(Codec->HasAllFlags(RF_Public));
	// A vertex step of 0.01 means a decoded position can lie up to 0.005 from its source, which is
	// the tolerance used in the sample test.
	EXPECT_EQ(Codec->GetVertexQuantizationPrecision(), 0.01f);
	EXPECT_EQ(Codec->GetUVQuantizationBitRange(), 16);

	// The texture made from image 3 goes in a folder named after the cache, one level below the
	// picked path.
	UTexture2D* Texture = FindAsset<UTexture2D>(TEXT("/Game/Anim/Shirt/T_Shirt_3.T_Shirt_3"));
	ExpectSavedAsset(Texture, "texture");

	// One slot per material in ascending id order, each a project copy pointing at the project texture.
	ASSERT_EQ(Cache->Materials.Num(), 2);
	// Ascending ids put cotton (2) in slot 0 and Mink (5) in slot 1.
	const UMaterialInstance* Cotton = Cast<UMaterialInstance>(Cache->Materials[0]);
	ExpectSavedAsset(Cotton, "material");
	ASSERT_NE(Cotton, nullptr);
	// Only the prefix is fixed, but the package name must equal the folder plus the object's name,
	// so each material instance sits in a package of its own.
	EXPECT_TRUE(Cotton->GetName().StartsWith(TEXT("MI_Cotton")));
	EXPECT_EQ(Cotton->GetPackage()->GetName(), TEXT("/Game/Anim/Shirt/") + Cotton->GetName());
	bool bUsesTexture = false;
	for (const FTextureParameterValue& Entry : Cotton->TextureParameterValues)
	{
		bUsesTexture |= Entry.ParameterValue == Texture;
		// A null texture value passes this check, since null never equals the transient package,
		// while any set value must live in a saved package.
		EXPECT_NE(Entry.ParameterValue ? Entry.ParameterValue->GetPackage() : nullptr, GetTransientPackage());
	}
	EXPECT_TRUE(bUsesTexture);
	ASSERT_NE(Cache->Materials[1], nullptr);
	EXPECT_TRUE(Cache->Materials[1]->GetPathName().StartsWith(TEXT("/Game/Anim/Shirt/MI_Mink")));

	// The fur material has index 1 (ids 2 and 5).
	UGroomAsset* Groom = FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_1.Shirt_1"));
	ASSERT_NE(Groom, nullptr);
	EXPECT_TRUE(Groom->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_TRUE(IsRegistered(Groom));

	// Hair instances are numbered from 0 in the picked folder, separately from the groom's fur
	// index, which is 1 here.
	UMaterialInstanceConstant* Hair =
		FindAsset<UMaterialInstanceConstant>(TEXT("/Game/Anim/MI_Shirt_Fur_0.MI_Shirt_Fur_0"));
	ExpectSavedAsset(Hair, "hair material instance");
	ASSERT_NE(Hair, nullptr);
	ASSERT_NE(Hair->Parent, nullptr);
	EXPECT_EQ(Hair->Parent->GetName(), TEXT("M_ZEV_Hair"));
	// Melanin carries the 0.25 passed to MakeFurMaterial for Mink.
	EXPECT_EQ(FindScalar(*Hair, TEXT("Melanin")), 0.25f);
	ASSERT_EQ(Groom->GetHairGroupsMaterials().Num(), 1);
	EXPECT_EQ(Groom->GetHairGroupsMaterials()[0].Material, Hair);
	EXPECT_EQ(Groom->GetHairGroupsMaterials()[0].SlotName, FName(TEXT("ZEVFur")));
	// Saved with its material, so that the groom on disk never names a material that is not.
	EXPECT_TRUE(Groom->GetPackage()->IsDirty());

	UGroomBindingAsset* Binding = FindAsset<UGroomBindingAsset>(TEXT("/Game/Anim/Shirt0_Binding.Shirt0_Binding"));
	ExpectSavedAsset(Binding, "binding");
	ASSERT_NE(Binding, nullptr);
	EXPECT_EQ(Binding->GetGroomBindingType(), EGroomBindingMeshType::GeometryCache);
	EXPECT_EQ(Binding->GetGroom(), Groom);
	EXPECT_EQ(Binding->GetTargetGeometryCache(), Cache);
	EXPECT_EQ(Binding->GetSourceGeometryCache(), nullptr);
	// Together with the checks around it, this pins the binding settings the save writes; IsValid
	// comes last.
	EXPECT_EQ(Binding->GetNumInterpolationPoints(), 100);
	EXPECT_EQ(Binding->GetMatchingSection(), 0);
	EXPECT_TRUE(Binding->IsValid());
}

TEST_F(FGeometryCacheSaveTest, EveryFrameBecomesASampleAtItsTime)
{
	// No fur materials, so no groom is grown, and the two 12-vertex strips give 24 positions per
	// frame.
	const MeshAnimation Anim = MakeLiftAnimation(MakeFurGarment({}), {0.0, 0.5, 1.0});
	Save(Anim);

	UGeometryCache* Cache = FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt"));
	UGeometryCacheTrackStreamable* Track = GetTrack(Cache);
	ASSERT_NE(Track, nullptr);
	EXPECT_EQ(Cache->GetStartFrame(), 0);
	// The end frame is the index of the last sample, so three frames give 0 through 2.
	EXPECT_EQ(Cache->GetEndFrame(), 2);
	// The transform track holds only two identity matrices, at the first and last frame times,
	// rather than one per frame.
	EXPECT_EQ(Track->GetMatrixSampleTimes(), (TArray<float>{0.0f, 1.0f}));
	EXPECT_EQ(Track->GetMatrixSamples(), (TArray<FMatrix>{FMatrix::Identity, FMatrix::Identity}));
	ASSERT_EQ(Track->GetNumSamples(), 3);
	for (int32 Sample = 0; Sample < 3; ++Sample)
	{
		SCOPED_TRACE(testing::Message() << "sample " << Sample);
		// Multiples of 0.5 are exact in float, so the times are compared without tolerance.
		EXPECT_EQ(Track->GetSampleInfo(Sample).SampleTime, 0.5f * Sample);
		FGeometryCacheMeshData MeshData;
		ASSERT_TRUE(Track->GetMeshDataAtTime(0.5f * Sample, MeshData));
		ASSERT_EQ(MeshData.Positions.Num(), 24);
		for (int32 Vertex = 0; Vertex < 24; ++Vertex)
		{
			const FVector3f Expected = ZEVRuntimeUtils::ToFVector3f(Anim.Frames[Sample].Positions[Vertex]);
			// Half a 0.01 quantization step, plus 1e-5 for float rounding.
			EXPECT_TRUE(MeshData.Positions[Vertex].Equals(Expected, 0.005f + 1e-5f)) << Vertex;
		}
		// Every vertex is lifted by its frame number, so frame 2 moves the box bottom from 0 to
		// 2.0.
		EXPECT_EQ(MeshData.BoundingBox.Min.Z, (float)Sample);
	}
}

TEST_F(FGeometryCacheSaveTest, AFrameOfAnotherVertexCountIsLeftOutWithALogLine)
{
	MeshAnimation Anim = MakeLiftAnimation(MakeFurGarment({}), {0.0, 0.5, 1.0});
	// Frame 1 now has 23 normals for 24 positions, so it is dropped while frames 0 and 2 keep
	// their own times, 0 and 1.0, rather than being renumbered.
	Anim.Frames[1].Normals.pop_back();
	Save(Anim);

	UGeometryCacheTrackStreamable* Track = GetTrack(FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt")));
	ASSERT_NE(Track, nullptr);
	ASSERT_EQ(Track->GetNumSamples(), 2);
	EXPECT_EQ(Track->GetSampleInfo(0).SampleTime, 0.0f);
	EXPECT_EQ(Track->GetSampleInfo(1).SampleTime, 1.0f);
	const TArray<FString> Warnings = GetWarnings();
	// On failure, every warning is printed so the actual message can be read.
	EXPECT_TRUE(Warnings.ContainsByPredicate([](const FString& Line) {
		return Line.Contains(TEXT("frame 1 left out")) && Line.Contains(TEXT("23 normals for 24 vertices"));
	})) << ToUtf8(FString::Join(Warnings, TEXT("\n")));
}

TEST_F(FGeometryCacheSaveTest, TheOnlyGroomAfterAnOverLimitFabricTakesItsOwnFabricsSettings)
{
	// Bear's one billion segments put it over the limit, so it becomes fur id 5 and Mink id 6.
	Save(MakeLiftAnimation(
		MakeFurGarment({MakeOverLimitFurMaterial(0, "Bear"), MakeFurMaterial(0, "Mink", 0.25f)}), {0.0}));

	// Fur materials 5 and 6 have indices 1 and 2: the second one's groom is the only one.
	EXPECT_EQ(FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_1.Shirt_1")), nullptr);
	// Bear grows no groom, but Mink's groom keeps the name of its own index, 2.
	UGroomAsset* Groom = FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_2.Shirt_2"));
	ASSERT_NE(Groom, nullptr);
	// Hair instances count only the grooms actually made, so Mink's takes number 0, with its own
	// melanin 0.25 rather than Bear's 0.9, and no number 1 exists.
	UMaterialInstanceConstant* Hair =
		FindAsset<UMaterialInstanceConstant>(TEXT("/Game/Anim/MI_Shirt_Fur_0.MI_Shirt_Fur_0"));
	ASSERT_NE(Hair, nullptr);
	EXPECT_EQ(FindScalar(*Hair, TEXT("Melanin")), 0.25f);
	EXPECT_EQ(FindAsset<UMaterialInstanceConstant>(TEXT("/Game/Anim/MI_Shirt_Fur_1.MI_Shirt_Fur_1")), nullptr);
	UGroomBindingAsset* Binding = FindAsset<UGroomBindingAsset>(TEXT("/Game/Anim/Shirt0_Binding.Shirt0_Binding"));
	ASSERT_NE(Binding, nullptr);
	EXPECT_EQ(Binding->GetGroom(), Groom);

	// Exactly one fur-limit dialog, listing Bear on a line of its own.
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Title, UE::ZEVWeftaEditor::Fur::FurLimitDialogTitle);
	EXPECT_TRUE(Dialogs[0].Message.Contains(TEXT("\nBear\n"))) << ToUtf8(Dialogs[0].Message);
}

TEST_F(FGeometryCacheSaveTest, AFurMaterialWithoutTrianglesGrowsNothingAndTheNextKeepsItsName)
{
	SurfaceMesh Mesh = MakeFurGarment({MakeFurMaterial(0, "Mink", 0.25f), MakeOverLimitFurMaterial(0, "Bear")});
	// Clearing the first fur group on the second surface leaves Mink (id 5) with no triangles,
	// while Bear (id 6) keeps its triangles but stays over the limit.
	Mesh.Surfaces[1].Groups[0].Indices.clear();
	Save(MakeLiftAnimation(Mesh, {0.0}));

	// Neither fur material grows a groom, so no binding is made either.
	EXPECT_EQ(FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_1.Shirt_1")), nullptr);
	EXPECT_EQ(FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_2.Shirt_2")), nullptr);
	EXPECT_EQ(FindAsset<UGroomBindingAsset>(TEXT("/Game/Anim/Shirt0_Binding.Shirt0_Binding")), nullptr);
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_TRUE(Dialogs[0].Message.Contains(TEXT("\nBear\n"))) << ToUtf8(Dialogs[0].Message);
	// A fur material without triangles is not reported as over the limit, so only Bear is listed.
	EXPECT_FALSE(Dialogs[0].Message.Contains(TEXT("Mink")));
}

TEST_F(FGeometryCacheSaveTest, SavingAgainReplacesTheCacheAndItsSamples)
{
	Save(MakeLiftAnimation(MakeFurGarment({}), {0.0, 0.5, 1.0}));
	UGeometryCache* First = FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt"));
	ASSERT_NE(First, nullptr);
	// A second save of two frames over the first save of three must leave two samples and an end
	// frame of 1.
	Save(MakeLiftAnimation(MakeFurGarment({}), {0.0, 0.25}));

	UGeometryCache* Cache = FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt"));
	UGeometryCacheTrackStreamable* Track = GetTrack(Cache);
	ASSERT_NE(Track, nullptr);
	EXPECT_EQ(Track->GetNumSamples(), 2);
	EXPECT_EQ(Cache->GetEndFrame(), 1);
}

TEST_F(FGeometryCacheSaveTest, ANameHeldByAnAssetInUseSavesNothingAndSaysSo)
{
	// A material instance holds the cache's name and is still used by a cache in the kept package.
	UMaterialInstanceConstant* Holder = NewObject<UMaterialInstanceConstant>(
		CreatePackage(TEXT("/Game/Anim/Shirt")), TEXT("Shirt"), RF_Public | RF_Standalone);
	UGeometryCache* User = NewObject<UGeometryCache>(Package, TEXT("User"), RF_Public | RF_Standalone);
	// Holder, which takes the cache's name, is now referenced by another cache's material list, so
	// it counts as in use.
	User->Materials.Add(Holder);

	Save(MakeLiftAnimation(MakeFurGarment({MakeFurMaterial(0, "Mink", 0.25f)}), {0.0}));

	// The path still resolves to Holder, and no texture or groom was written, because the save
	// stopped before making any asset.
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("/Game/Anim/Shirt.Shirt")), Holder);
	EXPECT_EQ(FindAsset<UTexture2D>(TEXT("/Game/Anim/Shirt/T_Shirt_3.T_Shirt_3")), nullptr);
	EXPECT_EQ(FindAsset<UGroomAsset>(TEXT("/Game/Anim/Shirt_1.Shirt_1")), nullptr);
	EXPECT_TRUE(GetWarnings().ContainsByPredicate([](const FString& Line) {
		return Line.Contains(TEXT("/Game/Anim/Shirt not saved"));
	}));
}
} // namespace
} // namespace ZEVWeftaEditorTests

namespace ZEVWeftaEditorTests
{
namespace
{
/** Saves /Game/Anim to a content folder of its own, forgets it and loads it back, as a later editor run does. */
class FGeometryCacheDiskTest : public FGeometryCacheSaveTest
{
protected:
	void SetUp() override
	{
		FGeometryCacheSaveTest::SetUp();
		// mkdtemp replaces the X's in place and creates a unique folder, so each run writes to
		// fresh, empty storage.
		std::string Pattern = (std::filesystem::temp_directory_path() / "zev-geocache-XXXXXX").string();
		ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
		Folder = Pattern;
		ContentDir = UTF8_TO_TCHAR((Folder / "Content").string().c_str());
		// Mounting /Game/ on the temporary Content folder sends every saved package there instead
		// of into the project.
		FPackageName::RegisterMountPoint(TEXT("/Game/"), ContentDir);
	}

	void TearDown() override
	{
		// The mount is removed before the base teardown and before the folder is deleted; the
		// error_code overload keeps a failed delete from throwing.
		FPackageName::UnRegisterMountPoint(TEXT("/Game/"), ContentDir);
		FGeometryCacheSaveTest::TearDown();
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	/** Writes every dirty package under /Game/Anim; the names of those written. */
	static TArray<FString> SaveDirtyPackages()
	{
		// Only dirty packages whose names start with /Game/Anim/ are gathered, and all of them
		// before any is saved.
		TArray<UPackage*> Dirty;
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			if (It->GetName().StartsWith(TEXT("/Game/Anim/")) && It->IsDirty())
			{
				Dirty.Add(*It);
			}
		}
		TArray<FString> Names;
		for (UPackage* Package : Dirty)
		{
			FSavePackageArgs Args;
			// Only public, standalone objects are written as the package's top-level assets.
			Args.TopLevelFlags = RF_Public | RF_Standalone;
			// The package name maps through the mount point to an asset file under the temporary
			// Content folder.
			const FString Filename =
				FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
			EXPECT_TRUE(UPackage::SavePackage(Package, nullptr, *Filename, Args)) << ToUtf8(Package->GetName());
			// The name is recorded even if the save failed; that failure is already reported
			// above.
			Names.Add(Package->GetName());
		}
		return Names;
	}

	/** Drops everything under /Game/Anim from memory, with the preview objects that point into it. */
	static void Forget(const TArray<FString>& PackageNames)
	{
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			// The transient package is included because preview objects there point into
			// /Game/Anim and would otherwise keep those objects alive.
			if (It->GetName().StartsWith(TEXT("/Game/Anim/")) || *It == GetTransientPackage())
			{
				ForEachObjectWithOuter(*It, [](UObject* Object) {
					Object->ClearFlags(RF_Standalone);
				});
			}
		}
		// With the standalone flag cleared, garbage collection can drop these objects, so a later
		// load must read them back from disk.
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		for (const FString& Name : PackageNames)
		{
			ASSERT_EQ(FindPackage(nullptr, *Name), nullptr) << ToUtf8(Name) << " is still loaded";
		}
	}

	std::filesystem::path Folder;
	FString ContentDir;
};

/** What a save must bring back: the samples, materials, grooms with their strands and hair materials, and bindings. */
struct FSavedCache
{
	TArray<FGeometryCacheMeshData> Samples;
	TArray<float> Times;
	TArray<FString> Materials;
	FString GroomMaterial;
	float Melanin = 0.0f;
	TArray<FVector3f> StrandPoints;
	FString BindingGroom;
	FString BindingCache;

	static FSavedCache Read(UGeometryCache* Cache, const TCHAR* GroomPath, const TCHAR* BindingPath)
	{
		FSavedCache Result;
		// Takes the first track without checking the count; a missing cache or a track that is not
		// streamable fails the test and leaves every field empty.
		UGeometryCacheTrackStreamable* Track = Cache ? Cast<UGeometryCacheTrackStreamable>(Cache->Tracks[0]) : nullptr;
		if (!Track)
		{
			ADD_FAILURE() << "no cache with a streamable track";
			return Result;
		}
		for (int32 Sample = 0; Sample < Track->GetNumSamples(); ++Sample)
		{
			Result.Times.Add(Track->GetSampleInfo(Sample).SampleTime);
			// Each time is recorded before its mesh is decoded into a new default entry, so
			// Samples and Times stay the same length.
			Track->GetMeshDataAtTime(Result.Times.Last(), Result.Samples.AddDefaulted_GetRef());
		}
		for (UMaterialInterface* Material : Cache->Materials)
		{
			Result.Materials.Add(Material ? Material->GetPathName() : FString(TEXT("null")));
		}
		// LoadObject returns the object already in memory or reads it from disk, so the same
		// reader serves the in-memory copy and the reloaded one.
		UGroomAsset* Groom = LoadObject<UGroomAsset>(nullptr, GroomPath);
		UGroomBindingAsset* Binding = LoadObject<UGroomBindingAsset>(nullptr, BindingPath);
		if (!Groom || !Binding || Groom->GetHairGroupsMaterials().Num() != 1)
		{
			ADD_FAILURE() << "no groom with one hair material, or no binding";
			return Result;
		}
		const UMaterialInstance* Hair = Cast<UMaterialInstance>(Groom->GetHairGroupsMaterials()[0].Material);
		Result.GroomMaterial = Hair ? Hair->GetPathName() : FString();
		// -1 marks a groom material that is not an instance, so it can never match the expected
		// 0.25.
		Result.Melanin = Hair ? FindScalar(*Hair, TEXT("Melanin")) : -1.0f;
		FHairDescriptionGroups Strands;
		if (Groom->GetHairDescriptionGroups(Strands))
		{
			// Strand points are taken from the first hair group only.
			Result.StrandPoints = Strands.HairGroups[0].Strands.StrandsPoints.PointsPosition;
		}
		Result.BindingGroom = Binding->GetGroom() ? Binding->GetGroom()->GetPathName() : FString();
		Result.BindingCache =
			Binding->GetTargetGeometryCache() ? Binding->GetTargetGeometryCache()->GetPathName() : FString();
		return Result;
	}
};

TEST_F(FGeometryCacheDiskTest, EverythingSavedLoadsBackAsItWas)
{
	const TCHAR* const GroomPath = TEXT("/Game/Anim/Shirt_1.Shirt_1");
	const TCHAR* const BindingPath = TEXT("/Game/Anim/Shirt0_Binding.Shirt0_Binding");
	Save(MakeLiftAnimation(MakeFurGarment({MakeFurMaterial(0, "Mink", 0.25f)}), {0.0, 0.5, 1.0}));
	// The in-memory copy is read before anything is written, to serve as the baseline for the
	// reload.
	const FSavedCache Saved =
		FSavedCache::Read(FindAsset<UGeometryCache>(TEXT("/Game/Anim/Shirt.Shirt")), GroomPath, BindingPath);
	ASSERT_EQ(Saved.Samples.Num(), 3);
	ASSERT_FALSE(Saved.StrandPoints.IsEmpty());

	// Material instances are written as well, because they are dirty and under /Game/Anim, even
	// though the list below does not name them.
	const TArray<FString> Written = SaveDirtyPackages();
	for (const TCHAR* Expected : {TEXT("/Game/Anim/Shirt"), TEXT("/Game/Anim/Shirt/T_Shirt_3"),
			 TEXT("/Game/Anim/Shirt_1"), TEXT("/Game/Anim/MI_Shirt_Fur_0"), TEXT("/Game/Anim/Shirt0_Binding")})
	{
		EXPECT_TRUE(Written.Contains(Expected)) << ToUtf8(Expected);
	}
	// After this, nothing under /Game/Anim remains in memory, so the loads that follow read the
	// files just written.
	Forget(Written);

	UGeometryCache* Loaded = LoadObject<UGeometryCache>(nullptr, TEXT("/Game/Anim/Shirt.Shirt"));
	ASSERT_NE(Loaded, nullptr);
	const FSavedCache Back = FSavedCache::Read(Loaded, GroomPath, BindingPath);
	EXPECT_EQ(Loaded->GetEndFrame(), 2);
	EXPECT_EQ(Back.Times, Saved.Times);
	ASSERT_EQ(Back.Samples.Num(), Saved.Samples.Num());
	for (int32 Sample = 0; Sample < Saved.Samples.Num(); ++Sample)
	{
		SCOPED_TRACE(testing::Message() << "sample " << Sample);
		// Zero tolerance, because both copies decode the same stored data; any difference would
		// come from saving or loading.
		GeometryCacheTestMeshes::ExpectDecodedWithin(Back.Samples[Sample], Saved.Samples[Sample], 0.0f, 0.0f);
	}
	EXPECT_EQ(Back.Materials, Saved.Materials);
	EXPECT_FALSE(Back.Materials.Contains(TEXT("null")));
	EXPECT_EQ(Back.GroomMaterial, TEXT("/Game/Anim/MI_Shirt_Fur_0.MI_Shirt_Fur_0"));
	EXPECT_EQ(Back.Melanin, 0.25f);
	EXPECT_EQ(Back.StrandPoints, Saved.StrandPoints);
	EXPECT_EQ(Back.BindingGroom, GroomPath);
	EXPECT_EQ(Back.BindingCache, TEXT("/Game/Anim/Shirt.Shirt"));
	// This finds the binding already loaded by Read and checks that it is still valid once
	// reloaded.
	EXPECT_TRUE(LoadObject<UGroomBindingAsset>(nullptr, BindingPath)->IsValid());
}
} // namespace
} // namespace ZEVWeftaEditorTests
