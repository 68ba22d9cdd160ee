#include "GeometryCacheCodecV1.h"

#include "GeometryCacheSampleStream.h"

#include <cmath>
#include <limits>

namespace
{
// "GCV1": tells a sample of this codec from other bytes.
constexpr uint32 SampleTag = 0x31564347u;

enum ESampleFlags : uint8
{
	HasTangentX = 1 << 0,
	HasTangentZ = 1 << 1,
	HasUV0 = 1 << 2,
	HasColor0 = 1 << 3,
};

// The number of bits that hold every value up to MaxValue.
int32 BitsFor(uint32 MaxValue)
{
	int32 Bits = 0;
	while (Bits < 32 && (MaxValue >> Bits) != 0)
	{
		++Bits;
	}
	return Bits;
}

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

// Positions as whole steps of the precision from the smallest corner of the sample.
void EncodePositions(FGeometryCacheSampleWriter& Writer, const TArray<FVector3f>& Positions, float Precision)
{
	FVector3f Origin(0.0f, 0.0f, 0.0f);
	if (Positions.Num() > 0)
	{
		Origin = Positions[0];
		for (const FVector3f& Position : Positions)
		{
			checkf(std::isfinite(Position.X) && std::isfinite(Position.Y) && std::isfinite(Position.Z),
				TEXT("A geometry cache sample has a position that is not a finite number"));
			Origin = FVector3f(
				FMath::Min(Origin.X, Position.X), FMath::Min(Origin.Y, Position.Y), FMath::Min(Origin.Z, Position.Z));
		}
	}
	TArray<uint32> Steps;
	Steps.Reserve(Positions.Num() * 3);
	uint32 MaxSteps[3] = {0, 0, 0};
	for (const FVector3f& Position : Positions)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double Step = std::floor((double(Position[Axis]) - double(Origin[Axis])) / Precision + 0.5);
			checkf(Step <= double(std::numeric_limits<uint32>::max()),
				TEXT("A geometry cache sample spans more than 2^32 steps of the vertex precision %g"), Precision);
			Steps.Add(static_cast<uint32>(Step));
			MaxSteps[Axis] = FMath::Max(MaxSteps[Axis], Steps.Last());
		}
	}
	const int32 Bits[3] = {BitsFor(MaxSteps[0]), BitsFor(MaxSteps[1]), BitsFor(MaxSteps[2])};
	Writer.Write(Precision);
	Writer.Write(Origin);
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		Writer.Write(static_cast<uint8>(Bits[Axis]));
	}
	for (int32 Index = 0; Index < Steps.Num(); ++Index)
	{
		Writer.WriteBits(Steps[Index], Bits[Index % 3]);
	}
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
	if (!Reader.IsValid() || Bits[0] > 32 || Bits[1] > 32 || Bits[2] > 32 ||
		!Reader.Fits((uint64(NumVertices) * (Bits[0] + Bits[1] + Bits[2]) + 7) / 8))
	{
		return false;
	}
	OutPositions.Reset(NumVertices);
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		FVector3f Position;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			Position[Axis] = static_cast<float>(double(Origin[Axis]) + double(Reader.ReadBits(Bits[Axis])) * Precision);
		}
		OutPositions.Add(Position);
	}
	Reader.FlushBits();
	return Reader.IsValid();
}

// Texture coordinates as fractions of the sample's range in each component, with the given bits.
void EncodeUVs(FGeometryCacheSampleWriter& Writer, const TArray<FVector2f>& UVs, int32 Bits)
{
	FVector2f Min(0.0f, 0.0f);
	FVector2f Max(0.0f, 0.0f);
	if (UVs.Num() > 0)
	{
		Min = Max = UVs[0];
		for (const FVector2f& UV : UVs)
		{
			checkf(std::isfinite(UV.X) && std::isfinite(UV.Y),
				TEXT("A geometry cache sample has a texture coordinate that is not a finite number"));
			Min = FVector2f(FMath::Min(Min.X, UV.X), FMath::Min(Min.Y, UV.Y));
			Max = FVector2f(FMath::Max(Max.X, UV.X), FMath::Max(Max.Y, UV.Y));
		}
	}
	const double Levels = double((1u << Bits) - 1u);
	Writer.Write(static_cast<uint8>(Bits));
	Writer.Write(Min);
	Writer.Write(Max);
	for (const FVector2f& UV : UVs)
	{
		for (int32 Axis = 0; Axis < 2; ++Axis)
		{
			const double Range = double(Max[Axis]) - double(Min[Axis]);
			const double Fraction = Range > 0.0 ? (double(UV[Axis]) - double(Min[Axis])) / Range : 0.0;
			Writer.WriteBits(static_cast<uint32>(std::floor(Fraction * Levels + 0.5)), Bits);
		}
	}
	Writer.FlushBits();
}

bool DecodeUVs(FGeometryCacheSampleReader& Reader, int32 NumVertices, TArray<FVector2f>& OutUVs)
{
	const int32 Bits = Reader.Read<uint8>();
	const FVector2f Min = Reader.Read<FVector2f>();
	const FVector2f Max = Reader.Read<FVector2f>();
	if (!Reader.IsValid() || Bits < 1 || Bits > 31 || !Reader.Fits((uint64(NumVertices) * Bits * 2 + 7) / 8))
	{
		return false;
	}
	const double Levels = double((1u << Bits) - 1u);
	OutUVs.Reset(NumVertices);
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		FVector2f UV;
		for (int32 Axis = 0; Axis < 2; ++Axis)
		{
			const double Range = double(Max[Axis]) - double(Min[Axis]);
			UV[Axis] = static_cast<float>(double(Min[Axis]) + Range * double(Reader.ReadBits(Bits)) / Levels);
		}
		OutUVs.Add(UV);
	}
	Reader.FlushBits();
	return Reader.IsValid();
}

void CheckSample(const FGeometryCacheMeshData& MeshData)
{
	const int32 NumVertices = MeshData.Positions.Num();
	const FGeometryCacheVertexInfo& Info = MeshData.VertexInfo;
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
	for (const uint32 Index : MeshData.Indices)
	{
		checkf(
			Index < uint32(NumVertices), TEXT("A geometry cache sample indexes vertex %u of %d"), Index, NumVertices);
	}
	for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
	{
		checkf(uint64(Batch.StartIndex) + uint64(Batch.NumTriangles) * 3 <= uint64(MeshData.Indices.Num()),
			TEXT("A geometry cache batch (start %u, %u triangles) reaches past the sample's %d indices"),
			Batch.StartIndex, Batch.NumTriangles, MeshData.Indices.Num());
	}
}
}

void UGeometryCacheCodecV1::InitializeEncoder(float InVertexQuantizationPrecision, int32 InUVQuantizationBitRange)
{
	checkf(InVertexQuantizationPrecision > 0.0f && std::isfinite(InVertexQuantizationPrecision),
		TEXT("The vertex precision of %s must be a positive number, not %g"), *GetName(),
		InVertexQuantizationPrecision);
	checkf(InUVQuantizationBitRange >= 1 && InUVQuantizationBitRange <= 31,
		TEXT("The texture coordinate bits of %s must be 1 to 31, not %d"), *GetName(), InUVQuantizationBitRange);
	VertexQuantizationPrecision = InVertexQuantizationPrecision;
	UVQuantizationBitRange = InUVQuantizationBitRange;
}

void UGeometryCacheCodecV1::EncodeSample(const FGeometryCacheMeshData& MeshData, TArray<uint8>& OutBytes) const
{
	checkf(VertexQuantizationPrecision > 0.0f, TEXT("%s encodes before InitializeEncoder"), *GetName());
	CheckSample(MeshData);
	const FGeometryCacheVertexInfo& Info = MeshData.VertexInfo;
	const uint8 Flags = (Info.bHasTangentX ? HasTangentX : 0) | (Info.bHasTangentZ ? HasTangentZ : 0) |
		(Info.bHasUV0 ? HasUV0 : 0) | (Info.bHasColor0 ? HasColor0 : 0);

	FGeometryCacheSampleWriter Writer(OutBytes);
	Writer.Write(SampleTag);
	Writer.Write(static_cast<uint32>(MeshData.Positions.Num()));
	Writer.Write(static_cast<uint32>(MeshData.Indices.Num()));
	Writer.Write(static_cast<uint32>(MeshData.BatchesInfo.Num()));
	Writer.Write(Flags);
	WriteBox(Writer, MeshData.BoundingBox);
	EncodePositions(Writer, MeshData.Positions, VertexQuantizationPrecision);
	if (Info.bHasUV0)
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
		for (const FColor& Color : MeshData.Colors)
		{
			Writer.Write(Color.R);
			Writer.Write(Color.G);
			Writer.Write(Color.B);
			Writer.Write(Color.A);
		}
	}
	Writer.WriteArray(MeshData.Indices);
	for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
	{
		Writer.Write(Batch.StartIndex);
		Writer.Write(Batch.NumTriangles);
		Writer.Write(Batch.MaterialIndex);
	}
}

bool UGeometryCacheCodecV1::DecodeSample(TArrayView<const uint8> Bytes, FGeometryCacheMeshData& OutMeshData) const
{
	FGeometryCacheSampleReader Reader(Bytes);
	if (Reader.Read<uint32>() != SampleTag)
	{
		return false;
	}
	const uint32 NumVertices = Reader.Read<uint32>();
	const uint32 NumIndices = Reader.Read<uint32>();
	const uint32 NumBatches = Reader.Read<uint32>();
	const uint8 Flags = Reader.Read<uint8>();
	constexpr uint32 MaxCount = uint32(std::numeric_limits<int32>::max());
	if (!Reader.IsValid() || NumVertices > MaxCount || NumIndices > MaxCount || NumBatches > MaxCount)
	{
		return false;
	}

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
	if (OutMeshData.VertexInfo.bHasUV0 && !DecodeUVs(Reader, int32(NumVertices), OutMeshData.TextureCoordinates))
	{
		return false;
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
