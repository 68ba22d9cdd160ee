/*
 * Encodes one geometry cache mesh sample into a compact run of bytes and decodes it back. A sample
 * is a header (tag, vertex, index and batch counts, flags), the bounding box, positions quantised
 * to whole steps of a precision and bit-packed per axis, optional UVs quantised to fractions of
 * their range, then tangents, colours and, in a key sample only, indices and batches. A non-key
 * sample leaves out UVs, indices and batches and takes them from the key sample passed to
 * DecodeSample. InitializeEncoder must run before EncodeSample; only positions and UVs lose
 * precision, the rest is stored as it is.
 */
#include "GeometryCacheCodecV1.h"

#include "GeometryCacheSampleStream.h"

#include <cmath>
#include <limits>

namespace
{
// "GCV1": tells a sample of this codec from other bytes.
constexpr uint32 SampleTag = 0x31564347u;

// The flag byte of the header; each of the first four marks a vertex stream the sample has (a
// non-key sample's UVs come from its key), and the decoder sets the matching VertexInfo flag from
// it.
enum ESampleFlags : uint8
{
	HasTangentX = 1 << 0,
	HasTangentZ = 1 << 1,
	HasUV0 = 1 << 2,
	HasColor0 = 1 << 3,
	// Texture coordinates, indices and batches are left out: they are the key sample's.
	SharesKeyTopology = 1 << 4,
};

// Tag, three 32-bit counts and the flag byte: 4 + 12 + 1 = 17 bytes at the start of every sample.
constexpr int32 HeaderBytes = 4 + 3 * 4 + 1;

// The number of bits that hold every value up to MaxValue.
int32 BitsFor(uint32 MaxValue)
{
	// Shifts until the value runs out: 250 gives 8 bits (250 >> 8 is 0), 5 gives 3, and 0 gives 0,
	// so an axis where every value equals the origin takes no bits; the cap at 32 keeps the shift
	// defined.
	int32 Bits = 0;
	while (Bits < 32 && (MaxValue >> Bits) != 0)
	{
		++Bits;
	}
	return Bits;
}

// Twelve bytes per corner and one for IsValid, the 6 * 4 + 1 bytes EncodeSample counts for the
// box.
void WriteBox(FGeometryCacheSampleWriter& Writer, const FBox3f& Box)
{
	Writer.Write(Box.Min);
	Writer.Write(Box.Max);
	Writer.Write(static_cast<uint8>(Box.IsValid ? 1 : 0));
}

FBox3f ReadBox(FGeometryCacheSampleReader& Reader)
{
	FBox3f Box(ForceInit);
	Box.Min = Reader.Read<FVector3f>();
	Box.Max = Reader.Read<FVector3f>();
	Box.IsValid = Reader.Read<uint8>() != 0;
	return Box;
}

// Values are quantised a chunk at a time into a small buffer on the stack and packed from there,
// so that the arithmetic runs over plain arrays and nothing is allocated per sample.
constexpr int32 ChunkVertices = 256;

// Per-axis extremes of the positions, and whether they are all finite numbers.
struct FPositionRange
{
	FVector3f Min = FVector3f(0.0f, 0.0f, 0.0f);
	FVector3f Max = FVector3f(0.0f, 0.0f, 0.0f);
	bool bFinite = true;
};

FPositionRange FindPositionRange(const TArray<FVector3f>& Positions)
{
	FPositionRange Range;
	// With no positions the range stays at zero and finite, so an empty sample plans zero bits on
	// every axis.
	if (Positions.Num() == 0)
	{
		return Range;
	}
	float MinX = Positions[0].X, MinY = Positions[0].Y, MinZ = Positions[0].Z;
	float MaxX = MinX, MaxY = MinY, MaxZ = MinZ;
	// Zero times a finite number is zero; times an infinity or a NaN it is a NaN, which then stays.
	float Poison = 0.0f;
	for (const FVector3f& Position : Positions)
	{
		MinX = Position.X < MinX ? Position.X : MinX;
		MinY = Position.Y < MinY ? Position.Y : MinY;
		MinZ = Position.Z < MinZ ? Position.Z : MinZ;
		MaxX = Position.X > MaxX ? Position.X : MaxX;
		MaxY = Position.Y > MaxY ? Position.Y : MaxY;
		MaxZ = Position.Z > MaxZ ? Position.Z : MaxZ;
		Poison += (Position.X + Position.Y + Position.Z) * 0.0f;
	}
	Range.Min = FVector3f(MinX, MinY, MinZ);
	Range.Max = FVector3f(MaxX, MaxY, MaxZ);
	Range.bFinite = Poison == 0.0f;
	return Range;
}

// The whole steps of the precision from Origin to Value, rounded to the nearest (halves upwards).
// Value is not below Origin, so truncation rounds down. Multiplying by the inverse instead of
// dividing can move a value within a few billionths of a step of a half step to the other side:
// still within half the precision once decoded to floats.
FORCEINLINE uint32 PositionStep(float Value, double Origin, double InversePrecision)
{
	// With Origin -1 and precision 0.01 (inverse 100), 0.254 gives 125.4 + 0.5 = 125.9, truncated
	// to step 125, which decodes to -1 + 1.25 = 0.25.
	return uint32(int64((double(Value) - Origin) * InversePrecision + 0.5));
}

// Positions as whole steps of the precision from the smallest corner of the sample.
struct FPositionEncoding
{
	FVector3f Origin = FVector3f(0.0f, 0.0f, 0.0f);
	int32 Bits[3] = {0, 0, 0};

	// The bits of all vertices packed back to back, rounded up to whole bytes: 100 vertices at 8 +
	// 8 + 10 bits are 2600 bits, 325 bytes.
	int64 PackedBytes(int32 NumVertices) const { return (int64(NumVertices) * (Bits[0] + Bits[1] + Bits[2]) + 7) / 8; }
};

FPositionEncoding PlanPositions(const TArray<FVector3f>& Positions, float Precision)
{
	const FPositionRange Range = FindPositionRange(Positions);
	// A NaN or infinity has no defined conversion to a whole step, so such a sample stops the
	// encoder here.
	checkf(Range.bFinite, TEXT("A geometry cache sample has a position that is not a finite number"));
	FPositionEncoding Encoding;
	// The smallest corner as origin makes every step zero or more, so each fits an unsigned field.
	Encoding.Origin = Range.Min;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		// Rounding keeps the order of the values, so the largest value takes the largest step.
		const double MaxStep = std::floor((double(Range.Max[Axis]) - double(Range.Min[Axis])) / Precision + 0.5);
		checkf(MaxStep <= double(std::numeric_limits<uint32>::max()),
			TEXT("A geometry cache sample spans more than 2^32 steps of the vertex precision %g"), Precision);
		// A span of 2.5 at precision 0.01 is floor(250 + 0.5) = 250 steps, so that axis takes 8
		// bits.
		Encoding.Bits[Axis] = BitsFor(static_cast<uint32>(MaxStep));
	}
	return Encoding;
}

void EncodePositions(FGeometryCacheSampleWriter& Writer, const TArray<FVector3f>& Positions, float Precision,
	const FPositionEncoding& Encoding)
{
	// Written in the order DecodePositions reads them: precision, origin, then one bit-count byte
	// per axis, 4 + 12 + 3 = 19 bytes.
	Writer.Write(Precision);
	Writer.Write(Encoding.Origin);
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		Writer.Write(static_cast<uint8>(Encoding.Bits[Axis]));
	}
	const double Origin[3] = {Encoding.Origin.X, Encoding.Origin.Y, Encoding.Origin.Z};
	// The inverse is computed once so that each component costs a multiplication instead of a
	// division.
	const double InversePrecision = 1.0 / double(Precision);
	const int32 BitsX = Encoding.Bits[0];
	const int32 BitsY = Encoding.Bits[1];
	const int32 BitsZ = Encoding.Bits[2];
	// One chunk of steps, three per vertex: 256 * 3 * 4 = 3072 bytes on the stack.
	uint32 Steps[ChunkVertices * 3];
	for (int32 First = 0; First < Positions.Num(); First += ChunkVertices)
	{
		const int32 Count = FMath::Min(ChunkVertices, Positions.Num() - First);
		const FVector3f* Chunk = Positions.GetData() + First;
		for (int32 Vertex = 0; Vertex < Count; ++Vertex)
		{
			Steps[3 * Vertex] = PositionStep(Chunk[Vertex].X, Origin[0], InversePrecision);
			Steps[3 * Vertex + 1] = PositionStep(Chunk[Vertex].Y, Origin[1], InversePrecision);
			Steps[3 * Vertex + 2] = PositionStep(Chunk[Vertex].Z, Origin[2], InversePrecision);
		}
		// Bits go out interleaved X, Y, Z per vertex, the order DecodePositions reads them back
		// in.
		for (int32 Vertex = 0; Vertex < Count; ++Vertex)
		{
			Writer.WriteBits(Steps[3 * Vertex], BitsX);
			Writer.WriteBits(Steps[3 * Vertex + 1], BitsY);
			Writer.WriteBits(Steps[3 * Vertex + 2], BitsZ);
		}
	}
	// Pads the last byte so the next stream starts on a byte boundary, matching the FlushBits the
	// decoder calls at the same point.
	Writer.FlushBits();
}

bool DecodePositions(FGeometryCacheSampleReader& Reader, int32 NumVertices, TArray<FVector3f>& OutPositions)
{
	const float Precision = Reader.Read<float>();
	const FVector3f Origin = Reader.Read<FVector3f>();
	int32 Bits[3];
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		Bits[Axis] = Reader.Read<uint8>();
	}
	// Bit counts come from the bytes, so any above 32 is refused, and Fits confirms that every
	// packed bit is present before the output is sized from NumVertices.
	if (!Reader.IsValid() || Bits[0] > 32 || Bits[1] > 32 || Bits[2] > 32 ||
		!Reader.Fits((uint64(NumVertices) * (Bits[0] + Bits[1] + Bits[2]) + 7) / 8))
	{
		return false;
	}
	OutPositions.SetNumUninitialized(NumVertices);
	FVector3f* Out = OutPositions.GetData();
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const uint32 Step = Reader.ReadBits(Bits[Axis]);
			// Origin plus step times precision is worked out in double and only then rounded to
			// float.
			Out[Vertex][Axis] = static_cast<float>(double(Origin[Axis]) + double(Step) * Precision);
		}
	}
	Reader.FlushBits();
	return Reader.IsValid();
}

// Per-component extremes of the texture coordinates.
void FindUVRange(const TArray<FVector2f>& UVs, FVector2f& OutMin, FVector2f& OutMax)
{
	// Zero extremes for an empty array give a zero range, so nothing is divided by it.
	OutMin = OutMax = FVector2f(0.0f, 0.0f);
	if (UVs.Num() == 0)
	{
		return;
	}
	float MinX = UVs[0].X, MinY = UVs[0].Y;
	float MaxX = MinX, MaxY = MinY;
	float Poison = 0.0f;
	for (const FVector2f& UV : UVs)
	{
		MinX = UV.X < MinX ? UV.X : MinX;
		MinY = UV.Y < MinY ? UV.Y : MinY;
		MaxX = UV.X > MaxX ? UV.X : MaxX;
		MaxY = UV.Y > MaxY ? UV.Y : MaxY;
		Poison += (UV.X + UV.Y) * 0.0f;
	}
	// A NaN or infinity has no defined conversion to a whole step, so the encoder stops here as it
	// does for positions.
	checkf(Poison == 0.0f, TEXT("A geometry cache sample has a texture coordinate that is not a finite number"));
	OutMin = FVector2f(MinX, MinY);
	OutMax = FVector2f(MaxX, MaxY);
}

int64 PackedUVBytes(int32 NumVertices, int32 Bits)
{
	return (int64(NumVertices) * 2 * Bits + 7) / 8;
}

// Texture coordinates as fractions of the sample's range in each component, with the given bits.
void EncodeUVs(FGeometryCacheSampleWriter& Writer, const TArray<FVector2f>& UVs, int32 Bits)
{
	FVector2f Min;
	FVector2f Max;
	FindUVRange(UVs, Min, Max);
	// The largest step the bits hold: 12 bits give 4095, so a component is stored as its fraction
	// of the range times 4095.
	const double Levels = double((1u << Bits) - 1u);
	Writer.Write(static_cast<uint8>(Bits));
	Writer.Write(Min);
	Writer.Write(Max);
	const double Low[2] = {Min.X, Min.Y};
	const double Range[2] = {double(Max.X) - Low[0], double(Max.Y) - Low[1]};
	uint32 Steps[ChunkVertices * 2];
	for (int32 First = 0; First < UVs.Num(); First += ChunkVertices)
	{
		const int32 Count = FMath::Min(ChunkVertices, UVs.Num() - First);
		const float* Values = &UVs[First].X;
		for (int32 Axis = 0; Axis < 2; ++Axis)
		{
			// A component that is the same in every UV has no range to divide by; all its steps
			// are 0 and decode back to Min.
			if (Range[Axis] > 0.0)
			{
				for (int32 Vertex = 0; Vertex < Count; ++Vertex)
				{
					// The fraction is not below zero, so truncation rounds down.
					const double Fraction = (double(Values[2 * Vertex + Axis]) - Low[Axis]) / Range[Axis];
					// Range 0 to 1 at 12 bits: 0.5 gives 0.5 * 4095 + 0.5 = 2048, which decodes to
					// 2048 / 4095, about 0.50012.
					Steps[2 * Vertex + Axis] = uint32(int64(Fraction * Levels + 0.5));
				}
			}
			else
			{
				for (int32 Vertex = 0; Vertex < Count; ++Vertex)
				{
					Steps[2 * Vertex + Axis] = 0;
				}
			}
		}
		// Steps already lie U, V per vertex, the order DecodeUVs reads them, so they are written
		// straight through.
		for (int32 Index = 0; Index < 2 * Count; ++Index)
		{
			Writer.WriteBits(Steps[Index], Bits);
		}
	}
	Writer.FlushBits();
}

bool DecodeUVs(FGeometryCacheSampleReader& Reader, int32 NumVertices, TArray<FVector2f>& OutUVs)
{
	const int32 Bits = Reader.Read<uint8>();
	const FVector2f Min = Reader.Read<FVector2f>();
	const FVector2f Max = Reader.Read<FVector2f>();
	// Zero bits would make Levels zero and the division undefined, and 32 would shift 1u out of
	// range, so only 1 to 31 are taken, the range InitializeEncoder allows.
	if (!Reader.IsValid() || Bits < 1 || Bits > 31 || !Reader.Fits((uint64(NumVertices) * Bits * 2 + 7) / 8))
	{
		return false;
	}
	const double Levels = double((1u << Bits) - 1u);
	OutUVs.SetNumUninitialized(NumVertices);
	FVector2f* Out = OutUVs.GetData();
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		for (int32 Axis = 0; Axis < 2; ++Axis)
		{
			const double Range = double(Max[Axis]) - double(Min[Axis]);
			Out[Vertex][Axis] = static_cast<float>(double(Min[Axis]) + Range * double(Reader.ReadBits(Bits)) / Levels);
		}
	}
	Reader.FlushBits();
	return Reader.IsValid();
}

// Indices and batches are checked only when the sample stores them.
void CheckSample(const FGeometryCacheMeshData& MeshData, bool bKeyTopology)
{
	const int32 NumVertices = MeshData.Positions.Num();
	const FGeometryCacheVertexInfo& Info = MeshData.VertexInfo;
	// Each stream the vertex info claims must hold one value per position, since the encoder
	// writes the whole array and the size estimate counts NumVertices values for it.
	checkf(!Info.bHasTangentX || MeshData.TangentsX.Num() == NumVertices,
		TEXT("A geometry cache sample has %d tangents X for %d vertices"), MeshData.TangentsX.Num(), NumVertices);
	checkf(!Info.bHasTangentZ || MeshData.TangentsZ.Num() == NumVertices,
		TEXT("A geometry cache sample has %d tangents Z for %d vertices"), MeshData.TangentsZ.Num(), NumVertices);
	checkf(!Info.bHasUV0 || MeshData.TextureCoordinates.Num() == NumVertices,
		TEXT("A geometry cache sample has %d texture coordinates for %d vertices"), MeshData.TextureCoordinates.Num(),
		NumVertices);
	checkf(!Info.bHasColor0 || MeshData.Colors.Num() == NumVertices,
		TEXT("A geometry cache sample has %d colours for %d vertices"), MeshData.Colors.Num(), NumVertices);
	checkf(MeshData.Indices.Num() % 3 == 0, TEXT("A geometry cache sample has %d indices, not whole triangles"),
		MeshData.Indices.Num());
	if (!bKeyTopology)
	{
		return;
	}
	uint32 LargestIndex = 0;
	for (const uint32 Index : MeshData.Indices)
	{
		LargestIndex = Index > LargestIndex ? Index : LargestIndex;
	}
	// With no indices LargestIndex stays 0 and proves nothing, hence the exception for Num() == 0;
	// otherwise every index must name an existing vertex.
	checkf(MeshData.Indices.Num() == 0 || LargestIndex < uint32(NumVertices),
		TEXT("A geometry cache sample indexes vertex %u of %d"), LargestIndex, NumVertices);
	for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
	{
		// Summed in 64 bits so that a huge StartIndex or NumTriangles cannot wrap around and pass.
		checkf(uint64(Batch.StartIndex) + uint64(Batch.NumTriangles) * 3 <= uint64(MeshData.Indices.Num()),
			TEXT("A geometry cache batch (start %u, %u triangles) reaches past the sample's %d indices"),
			Batch.StartIndex, Batch.NumTriangles, MeshData.Indices.Num());
	}
}
}

void UGeometryCacheCodecV1::InitializeEncoder(float InVertexQuantizationPrecision, int32 InUVQuantizationBitRange)
{
	// The precision divides each span into steps, so zero, negative, NaN and infinite values are
	// refused; the UV bits match the range DecodeUVs accepts.
	checkf(InVertexQuantizationPrecision > 0.0f && std::isfinite(InVertexQuantizationPrecision),
		TEXT("The vertex precision of %s must be a positive number, not %g"), *GetName(),
		InVertexQuantizationPrecision);
	checkf(InUVQuantizationBitRange >= 1 && InUVQuantizationBitRange <= 31,
		TEXT("The texture coordinate bits of %s must be 1 to 31, not %d"), *GetName(), InUVQuantizationBitRange);
	VertexQuantizationPrecision = InVertexQuantizationPrecision;
	UVQuantizationBitRange = InUVQuantizationBitRange;
}

void UGeometryCacheCodecV1::EncodeSample(
	const FGeometryCacheMeshData& MeshData, TArray<uint8>& OutBytes, bool bKeyTopology) const
{
	// Encoding needs the precision InitializeEncoder sets; a precision that is not positive stops
	// it here.
	checkf(VertexQuantizationPrecision > 0.0f, TEXT("%s encodes before InitializeEncoder"), *GetName());
	CheckSample(MeshData, bKeyTopology);
	const FGeometryCacheVertexInfo& Info = MeshData.VertexInfo;
	const uint8 Flags = (Info.bHasTangentX ? HasTangentX : 0) | (Info.bHasTangentZ ? HasTangentZ : 0) |
		(Info.bHasUV0 ? HasUV0 : 0) | (Info.bHasColor0 ? HasColor0 : 0) | (bKeyTopology ? 0 : SharesKeyTopology);
	// A non-key sample keeps HasUV0 in its flags but writes no UVs; the decoder copies them from
	// the key.
	const bool bWritesUVs = Info.bHasUV0 && bKeyTopology;

	const int32 NumVertices = MeshData.Positions.Num();
	const FPositionEncoding Positions = PlanPositions(MeshData.Positions, VertexQuantizationPrecision);
	// Adds up the bytes in write order: header 17, box 25, position header 19 and packed bits,
	// optional UV header 17 and packed bits, 4 per tangent X, tangent Z and colour, and in a key
	// sample 4 per index and 12 per batch. A key sample of 100 vertices at 26 bits with no other
	// streams and no indices is 17 + 25 + 19 + 325 = 386 bytes.
	const int64 Size = HeaderBytes + 6 * 4 + 1 + (4 + 3 * 4 + 3) + Positions.PackedBytes(NumVertices) +
		(bWritesUVs ? 1 + 4 * 4 + PackedUVBytes(NumVertices, UVQuantizationBitRange) : 0) +
		(Info.bHasTangentX ? int64(NumVertices) * 4 : 0) + (Info.bHasTangentZ ? int64(NumVertices) * 4 : 0) +
		(Info.bHasColor0 ? int64(NumVertices) * 4 : 0) +
		(bKeyTopology ? int64(MeshData.Indices.Num()) * 4 + int64(MeshData.BatchesInfo.Num()) * 3 * 4 : 0);

	FGeometryCacheSampleWriter Writer(OutBytes, Size);
	Writer.Write(SampleTag);
	Writer.Write(static_cast<uint32>(NumVertices));
	Writer.Write(static_cast<uint32>(MeshData.Indices.Num()));
	Writer.Write(static_cast<uint32>(MeshData.BatchesInfo.Num()));
	Writer.Write(Flags);
	WriteBox(Writer, MeshData.BoundingBox);
	EncodePositions(Writer, MeshData.Positions, VertexQuantizationPrecision, Positions);
	if (bWritesUVs)
	{
		EncodeUVs(Writer, MeshData.TextureCoordinates, UVQuantizationBitRange);
	}
	if (Info.bHasTangentX)
	{
		Writer.WriteArray(MeshData.TangentsX);
	}
	if (Info.bHasTangentZ)
	{
		Writer.WriteArray(MeshData.TangentsZ);
	}
	if (Info.bHasColor0)
	{
		// Colours go out channel by channel as R, G, B, A, whatever FColor's layout in memory, and
		// DecodeSample reads them back in that order.
		for (const FColor& Color : MeshData.Colors)
		{
			Writer.Write(Color.R);
			Writer.Write(Color.G);
			Writer.Write(Color.B);
			Writer.Write(Color.A);
		}
	}
	if (bKeyTopology)
	{
		Writer.WriteArray(MeshData.Indices);
		for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
		{
			Writer.Write(Batch.StartIndex);
			Writer.Write(Batch.NumTriangles);
			Writer.Write(Batch.MaterialIndex);
		}
	}
	Writer.Finish();
}

bool UGeometryCacheCodecV1::IsKeySample(TArrayView<const uint8> Bytes) const
{
	// Reads only the header: true when the tag matches, the header was all there and the
	// shared-topology flag is clear; the three counts are read only to reach the flag byte.
	FGeometryCacheSampleReader Reader(Bytes);
	const bool bTagged = Reader.Read<uint32>() == SampleTag;
	Reader.Read<uint32>();
	Reader.Read<uint32>();
	Reader.Read<uint32>();
	const uint8 Flags = Reader.Read<uint8>();
	return bTagged && Reader.IsValid() && (Flags & SharesKeyTopology) == 0;
}

bool UGeometryCacheCodecV1::DecodeSample(
	TArrayView<const uint8> Bytes, FGeometryCacheMeshData& OutMeshData, const FGeometryCacheMeshData* KeyMeshData) const
{
	// OutMeshData is emptied before the key's UVs, indices and batches are copied, so decoding
	// into the key itself would copy from arrays already emptied.
	checkf(KeyMeshData != &OutMeshData, TEXT("%s decodes a sample over its own key sample"), *GetName());
	FGeometryCacheSampleReader Reader(Bytes);
	if (Reader.Read<uint32>() != SampleTag)
	{
		return false;
	}
	const uint32 NumVertices = Reader.Read<uint32>();
	const uint32 NumIndices = Reader.Read<uint32>();
	const uint32 NumBatches = Reader.Read<uint32>();
	const uint8 Flags = Reader.Read<uint8>();
	// Counts are later cast to int32 for the array calls, so any above int32's maximum is refused
	// rather than turned negative.
	constexpr uint32 MaxCount = uint32(std::numeric_limits<int32>::max());
	if (!Reader.IsValid() || NumVertices > MaxCount || NumIndices > MaxCount || NumBatches > MaxCount)
	{
		return false;
	}
	const bool bKeyTopology = (Flags & SharesKeyTopology) == 0;
	// A non-key sample needs a key with the same index and batch counts and, when it has UVs, a
	// key whose UVs number the sample's vertices, since those are copied unchanged.
	if (!bKeyTopology &&
		(!KeyMeshData || KeyMeshData->Indices.Num() != int32(NumIndices) ||
			KeyMeshData->BatchesInfo.Num() != int32(NumBatches) ||
			((Flags & HasUV0) != 0 &&
				(!KeyMeshData->VertexInfo.bHasUV0 || KeyMeshData->TextureCoordinates.Num() != int32(NumVertices)))))
	{
		// Without its key sample, or with one of another topology, the sample is not whole.
		return false;
	}

	// Output is filled only after the header checks; a later failure returns false with part of
	// the sample already in it.
	OutMeshData.Empty();
	OutMeshData.VertexInfo.bHasTangentX = (Flags & HasTangentX) != 0;
	OutMeshData.VertexInfo.bHasTangentZ = (Flags & HasTangentZ) != 0;
	OutMeshData.VertexInfo.bHasUV0 = (Flags & HasUV0) != 0;
	OutMeshData.VertexInfo.bHasColor0 = (Flags & HasColor0) != 0;
	OutMeshData.BoundingBox = ReadBox(Reader);
	if (!DecodePositions(Reader, int32(NumVertices), OutMeshData.Positions))
	{
		return false;
	}
	if (OutMeshData.VertexInfo.bHasUV0)
	{
		if (!bKeyTopology)
		{
			OutMeshData.TextureCoordinates = KeyMeshData->TextureCoordinates;
		}
		else if (!DecodeUVs(Reader, int32(NumVertices), OutMeshData.TextureCoordinates))
		{
			return false;
		}
	}
	if (OutMeshData.VertexInfo.bHasTangentX && !Reader.ReadArray(int32(NumVertices), OutMeshData.TangentsX))
	{
		return false;
	}
	if (OutMeshData.VertexInfo.bHasTangentZ && !Reader.ReadArray(int32(NumVertices), OutMeshData.TangentsZ))
	{
		return false;
	}
	if (OutMeshData.VertexInfo.bHasColor0)
	{
		// One Fits check covers every colour, so the reads in the loop below stay within the
		// bytes.
		if (!Reader.Fits(uint64(NumVertices) * 4))
		{
			return false;
		}
		for (uint32 Vertex = 0; Vertex < NumVertices; ++Vertex)
		{
			FColor Color;
			Color.R = Reader.Read<uint8>();
			Color.G = Reader.Read<uint8>();
			Color.B = Reader.Read<uint8>();
			Color.A = Reader.Read<uint8>();
			OutMeshData.Colors.Add(Color);
		}
	}
	if (!bKeyTopology)
	{
		OutMeshData.Indices = KeyMeshData->Indices;
		OutMeshData.BatchesInfo = KeyMeshData->BatchesInfo;
		// IsAtEnd refuses a sample with bytes left over after its last stream.
		return Reader.IsValid() && Reader.IsAtEnd();
	}
	// Each batch is three 32-bit values, 12 bytes, and the whole batch list is checked to fit
	// before the loop reads it.
	if (!Reader.ReadArray(int32(NumIndices), OutMeshData.Indices) || !Reader.Fits(uint64(NumBatches) * 12))
	{
		return false;
	}
	for (uint32 Batch = 0; Batch < NumBatches; ++Batch)
	{
		FGeometryCacheMeshBatchInfo& Info = OutMeshData.BatchesInfo.AddDefaulted_GetRef();
		Info.StartIndex = Reader.Read<uint32>();
		Info.NumTriangles = Reader.Read<uint32>();
		Info.MaterialIndex = Reader.Read<uint32>();
	}
	return Reader.IsValid() && Reader.IsAtEnd();
}
