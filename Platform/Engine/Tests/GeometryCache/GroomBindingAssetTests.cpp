/*
 * Exercises UGroomBindingAsset::Build on geometry cache targets made here. MakeCache writes one
 * 3x3 grid sample at time zero into a streamable track, optionally stripped of its indices and
 * batches. MakeBinding sets the geometry cache type, groom and target. The tests call Build and
 * then check IsValid, the getters, or the warnings captured from the LogGroomBinding category. The
 * death test shows that a skeletal mesh type, or a source geometry cache, stops Build outright
 * rather than leaving an invalid binding.
 */
#include "GeometryCache.h"
#include "GeometryCacheTestMeshes.h"
#include "GeometryCacheTrackStreamable.h"
#include "GroomBindingAsset.h"
#include "LogCapture.h"
#include "UObject/Package.h"

// Groom bindings to geometry caches: built when the groom and a target with triangles at its
// start are there, refused with a warning otherwise.

using namespace GeometryCacheTestMeshes;

namespace
{
UGeometryCache* MakeCache(bool bWithTriangles)
{
	// The track is made with the cache as its outer. The sample is written between BeginCoding and
	// EndCoding, and only the finished track is added to the cache.
	UGeometryCache* Cache = NewObject<UGeometryCache>(GetTransientPackage());
	UGeometryCacheTrackStreamable* Track = NewObject<UGeometryCacheTrackStreamable>(Cache);
	Track->BeginCoding(MakeCodec(Cache), true, false, false);
	FGeometryCacheMeshData Mesh = MakeGrid(3, 3, 0);
	// Without triangles, both the index list and the batch info are emptied, so the sample keeps
	// its grid vertices but has nothing to bind to.
	if (!bWithTriangles)
	{
		Mesh.Indices.Empty();
		Mesh.BatchesInfo.Empty();
	}
	Track->AddMeshSample(Mesh, 0.0f, false);
	Track->EndCoding();
	Cache->AddTrack(Track);
	return Cache;
}

UGroomBindingAsset* MakeBinding(UGroomAsset* Groom, UGeometryCache* Target)
{
	UGroomBindingAsset* Binding = NewObject<UGroomBindingAsset>(GetTransientPackage(), TEXT("Shirt0_Binding"));
	Binding->SetGroomBindingType(EGroomBindingMeshType::GeometryCache);
	Binding->SetGroom(Groom);
	Binding->SetTargetGeometryCache(Target);
	return Binding;
}

// True when any captured line at Warning verbosity contains Part. A line with the same text at
// another verbosity does not count.
bool Warned(const ZevWeftaCoreTests::FLogCapture& Log, const TCHAR* Part)
{
	for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
	{
		if (Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(Part))
		{
			return true;
		}
	}
	return false;
}
}

TEST(GroomBindingAsset, StartsUnbuiltWithTheDefaultSettings)
{
	UGroomBindingAsset* Binding = NewObject<UGroomBindingAsset>(GetTransientPackage());
	EXPECT_FALSE(Binding->IsValid());
	EXPECT_EQ(Binding->GetGroom(), nullptr);
	EXPECT_EQ(Binding->GetTargetGeometryCache(), nullptr);
	EXPECT_EQ(Binding->GetNumInterpolationPoints(), 100);
	EXPECT_EQ(Binding->GetMatchingSection(), 0);
}

TEST(GroomBindingAsset, BuildsOnACacheWithTrianglesAtItsStart)
{
	UGroomAsset* Groom = NewObject<UGroomAsset>(GetTransientPackage());
	UGeometryCache* Cache = MakeCache(true);
	UGroomBindingAsset* Binding = MakeBinding(Groom, Cache);
	Binding->Build();
	EXPECT_TRUE(Binding->IsValid());
	EXPECT_EQ(Binding->GetGroom(), Groom);
	EXPECT_EQ(Binding->GetTargetGeometryCache(), Cache);
}

TEST(GroomBindingAsset, ABindingWithoutWhatItNeedsIsNotValid)
{
	struct FCase
	{
		const TCHAR* Problem;
		bool bGroom;
		bool bTarget;
		bool bTriangles;
	};
	// Each case leaves out exactly one thing. Its Problem text is both the failure label and the
	// part the warning must contain.
	for (const FCase& Case : {FCase{TEXT("it has no groom"), false, true, true},
			 FCase{TEXT("it has no target geometry cache"), true, false, true},
			 FCase{TEXT("has no triangles at its start"), true, true, false}})
	{
		// A fresh capture per case keeps a warning from an earlier case from satisfying a later
		// one.
		ZevWeftaCoreTests::FLogCapture Log(TEXT("LogGroomBinding"));
		UGroomBindingAsset* Binding = MakeBinding(Case.bGroom ? NewObject<UGroomAsset>(GetTransientPackage()) : nullptr,
			Case.bTarget ? MakeCache(Case.bTriangles) : nullptr);
		Binding->Build();
		EXPECT_FALSE(Binding->IsValid()) << TCHAR_TO_UTF8(Case.Problem);
		EXPECT_TRUE(Warned(Log, Case.Problem)) << TCHAR_TO_UTF8(Case.Problem);
	}
}

TEST(GroomBindingAssetDeathTest, OnlyGeometryCacheBindingsWithoutTransferAreSupported)
{
	UGroomBindingAsset* Binding = MakeBinding(NewObject<UGroomAsset>(GetTransientPackage()), MakeCache(true));
	Binding->SetGroomBindingType(EGroomBindingMeshType::SkeletalMesh);
	EXPECT_DEATH(Binding->Build(), "only bindings to geometry caches are supported");
	// The type is set back to geometry cache first, so the source cache is the only thing left to
	// stop the second Build.
	Binding->SetGroomBindingType(EGroomBindingMeshType::GeometryCache);
	Binding->SetSourceGeometryCache(MakeCache(true));
	EXPECT_DEATH(Binding->Build(), "transferring a groom from another geometry cache is not supported");
}
