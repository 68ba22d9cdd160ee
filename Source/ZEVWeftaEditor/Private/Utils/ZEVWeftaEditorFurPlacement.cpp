// Copyright ZEV. All Rights Reserved.

// Where the strands of a fabric grow: the strand count from the fabric's area, the triangle of each
// strand, and each candidate's tests and map samples.

#include "Utils/ZEVWeftaEditorFur.h"

#include "MeshAttributeArray.h"
#include "ZEVRuntimeUtils.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace UE::ZEVWeftaEditor::Fur
{
using ZevWeftaCore::FurMapSlot;
using ZevWeftaCore::FurSettings;

namespace
{
constexpr int64 SaturatedCount = std::numeric_limits<int64>::max();

double EdgeLength(const FVector3f& From, const FVector3f& To)
{
	const double X = To.X - From.X;
	const double Y = To.Y - From.Y;
	const double Z = To.Z - From.Z;
	return std::sqrt(X * X + Y * Y + Z * Z);
}

// True when every index is below the shortest of the five per-vertex arrays, so GatherTriangle can
// read all five attributes of any corner without its own check; an empty index list passes.
bool IndicesFitVertices(const FZEVFurFabric& Fabric)
{
	const int32 NumVertices = FMath::Min(FMath::Min(Fabric.Positions.Num(), Fabric.Normals.Num()),
		FMath::Min(FMath::Min(Fabric.TangentsX.Num(), Fabric.TangentsY.Num()), Fabric.UVs.Num()));
	for (const int32 Index : Fabric.Indices)
	{
		if (Index < 0 || Index >= NumVertices)
		{
			return false;
		}
	}
	return true;
}

/** Strands of a whole fabric, or -1 when area x density is too large to count. */
int64 StrandCountForArea(double TotalArea, float Density)
{
	// Worked in single precision, so NaN fails the test below and gives 0. Example: area 2.5 at
	// density 0.4 gives 2.5 x 0.4 x 100 = 100 strands. Counts at or above 2^31 return -1, so any
	// count returned fits an int32.
	const float Strands = (float)TotalArea * Density * 100.0f;
	if (!(Strands >= 1.0f))
	{
		return 0;
	}
	if (Strands >= 2147483648.0f)
	{
		return -1;
	}
	return (int64)Strands;
}

/** A triangle's share of the strands, rounded with halves away from zero. */
int64 TriangleShare(int32 Strands, double TriangleArea, double TotalArea)
{
	// Example: 100 strands on a triangle of area 0.3125 out of 2.5 gives 12.5, rounded to 13; a
	// NaN or negative share gives 0.
	const float Share = (float)((double)Strands * TriangleArea / TotalArea);
	return Share > 0.0f ? (int64)std::round(Share) : 0;
}

// Reads the indices unchecked; PlaceFurStrands calls it only after IndicesFitVertices has passed.
FZEVFurTriangle GatherTriangle(const FZEVFurFabric& Fabric, int32 Triangle)
{
	FZEVFurTriangle Result;
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		const int32 Vertex = Fabric.Indices[3 * Triangle + Corner];
		Result.Positions[Corner] = Fabric.Positions[Vertex];
		Result.Normals[Corner] = Fabric.Normals[Vertex];
		Result.TangentsX[Corner] = Fabric.TangentsX[Vertex];
		Result.TangentsY[Corner] = Fabric.TangentsY[Vertex];
		Result.UVs[Corner] = Fabric.UVs[Vertex];
	}
	return Result;
}

// Weights from RandomBarycentricPair sum to one, so the result lies within the triangle's corner
// values.
template <typename T>
T MixCorners(const T (&Values)[3], const FVector3f& Weights)
{
	return Values[0] * Weights.X + Values[1] * Weights.Y + Values[2] * Weights.Z;
}

// 0 marks a format the reader cannot decode, which IsUsableFurMap rejects.
int32 BytesPerPixel(ZevWeftaCore::ImagePixelFormat Format)
{
	switch (Format)
	{
		case ZevWeftaCore::ImagePixelFormat::Rgba8:
			return 4;
		case ZevWeftaCore::ImagePixelFormat::Rgba16:
			return 8;
		default:
			return 0;
	}
}

// Rejects NaN, fractions and anything above 2^24, the range where a float still holds every whole
// number exactly.
bool IsWholePositive(float Value)
{
	return Value >= 1.0f && Value <= 16777216.0f && Value == std::trunc(Value);
}

/** Index of the texel at (Fraction * Extent), kept inside [0, Extent - 1] for any input. */
int64 TexelCoordinate(float Scaled, int64 Extent)
{
	// NaN and negatives give texel 0. The cap at 2^24 keeps the cast defined for huge or infinite
	// values before the clamp to the last texel; 512.0 with extent 512 gives 511.
	if (!(Scaled >= 0.0f))
	{
		return 0;
	}
	return FMath::Min((int64)FMath::Min(Scaled, 16777216.0f), Extent - 1);
}

/** UV moved by the slot's transform, as the texel lookup reads it. */
FVector2f MoveUV(const FVector2f& UV, const FTransform3f& UVTransform)
{
	// The UV goes through the transform as a position with a third coordinate of 1, and only the
	// first two results are kept.
	const FVector3f Moved = UVTransform.TransformPosition(FVector3f(UV.X, UV.Y, 1.0f));
	return FVector2f(Moved.X, Moved.Y);
}

/** The channels of a usable map at an already moved UV, wrapped into the image. */
FVector4f ReadUsableFurMap(const FVector2f& Moved, const ZevWeftaCore::Image& Image)
{
	// Keeps only the fractional part, wrapped into [0, 1): 2.3 gives 0.3 and -0.25 gives -0.25 + 1
	// = 0.75.
	float FractionU = Moved.X - std::trunc(Moved.X);
	float FractionV = Moved.Y - std::trunc(Moved.Y);
	FractionU += FractionU < 0.0f ? 1.0f : 0.0f;
	FractionV += FractionV < 0.0f ? 1.0f : 0.0f;

	// A fraction just below zero comes back as 1.0 in single precision: keep the texel inside.
	const int64 Width = (int64)Image.Width;
	const int64 Row = TexelCoordinate(FractionV * Image.Height, (int64)Image.Height);
	const int64 Column = TexelCoordinate(Image.Width * FractionU, Width);
	// Rows of Width texels follow one after the other.
	const size_t Index = (size_t)(Row * Width + Column);

	const uint8_t* Texel = Image.Pixels.data();
	// Each 16-bit channel is two bytes, low byte first, scaled so that 0xFFFF reads as 1.0.
	if (Image.Format == ZevWeftaCore::ImagePixelFormat::Rgba16)
	{
		Texel += 8 * Index;
		const auto Channel = [Texel](int32 Which) {
			return (float)(Texel[2 * Which] | (Texel[2 * Which + 1] << 8)) * (1.0f / 65535.0f);
		};
		return FVector4f(Channel(0), Channel(1), Channel(2), Channel(3));
	}
	// Any other format is read as four bytes a texel; IsUsableFurMap lets only Rgba8 and Rgba16
	// through.
	Texel += 4 * Index;
	constexpr float ByteScale = 1.0f / 255.0f;
	return FVector4f(Texel[0] * ByteScale, Texel[1] * ByteScale, Texel[2] * ByteScale, Texel[3] * ByteScale);
}

/** SampleFurMap of a map already found usable. */
FVector4f SampleUsableFurMap(const FVector2f& UV, const FTransform3f& UVTransform, const ZevWeftaCore::Image& Image)
{
	return ReadUsableFurMap(MoveUV(UV, UVTransform), Image);
}

/** Bit for bit the same transform, so that either moves a UV to exactly the same place. */
bool SameTransform(const FTransform3f& A, const FTransform3f& B)
{
	const FQuat4f RotationA = A.GetRotation();
	const FQuat4f RotationB = B.GetRotation();
	const FVector3f TranslationA = A.GetTranslation();
	const FVector3f TranslationB = B.GetTranslation();
	const FVector3f ScaleA = A.GetScale3D();
	const FVector3f ScaleB = B.GetScale3D();
	// Transforms differing only in the sign of a zero count as distinct here, which costs only one
	// extra UV move per candidate.
	return std::memcmp(&RotationA, &RotationB, sizeof(FQuat4f)) == 0 &&
		std::memcmp(&TranslationA, &TranslationB, sizeof(FVector3f)) == 0 &&
		std::memcmp(&ScaleA, &ScaleB, sizeof(FVector3f)) == 0;
}

/**
 * The maps of one fabric as placement samples them. Slots often share one UV transform (a tiling
 * set once for the whole fur): each distinct transform moves a candidate's UV once, when a map
 * that uses it is first sampled.
 */
class FFurMapSampler
{
public:
	// The order must match the slot list in the constructor; NumSlots, nine, bounds every per-slot
	// array.
	enum ESlot
	{
		Color,
		Length,
		Width,
		Density,
		Curl,
		Map5,
		Map6,
		Map7,
		Map8,
		NumSlots
	};

	explicit FFurMapSampler(const FZEVFurMaps& Maps)
	{
		// Each slot takes the index of an earlier identical transform; only a slot with an image
		// adds a new one. At most nine transforms exist, so one bit each fits in MovedMask.
		const FZEVFurMap* Slots[NumSlots] = {&Maps.ColorMap, &Maps.LengthMap, &Maps.WidthMap, &Maps.DensityMap,
			&Maps.CurlMap, &Maps.Map5, &Maps.Map6, &Maps.Map7, &Maps.Map8};
		for (int32 Slot = 0; Slot < NumSlots; ++Slot)
		{
			Images[Slot] = Slots[Slot]->Image;
			TransformOf[Slot] = NumTransforms;
			for (int32 Known = 0; Known < NumTransforms; ++Known)
			{
				if (SameTransform(Transforms[Known], Slots[Slot]->UVTransform))
				{
					TransformOf[Slot] = Known;
					break;
				}
			}
			if (TransformOf[Slot] == NumTransforms && Images[Slot])
			{
				Transforms[NumTransforms++] = Slots[Slot]->UVTransform;
			}
		}
	}

	bool Has(ESlot Slot) const { return Images[Slot] != nullptr; }

	/** Starts a new candidate: none of its moved UVs is known yet. */
	void Start(const FVector2f& InUV)
	{
		// Must be called before sampling each candidate, or Sample reuses UVs moved for the
		// previous one.
		UV = InUV;
		MovedMask = 0;
	}

	/** The slot's channels at the candidate's UV; only for a slot that has a map. */
	FVector4f Sample(ESlot Slot)
	{
		// Example: colour and length maps sharing transform 0 move the UV once, on the first of
		// the two samples.
		const int32 Transform = TransformOf[Slot];
		if (!(MovedMask & (1u << Transform)))
		{
			Moved[Transform] = MoveUV(UV, Transforms[Transform]);
			MovedMask |= 1u << Transform;
		}
		return ReadUsableFurMap(Moved[Transform], *Images[Slot]);
	}

	// A slot without a map gives 1.0, which leaves the multiplied settings unchanged and never
	// fails the density test, since DrawUnitRandom tops out at 1.0.
	float SampleScalar(ESlot Slot) { return Has(Slot) ? Sample(Slot).X : 1.0f; }

	FVector3f SampleDirection(ESlot Slot)
	{
		if (!Has(Slot))
		{
			// (0, 0, 1) equals Up in strand shaping, where it means no turn.
			return FVector3f(0.0f, 0.0f, 1.0f);
		}
		const FVector4f Channels = Sample(Slot);
		return FVector3f(Channels.X, Channels.Y, Channels.Z);
	}

private:
	// Null for a slot with no usable map.
	const ZevWeftaCore::Image* Images[NumSlots] = {};
	// Index into Transforms of each slot's UV transform.
	int32 TransformOf[NumSlots] = {};
	FTransform3f Transforms[NumSlots];
	int32 NumTransforms = 0;
	FVector2f UV;
	FVector2f Moved[NumSlots];
	// Bit n set once Moved[n] holds the current candidate's UV under Transforms[n].
	uint32 MovedMask = 0;
};

// Declared ahead so the public functions below can call it.
void GenerateStrandsOnTriangle(int32 Count, const FZEVFurTriangle& Triangle, const FurSettings& Settings,
	FFurMapSampler& Maps, TArray<FurStrandRecord>& OutRecords);
} // namespace

// The low 15 bits of the C library's rand, scaled so both 0 and 32767 map to the ends of [0, 1].
// The sequence depends on the generator's seed state shared with strand shaping.
float DrawUnitRandom()
{
	return (float)(std::rand() & 0x7FFF) * (1.0f / 32767.0f);
}

// Heron's formula in double: for sides 3, 4 and 5, S = 6 and the product is 1 x 2 x 3 x 6 = 36,
// giving area 6.
double FurTriangleArea(const FVector3f& A, const FVector3f& B, const FVector3f& C)
{
	const double AB = EdgeLength(A, B);
	const double BC = EdgeLength(B, C);
	const double CA = EdgeLength(C, A);
	const double S = (BC + AB + CA) * 0.5;
	const double Product = (S - CA) * (S - BC) * ((S - AB) * S);
	// Rounding can make the product of a nearly flat triangle slightly negative.
	return Product > 0.0 ? std::sqrt(Product) : 0.0;
}

// Fewer than two segments, or NaN, gives 3 points; fractions truncate, so 7.9 segments gives 8
// points. Above FurVertexLimit the count saturates.
int64 FurPointsPerStrand(float Segments)
{
	if (!(Segments >= 2.0f))
	{
		return 3;
	}
	if (Segments > (float)FurVertexLimit)
	{
		return SaturatedCount;
	}
	return (int64)Segments + 1;
}

FZEVFurFabricMeasure MeasureFurFabric(const FZEVFurFabric& Fabric, const FurSettings& Settings)
{
	FZEVFurFabricMeasure Measure;
	const int32 NumTriangles = Fabric.Indices.Num() / 3;
	Measure.TriangleAreas.Reserve(NumTriangles);
	for (int32 Triangle = 0; Triangle < NumTriangles; ++Triangle)
	{
		const int32* Corners = &Fabric.Indices[3 * Triangle];
		// Only Positions is checked here; a triangle with a corner outside it counts as area 0.
		const bool bInside = Corners[0] >= 0 && Corners[1] >= 0 && Corners[2] >= 0 &&
			Corners[0] < Fabric.Positions.Num() && Corners[1] < Fabric.Positions.Num() &&
			Corners[2] < Fabric.Positions.Num();
		const double Area = bInside
			? FurTriangleArea(Fabric.Positions[Corners[0]], Fabric.Positions[Corners[1]], Fabric.Positions[Corners[2]])
			: 0.0;
		Measure.TriangleAreas.Add(Area);
		Measure.TotalArea += Area;
	}

	const int64 Strands = StrandCountForArea(Measure.TotalArea, Settings.Density);
	const int64 PointsPerStrand = FurPointsPerStrand(Settings.Segments);
	// The count or the points per strand is too large: the saturated vertex count puts the fabric
	// over the limit with its strand and candidate counts left unset.
	if (Strands < 0 || PointsPerStrand == SaturatedCount)
	{
		Measure.StrandVertexCount = SaturatedCount;
		return Measure;
	}
	Measure.StrandCount = (int32)Strands;
	// With fewer strands than triangles each strand is one candidate on a random triangle;
	// otherwise candidates are the rounded per-triangle shares, whose sum can differ from the
	// strand count: 3 strands on 2 equal triangles give 1.5 each, rounded to 2, so 4 candidates.
	if (Strands < NumTriangles)
	{
		Measure.CandidateCount = Strands;
	}
	else
	{
		for (const double Area : Measure.TriangleAreas)
		{
			Measure.CandidateCount += TriangleShare(Measure.StrandCount, Area, Measure.TotalArea);
		}
	}
	// At most 2^31 + 2^30 candidates and 2^24 points a strand: the product fits.
	Measure.StrandVertexCount = Measure.CandidateCount * PointsPerStrand;
	return Measure;
}

// Measure must come from MeasureFurFabric for this fabric and these settings; anything else, or an
// over-limit, strandless or badly indexed fabric, gives no records.
TArray<FurStrandRecord> PlaceFurStrands(const FZEVFurFabric& Fabric, const FZEVFurFabricMeasure& Measure,
	const FurSettings& Settings, const FImageMap& Images)
{
	TArray<FurStrandRecord> Records;
	const int32 NumTriangles = Fabric.Indices.Num() / 3;
	if (Measure.IsOverVertexLimit() || Measure.StrandCount <= 0 || Measure.TriangleAreas.Num() != NumTriangles ||
		!IndicesFitVertices(Fabric))
	{
		return Records;
	}
	// Each candidate adds at most one record, so the reservation is never outgrown.
	Records.Reserve((int32)Measure.CandidateCount);
	PrefaultReservedMemory(Records.GetData(), Records.GetData() + Records.Max());
	FFurMapSampler Maps(ResolveFurMaps(Settings, Images));
	if (Measure.StrandCount < NumTriangles)
	{
		for (int32 Strand = 0; Strand < Measure.StrandCount; ++Strand)
		{
			// Triangles are picked uniformly, not by area. With 10 triangles, 16384 scales to
			// 5.0002, giving triangle 5; 32767 scales to 10 and is clamped to 9.
			const int32 Drawn = std::rand() & 0x7FFF;
			const int32 Triangle =
				FMath::Min((int32)((float)Drawn * (float)NumTriangles * (1.0f / 32767.0f)), NumTriangles - 1);
			GenerateStrandsOnTriangle(1, GatherTriangle(Fabric, Triangle), Settings, Maps, Records);
		}
		return Records;
	}
	for (int32 Triangle = 0; Triangle < NumTriangles; ++Triangle)
	{
		// The same rounding as MeasureFurFabric, so the records fit the reservation made from
		// CandidateCount.
		const int64 Share = TriangleShare(Measure.StrandCount, Measure.TriangleAreas[Triangle], Measure.TotalArea);
		if (Share > 0)
		{
			GenerateStrandsOnTriangle((int32)Share, GatherTriangle(Fabric, Triangle), Settings, Maps, Records);
		}
	}
	return Records;
}

void GenerateFurStrands(int32 Count, const FZEVFurTriangle& Triangle, const FurSettings& Settings,
	const FZEVFurMaps& Maps, TArray<FurStrandRecord>& OutRecords)
{
	// A fresh sampler for maps resolved by the caller, which keep pointing into their image map.
	FFurMapSampler Sampler(Maps);
	GenerateStrandsOnTriangle(Count, Triangle, Settings, Sampler, OutRecords);
}

namespace
{
void GenerateStrandsOnTriangle(int32 Count, const FZEVFurTriangle& Triangle, const FurSettings& Settings,
	FFurMapSampler& Maps, TArray<FurStrandRecord>& OutRecords)
{
	// A record holds only what shaping reads; the rest of a candidate lives here while it is tested.
	FurStrandRecord Record;
	// Fields taken from the settings are set once; every per-candidate field is overwritten before
	// each Add.
	Record.Segments = Settings.Segments;
	Record.Param1 = Settings.Param1;
	Record.Param2 = Settings.Param2;
	Record.Param4 = Settings.Param4;
	Record.Direction = ZEVRuntimeUtils::ToFVector3f(Settings.Direction);
	Record.CurlRadius = Settings.CurlRadius;
	Record.CurlTurns = Settings.CurlTurns;
	Record.CurlVariation = Settings.CurlVariation;
	const float DoubleWidth = 2.0f * Settings.Width;
	const FVector4f Color = ZEVRuntimeUtils::ToFVector4f(Settings.Color);
	for (int32 Candidate = 0; Candidate < Count; ++Candidate)
	{
		const FVector3f Weights = RandomBarycentricPair();
		Maps.Start(MixCorners(Triangle.UVs, Weights));
		// A candidate survives with a probability equal to its density sample: at 0.25 about three
		// in four are dropped. The draws come in a fixed order (density, width, length), and
		// rejected candidates still consume theirs.
		if (DrawUnitRandom() > Maps.SampleScalar(FFurMapSampler::Density))
		{
			continue;
		}
		const float WidthSample = Maps.SampleScalar(FFurMapSampler::Width);
		// Example: Width 0.5, a width sample of 1, variation 0.2 and a draw of 0.5 give 1 x 1.0 x
		// 0.9 = 0.9. Only zero and NaN are dropped.
		Record.FinalWidth = WidthSample * DoubleWidth * (1.0f - DrawUnitRandom() * Settings.WidthVariation);
		if (Record.FinalWidth == 0.0f || FMath::IsNaN(Record.FinalWidth))
		{
			continue;
		}
		const float LengthSample = Maps.SampleScalar(FFurMapSampler::Length);
		Record.FinalLength = LengthSample * Settings.Length * (1.0f - DrawUnitRandom() * Settings.LengthVariation);
		if (Record.FinalLength == 0.0f || FMath::IsNaN(Record.FinalLength))
		{
			continue;
		}
		Record.RootPosition = MixCorners(Triangle.Positions, Weights);
		Record.Normal = MixCorners(Triangle.Normals, Weights);
		Record.TangentX = MixCorners(Triangle.TangentsX, Weights);
		Record.TangentY = MixCorners(Triangle.TangentsY, Weights);
		Record.CurlSample = Maps.SampleScalar(FFurMapSampler::Curl);
		Record.Map5Sample = Maps.SampleScalar(FFurMapSampler::Map5);
		Record.Map7Sample = Maps.SampleDirection(FFurMapSampler::Map7);
		Record.Map8Sample = Maps.SampleDirection(FFurMapSampler::Map8);
		Record.Color = FVector3f(Color.X, Color.Y, Color.Z);
		// The colour map tints the settings' colour channel by channel; its alpha is ignored.
		if (Maps.Has(FFurMapSampler::Color))
		{
			const FVector4f Sample = Maps.Sample(FFurMapSampler::Color);
			Record.Color = FVector3f(Sample.X * Color.X, Sample.Y * Color.Y, Sample.Z * Color.Z);
		}
		OutRecords.Add(Record);
	}
}
} // namespace

FVector3f RandomBarycentricPair()
{
	// Resets only the engine's own seeded stream; the strands draw from the C library's generator.
	FGenericPlatformMath::SRandInit(0);
	// Sorting two uniform draws into cut points gives weights that are non-negative, sum to one
	// and are spread evenly over the triangle: 0.7 and 0.2 give (0.2, 0.5, 0.3).
	const float First = DrawUnitRandom();
	const float Second = DrawUnitRandom();
	const float Low = FMath::Min(First, Second);
	const float High = FMath::Max(First, Second);
	return FVector3f(Low, High - Low, 1.0f - High);
}

bool IsUsableFurMap(const ZevWeftaCore::Image& Image)
{
	const int32 PixelBytes = BytesPerPixel(Image.Format);
	if (PixelBytes == 0 || !IsWholePositive(Image.Width) || !IsWholePositive(Image.Height))
	{
		return false;
	}
	// Done in double so large dimensions cannot overflow; a 4 x 2 Rgba8 image needs at least 32
	// bytes.
	return (double)Image.Width * (double)Image.Height * PixelBytes <= (double)Image.Pixels.size();
}

FZEVFurMap ResolveFurMap(const FurMapSlot& Slot, const FImageMap& Images)
{
	FZEVFurMap Map;
	// Key -1 means the slot has no map; an unknown key or an unusable image also gives a map with
	// a null image.
	if (Slot.ImageKey == -1)
	{
		return Map;
	}
	const auto Found = Images.find(Slot.ImageKey);
	if (Found == Images.end() || !IsUsableFurMap(Found->second))
	{
		return Map;
	}
	// Points into Images, which must outlive the map and any sampler built on it.
	Map.Image = &Found->second;
	Map.UVTransform = ZEVRuntimeUtils::ToFTransfrom3f(Slot.UVTransform);
	return Map;
}

FZEVFurMaps ResolveFurMaps(const FurSettings& Settings, const FImageMap& Images)
{
	FZEVFurMaps Maps;
	Maps.ColorMap = ResolveFurMap(Settings.ColorMap, Images);
	Maps.LengthMap = ResolveFurMap(Settings.LengthMap, Images);
	Maps.WidthMap = ResolveFurMap(Settings.WidthMap, Images);
	Maps.DensityMap = ResolveFurMap(Settings.DensityMap, Images);
	Maps.CurlMap = ResolveFurMap(Settings.CurlMap, Images);
	Maps.Map5 = ResolveFurMap(Settings.Map5, Images);
	Maps.Map6 = ResolveFurMap(Settings.Map6, Images);
	Maps.Map7 = ResolveFurMap(Settings.Map7, Images);
	Maps.Map8 = ResolveFurMap(Settings.Map8, Images);
	return Maps;
}

FVector4f SampleFurMap(const FVector2f& UV, const FTransform3f& UVTransform, const ZevWeftaCore::Image& Image)
{
	// Asserts the map is usable, then samples it as SampleUsableFurMap does.
	checkf(IsUsableFurMap(Image), TEXT("Fur maps are checked before they are sampled"));
	return SampleUsableFurMap(UV, UVTransform, Image);
}
} // namespace UE::ZEVWeftaEditor::Fur
