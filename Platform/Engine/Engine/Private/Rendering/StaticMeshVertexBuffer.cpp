/*
 * CPU-side static mesh vertex attributes: tangent X and Z per vertex as four-component vectors,
 * plus a flat UV array with NumTexCoords entries per vertex. Values are quantized as they are
 * written, tangents to 8- or 16-bit signed normalised steps and UVs to half precision unless full
 * precision is set. Init must run first, and the precision flags must be set before any writes.
 * TangentY is not stored but rebuilt from Z, X and the sign held in Z.W.
 */
#include "Rendering/StaticMeshVertexBuffer.h"

#include <cmath>

namespace
{
// A component in [-1, 1] as a signed normalised integer of that many steps per unit reads it.
float QuantizeSignedNormal(float Value, float Steps)
{
	// Values outside [-1, 1] are clamped first. For example, 0.5 with 127 steps rounds 63.5 up to
	// 64 and reads back as 64/127, about 0.504.
	return static_cast<float>(std::lround(FMath::Clamp(Value, -1.0f, 1.0f) * Steps)) / Steps;
}

FVector4f QuantizeTangent(const FVector3f& Vector, float W, bool bHighPrecision)
{
	// W passes through unquantized.
	const float Steps = bHighPrecision ? 32767.0f : 127.0f;
	return FVector4f(QuantizeSignedNormal(Vector.X, Steps), QuantizeSignedNormal(Vector.Y, Steps),
		QuantizeSignedNormal(Vector.Z, Steps), W);
}

// The nearest half float (ties to even), clamped to the largest finite half as the engine's
// conversion does.
float RoundToHalf(float Value)
{
	constexpr float MaxHalf = 65504.0f;
	const float Magnitude = std::fabs(Value);
	// Written as a negated less-than so that NaN also lands here. NaN is returned as is, and
	// anything at or above 65504 in magnitude, including infinity, clamps to ±65504.
	if (!(Magnitude < MaxHalf))
	{
		return std::isnan(Value) ? Value : std::copysign(MaxHalf, Value);
	}
	int Exponent = 0;
	// frexp gives Magnitude = m·2^Exponent with m in [0.5, 1), so 2^(Exponent-11) is the
	// half-float spacing at this magnitude. For example, 1.0 has Exponent 1 and a step of 2^-10.
	std::frexp(Magnitude, &Exponent);
	// Eleven significant bits for normal halves; subnormals are steps of 2^-24.
	const float Step = Magnitude >= std::ldexp(1.0f, -14) ? std::ldexp(1.0f, Exponent - 11) : std::ldexp(1.0f, -24);
	// For example, 1 + 2^-11 gives 1024.5 steps and rounds to the even 1024, that is, to 1.0.
	return std::copysign(std::nearbyint(Magnitude / Step) * Step, Value);
}
} // namespace

void FStaticMeshVertexBuffer::Init(uint32 InNumVertices, uint32 InNumTexCoords, bool /*bNeedsCPUAccess*/)
{
	checkf(InNumTexCoords <= MAX_STATIC_TEXCOORDS, TEXT("A static mesh vertex has at most %d UV channels, not %u"),
		MAX_STATIC_TEXCOORDS, InNumTexCoords);
	NumVertices = InNumVertices;
	NumTexCoords = InNumTexCoords;
	// Zero-fills every tangent and UV, discarding earlier contents.
	const FVector4f Zero(0.0f, 0.0f, 0.0f, 0.0f);
	TangentsX.Init(Zero, static_cast<int32>(NumVertices));
	TangentsZ.Init(Zero, static_cast<int32>(NumVertices));
	// Channel c of vertex v sits at v·NumTexCoords + c. For example, with 2 channels, vertex 3's
	// second UV is entry 7.
	UVs.Init(FVector2f::ZeroVector, static_cast<int32>(NumVertices * NumTexCoords));
}

void FStaticMeshVertexBuffer::CheckVertex(uint32 VertexIndex) const
{
	checkf(VertexIndex < NumVertices, TEXT("Vertex %u of a buffer of %u vertices"), VertexIndex, NumVertices);
}

void FStaticMeshVertexBuffer::SetVertexTangents(uint32 VertexIndex, FVector3f X, FVector3f Y, FVector3f Z)
{
	CheckVertex(VertexIndex);
	// The handedness sign is the sign of (X×Y)·Z and is kept in Z's W, while X's W is always 0.
	const float Determinant = FVector3f::DotProduct(FVector3f::CrossProduct(X, Y), Z);
	const float Sign = Determinant < 0.0f ? -1.0f : 1.0f;
	TangentsX[static_cast<int32>(VertexIndex)] = QuantizeTangent(X, 0.0f, bUseHighPrecisionTangentBasis);
	TangentsZ[static_cast<int32>(VertexIndex)] = QuantizeTangent(Z, Sign, bUseHighPrecisionTangentBasis);
}

FVector4f FStaticMeshVertexBuffer::VertexTangentX(uint32 VertexIndex) const
{
	CheckVertex(VertexIndex);
	return TangentsX[static_cast<int32>(VertexIndex)];
}

FVector4f FStaticMeshVertexBuffer::VertexTangentZ(uint32 VertexIndex) const
{
	CheckVertex(VertexIndex);
	return TangentsZ[static_cast<int32>(VertexIndex)];
}

FVector3f FStaticMeshVertexBuffer::VertexTangentY(uint32 VertexIndex) const
{
	const FVector4f X = VertexTangentX(VertexIndex);
	const FVector4f Z = VertexTangentZ(VertexIndex);
	// Y is rebuilt as Z×X scaled by the stored sign, so it comes from the quantized X and Z rather
	// than from the Y that was passed in.
	return FVector3f::CrossProduct(FVector3f(Z.X, Z.Y, Z.Z), FVector3f(X.X, X.Y, X.Z)) * Z.W;
}

void FStaticMeshVertexBuffer::SetVertexUV(uint32 VertexIndex, uint32 UVIndex, const FVector2f& UV)
{
	CheckVertex(VertexIndex);
	checkf(UVIndex < NumTexCoords, TEXT("UV channel %u of %u"), UVIndex, NumTexCoords);
	// Half rounding happens at write time, so turning on full precision later leaves UVs written
	// earlier rounded.
	UVs[static_cast<int32>(VertexIndex * NumTexCoords + UVIndex)] =
		bUseFullPrecisionUVs ? UV : FVector2f(RoundToHalf(UV.X), RoundToHalf(UV.Y));
}

FVector2f FStaticMeshVertexBuffer::GetVertexUV(uint32 VertexIndex, uint32 UVIndex) const
{
	CheckVertex(VertexIndex);
	checkf(UVIndex < NumTexCoords, TEXT("UV channel %u of %u"), UVIndex, NumTexCoords);
	return UVs[static_cast<int32>(VertexIndex * NumTexCoords + UVIndex)];
}
