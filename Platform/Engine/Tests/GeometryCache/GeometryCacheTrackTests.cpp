/*
 * Builds a transient cache of two streamable tracks sharing one codec and checks that each sample
 * decodes back within the quantisation tolerances. The sample chosen for a time must be the last
 * one at or before it, clamped to the first. Times, counts, bounds, durations and material slots
 * must follow the samples. Further cases check that coding again empties a track, that a sample
 * with new counts decodes on its own, how much a sample stores with and without its topology, and
 * which out-of-order or unsupported calls abort.
 */
#include "GeometryCache.h"
#include "GeometryCacheTestMeshes.h"
#include "GeometryCacheTrackStreamable.h"
#include "UObject/BulkBlobs.h"
#include "UObject/Package.h"

// Streamable tracks in a geometry cache: samples coded in time order, decoded back per track, the
// sample in effect at a time being the last one not after it.

using namespace GeometryCacheTestMeshes;

namespace
{
// Positions are coded on a 0.01 grid and texture coordinates with 16 bits, by the one codec both
// tracks share.
constexpr float Precision = 0.01f;
// Half the precision, and a little for the float arithmetic at coordinates near 120.
constexpr float PositionTolerance = Precision / 2.0f + 2e-5f;
// Half a step of 16 bits over the test meshes' texture coordinate ranges.
constexpr float UVTolerance = MaxUVRange / 65535.0f / 2.0f + 1e-6f;

// A cache of two tracks: a 5 x 4 grid with materials 0 and 1 sampled at 0, 0.5, 1 and 1.5 seconds,
// and a 3 x 3 grid with materials 2 and 3 sampled at 0.25 and 1.25.
class FGeometryCacheTrackTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Cache = NewObject<UGeometryCache>(GetTransientPackage(), TEXT("Shirt"), RF_Public | RF_Standalone);
		UGeometryCacheCodecV1* Codec = MakeCodec(Cache, Precision, 16);
		Body = AddTrack(TEXT("Body"), Codec, 5, 4, 0, {0.0f, 0.5f, 1.0f, 1.5f}, BodySamples);
		Collar = AddTrack(TEXT("Collar"), Codec, 3, 3, 2, {0.25f, 1.25f}, CollarSamples);
	}

	UGeometryCacheTrackStreamable* AddTrack(const TCHAR* Name, UGeometryCacheCodecV1* Codec, int32 Columns, int32 Rows,
		uint32 FirstMaterial, std::initializer_list<float> Times, TArray<FGeometryCacheMeshData>& OutSamples)
	{
		UGeometryCacheTrackStreamable* Track = NewObject<UGeometryCacheTrackStreamable>(Cache, Name, RF_Public);
		// Only the last two arguments are pinned by the death test below: motion vectors and index
		// buffer optimisation are refused.
		Track->BeginCoding(Codec, true, false, false);
		int32 Frame = 0;
		for (const float Time : Times)
		{
			// The grid gets frames 0, 1, 2 and so on, but Frame is already incremented when
			// compared. The first sample therefore passes false, starting a topology, and each
			// later one passes true, sharing it.
			OutSamples.Add(MakeGrid(Columns, Rows, Frame++, FirstMaterial));
			Track->AddMeshSample(OutSamples.Last(), Time, Frame > 1);
		}
		EXPECT_TRUE(Track->EndCoding());
		Cache->AddTrack(Track);
		return Track;
	}

	UGeometryCache* Cache = nullptr;
	UGeometryCacheTrackStreamable* Body = nullptr;
	UGeometryCacheTrackStreamable* Collar = nullptr;
	TArray<FGeometryCacheMeshData> BodySamples;
	TArray<FGeometryCacheMeshData> CollarSamples;
};

struct FTimeCase
{
	const char* Name;
	float Time;
	int32 BodySample;
	int32 CollarSample;
};

void PrintTo(const FTimeCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}
}

TEST_F(FGeometryCacheTrackTest, EachTrackDecodesItsSampleAtEverySampleTime)
{
	for (int32 Sample = 0; Sample < BodySamples.Num(); ++Sample)
	{
		TArray<FGeometryCacheMeshData> MeshDatas;
		// The cache gives one entry per track, in track order, so entry 0 is the body.
		Cache->GetMeshDataAtTime(Body->GetSampleInfo(Sample).SampleTime, MeshDatas);
		ASSERT_EQ(MeshDatas.Num(), 2);
		SCOPED_TRACE(testing::Message() << "body sample " << Sample);
		ExpectDecodedWithin(MeshDatas[0], BodySamples[Sample], PositionTolerance, UVTolerance);
	}
	for (int32 Sample = 0; Sample < CollarSamples.Num(); ++Sample)
	{
		FGeometryCacheMeshData MeshData;
		ASSERT_TRUE(Collar->GetMeshDataAtTime(Collar->GetSampleInfo(Sample).SampleTime, MeshData));
		SCOPED_TRACE(testing::Message() << "collar sample " << Sample);
		ExpectDecodedWithin(MeshData, CollarSamples[Sample], PositionTolerance, UVTolerance);
	}
}

class FGeometryCacheSampleTimeTest : public FGeometryCacheTrackTest, public testing::WithParamInterface<FTimeCase>
{
};

TEST_P(FGeometryCacheSampleTimeTest, TheSampleInEffectIsTheLastNotAfterTheTime)
{
	const FTimeCase& Case = GetParam();
	EXPECT_EQ(Body->FindSampleIndexFromTime(Case.Time), Case.BodySample);
	EXPECT_EQ(Collar->FindSampleIndexFromTime(Case.Time), Case.CollarSample);
	TArray<FGeometryCacheMeshData> MeshDatas;
	Cache->GetMeshDataAtTime(Case.Time, MeshDatas);
	ASSERT_EQ(MeshDatas.Num(), 2);
	ExpectDecodedWithin(MeshDatas[0], BodySamples[Case.BodySample], PositionTolerance, UVTolerance);
	ExpectDecodedWithin(MeshDatas[1], CollarSamples[Case.CollarSample], PositionTolerance, UVTolerance);
}

// With body times 0, 0.5, 1 and 1.5 and collar times 0.25 and 1.25, at 1.1 the body is on sample 2
// and the collar still on 0. A time before a track's first sample gives sample 0, and one past its
// last gives the last.
INSTANTIATE_TEST_SUITE_P(Times, FGeometryCacheSampleTimeTest,
	testing::Values(FTimeCase{"BeforeTheFirst", -1.0f, 0, 0}, FTimeCase{"AtZero", 0.0f, 0, 0},
		FTimeCase{"JustBeforeASample", 0.49f, 0, 0}, FTimeCase{"AtASample", 0.5f, 1, 0},
		FTimeCase{"BetweenSamples", 1.1f, 2, 0}, FTimeCase{"AtTheLastOfOneTrack", 1.25f, 2, 1},
		FTimeCase{"AtTheLast", 1.5f, 3, 1}, FTimeCase{"AfterTheLast", 7.0f, 3, 1}),
	[](const testing::TestParamInfo<FTimeCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(FGeometryCacheTrackTest, SamplesKeepTheirTimesCountsAndBounds)
{
	ASSERT_EQ(Body->GetNumSamples(), 4);
	ASSERT_EQ(Collar->GetNumSamples(), 2);
	const float BodyTimes[] = {0.0f, 0.5f, 1.0f, 1.5f};
	for (int32 Sample = 0; Sample < 4; ++Sample)
	{
		const FGeometryCacheTrackStreamableSampleInfo& Info = Body->GetSampleInfo(Sample);
		EXPECT_EQ(Info.SampleTime, BodyTimes[Sample]);
		// A 5 x 4 grid has 20 vertices and 4 x 3 quads of 6 indices, 72.
		EXPECT_EQ(Info.NumVertices, 20);
		EXPECT_EQ(Info.NumIndices, 4 * 3 * 6);
		EXPECT_EQ(Info.BoundingBox.Min, BodySamples[Sample].BoundingBox.Min);
		EXPECT_EQ(Info.BoundingBox.Max, BodySamples[Sample].BoundingBox.Max);
	}
	EXPECT_EQ(Collar->GetSampleInfo(1).SampleTime, 1.25f);
	EXPECT_EQ(Body->GetCodec(), Collar->GetCodec());
}

TEST_F(FGeometryCacheTrackTest, DurationsMaterialsAndFrameRangeFollowTheSamples)
{
	// A track lasts until its last sample time, and the cache until its longest track ends.
	EXPECT_FLOAT_EQ(Body->GetDuration(), 1.5f);
	EXPECT_FLOAT_EQ(Collar->GetDuration(), 1.25f);
	EXPECT_FLOAT_EQ(Cache->CalculateDuration(), 1.5f);
	EXPECT_EQ(Body->GetNumMaterials(), 2u);
	EXPECT_EQ(Collar->GetNumMaterials(), 4u) << "material slots 2 and 3 need four slots";
	ASSERT_EQ(Cache->Tracks.Num(), 2);
	EXPECT_EQ(Cache->Tracks[0], Body);
	EXPECT_EQ(Cache->Tracks[1], Collar);

	Cache->SetFrameStartEnd(0, 3);
	EXPECT_EQ(Cache->GetStartFrame(), 0);
	EXPECT_EQ(Cache->GetEndFrame(), 3);
}

TEST_F(FGeometryCacheTrackTest, MatrixSamplesAreKeptWithTheirTimes)
{
	Body->SetMatrixSamples({FMatrix::Identity, FMatrix::Identity}, {0.0f, 1.5f});
	ASSERT_EQ(Body->GetMatrixSamples().Num(), 2);
	EXPECT_EQ(Body->GetMatrixSamples()[1], FMatrix::Identity);
	EXPECT_EQ(Body->GetMatrixSampleTimes(), (TArray<float>{0.0f, 1.5f}));
}

TEST_F(FGeometryCacheTrackTest, CodingAgainStartsFromNoSamples)
{
	// Beginning again discards the body's samples; with none added, EndCoding reports false and
	// the body reads nothing.
	Body->BeginCoding(Body->GetCodec(), true, false, false);
	EXPECT_FALSE(Body->EndCoding()) << "no sample was added";
	EXPECT_EQ(Body->GetNumSamples(), 0);
	EXPECT_EQ(Body->GetDuration(), 0.0f);
	FGeometryCacheMeshData MeshData;
	EXPECT_FALSE(Body->GetMeshDataAtTime(0.0f, MeshData));
	TArray<FGeometryCacheMeshData> MeshDatas;
	Cache->GetMeshDataAtTime(0.0f, MeshDatas);
	// Only the collar's 3 x 3 grid, 9 vertices, comes back.
	ASSERT_EQ(MeshDatas.Num(), 1) << "a track without samples gives no entry";
	EXPECT_EQ(MeshDatas[0].Positions.Num(), 9);
}

TEST(GeometryCacheTrack, ASampleOfANewTopologyDecodesWithItsOwnCounts)
{
	UGeometryCacheTrackStreamable* Track = NewObject<UGeometryCacheTrackStreamable>(GetTransientPackage());
	Track->BeginCoding(MakeCodec(Track), true, false, false);
	// Both samples start a topology of their own, with 9 vertices and then 8; the 4 x 2 grid has
	// one row of quads and so one batch.
	Track->AddMeshSample(MakeGrid(3, 3, 0), 0.0f, false);
	Track->AddMeshSample(MakeGrid(4, 2, 1), 1.0f, false);
	ASSERT_TRUE(Track->EndCoding());
	FGeometryCacheMeshData MeshData;
	// At 0.5 the sample in effect is still the first.
	ASSERT_TRUE(Track->GetMeshDataAtTime(0.5f, MeshData));
	EXPECT_EQ(MeshData.Positions.Num(), 9);
	ASSERT_TRUE(Track->GetMeshDataAtTime(1.0f, MeshData));
	EXPECT_EQ(MeshData.Positions.Num(), 8);
	EXPECT_EQ(MeshData.BatchesInfo.Num(), 1);
}

namespace
{
struct FTopologyCase
{
	const char* Name;
	// Changes the third sample, whose counts stay those of the first two.
	void (*Change)(FGeometryCacheMeshData&);
	bool bStoredWithoutTopology;
};

void PrintTo(const FTopologyCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// The bytes each sample of the track is stored in.
TArray<int32> StoredSampleSizes(const UGeometryCacheTrackStreamable& Track)
{
	// The test below expects one blob per sample, so the sizes line up with the samples.
	FBulkBlobWriter Blobs;
	Track.SaveBulkBlobs(Blobs);
	TArray<int32> Sizes;
	for (const TPair<FString, TArray<uint8>>& Blob : Blobs.GetBlobs())
	{
		Sizes.Add(Blob.Value.Num());
	}
	return Sizes;
}
}

class FGeometryCacheTopologyTest : public testing::TestWithParam<FTopologyCase>
{
};

// Samples that only move their vertices store their topology once; a sample whose texture
// coordinates, indices or batches differ keeps its own, even when it is said to share its topology.
TEST_P(FGeometryCacheTopologyTest, ASampleStoresItsTopologyUnlessTheKeySampleHasIt)
{
	const FTopologyCase& Case = GetParam();
	// Samples 2 and 3 get the same change, so sample 3 matches sample 2's topology, while sample 2
	// differs from the first two unless the change does nothing.
	TArray<FGeometryCacheMeshData> Samples = {
		MakeGrid(5, 4, 0), MakeGrid(5, 4, 1), MakeGrid(5, 4, 2), MakeGrid(5, 4, 3)};
	Case.Change(Samples[2]);
	Case.Change(Samples[3]);
	UGeometryCacheTrackStreamable* Track = NewObject<UGeometryCacheTrackStreamable>(GetTransientPackage());
	Track->BeginCoding(MakeCodec(Track, Precision, 16), true, false, false);
	for (int32 Sample = 0; Sample < Samples.Num(); ++Sample)
	{
		// Every sample is said to share its topology; times 0 to 3 let each be read back at its
		// own index.
		Track->AddMeshSample(Samples[Sample], float(Sample), true);
	}
	ASSERT_TRUE(Track->EndCoding());

	for (int32 Sample = 0; Sample < Samples.Num(); ++Sample)
	{
		SCOPED_TRACE(testing::Message() << "sample " << Sample);
		FGeometryCacheMeshData MeshData;
		ASSERT_TRUE(Track->GetMeshDataAtTime(float(Sample), MeshData));
		ExpectDecodedWithin(MeshData, Samples[Sample], PositionTolerance, UVTolerance);
	}
	const TArray<int32> Sizes = StoredSampleSizes(*Track);
	ASSERT_EQ(Sizes.Num(), 4);
	EXPECT_LT(Sizes[1], Sizes[0]) << "the second sample moves its vertices only";
	// Smaller than the first sample only when it could rely on the key sample's topology.
	EXPECT_EQ(Sizes[2] < Sizes[0], Case.bStoredWithoutTopology);
	EXPECT_LT(Sizes[3], Sizes[0]) << "the fourth sample has the third one's topology";
}

INSTANTIATE_TEST_SUITE_P(Changes, FGeometryCacheTopologyTest,
	testing::Values(FTopologyCase{"NoChange", [](FGeometryCacheMeshData&) {}, true},
		FTopologyCase{"OtherTextureCoordinates",
			[](FGeometryCacheMeshData& Mesh) {
	// 0.25 is far beyond the UV tolerance, so this is a real change of texture coordinates.
	Mesh.TextureCoordinates[7].X += 0.25f;
					  },
			false},
		FTopologyCase{"OtherIndices",
			[](FGeometryCacheMeshData& Mesh) {
	Swap(Mesh.Indices[0], Mesh.Indices[1]);
					  },
			false},
	FTopologyCase{"OtherBatchMaterials",
		[](FGeometryCacheMeshData& Mesh) {
	// A batch material of 5 changes the batches while all counts stay equal.
	Mesh.BatchesInfo[0].MaterialIndex = 5;
				  },
		false}),
	[](const testing::TestParamInfo<FTopologyCase>& Info) {
	return std::string(Info.param.Name);
	});

TEST(GeometryCacheTrackDeathTest, CodingOutOfOrderIsRefused)
{
	UGeometryCacheTrackStreamable* Track = NewObject<UGeometryCacheTrackStreamable>(GetTransientPackage());
	UGeometryCacheCodecV1* Codec = MakeCodec(Track);
	// Before BeginCoding, adding a sample or ending coding aborts; BeginCoding itself aborts
	// without a codec, or with motion vectors or index buffer optimisation asked for.
	EXPECT_DEATH(Track->AddMeshSample(MakeGrid(2, 2, 0), 0.0f, false), "outside BeginCoding and EndCoding");
	EXPECT_DEATH(Track->EndCoding(), "ends coding it did not begin");
	EXPECT_DEATH(Track->BeginCoding(nullptr, true, false, false), "without a codec");
	EXPECT_DEATH(Track->BeginCoding(Codec, true, true, false), "Motion vectors");
	EXPECT_DEATH(Track->BeginCoding(Codec, true, false, true), "Index buffer optimisation");

	Track->BeginCoding(Codec, true, false, false);
	Track->AddMeshSample(MakeGrid(3, 3, 0), 0.5f, false);
	// Sample times must strictly increase: a second sample at 0.5 aborts.
	EXPECT_DEATH(Track->AddMeshSample(MakeGrid(3, 3, 1), 0.5f, true), "at 0.5 after one at 0.5");
	// A 4 x 3 grid has 12 vertices and 3 x 2 quads of 6 indices, 36, so it cannot claim the
	// topology of the 3 x 3 first sample.
	EXPECT_DEATH(Track->AddMeshSample(MakeGrid(4, 3, 1), 1.0f, true), "12 vertices and 36 indices as the topology");
	FGeometryCacheMeshData MeshData;
	// Reading is refused until EndCoding. Each EXPECT_DEATH runs in a child process, so the track
	// is still coding here.
	EXPECT_DEATH(Track->GetMeshDataAtTime(0.5f, MeshData), "read while it is coding");
}

TEST(GeometryCacheDeathTest, UnsupportedCallsFailLoudly)
{
	UGeometryCache* Cache = NewObject<UGeometryCache>(GetTransientPackage());
	// A start frame after the end frame, a null track and reading mesh data through a plain track
	// all abort; matrix samples need one time per matrix, in ascending order.
	EXPECT_DEATH(Cache->SetFrameStartEnd(3, 1), "gets the frames 3 to 1");
	EXPECT_DEATH(Cache->AddTrack(nullptr), "gets a null track");
	UGeometryCacheTrack* Plain = NewObject<UGeometryCacheTrack>(Cache);
	FGeometryCacheMeshData MeshData;
	EXPECT_DEATH(Plain->GetMeshDataAtTime(0.0f, MeshData), "only streamable tracks are supported");
	EXPECT_DEATH(Plain->SetMatrixSamples({FMatrix::Identity}, {}), "gets 1 matrix samples with 0 times");
	EXPECT_DEATH(
		Plain->SetMatrixSamples({FMatrix::Identity, FMatrix::Identity}, {1.0f, 0.0f}), "not in ascending order");
}
