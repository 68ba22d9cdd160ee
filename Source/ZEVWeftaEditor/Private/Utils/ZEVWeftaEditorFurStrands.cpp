// Copyright ZEV. All Rights Reserved.

// How each placed strand is built: a straight run of points up Z, curled, turned to the surface and
// its growth direction, bent by the maps and towards a direction, then written into the hair
// description at its root.

#include "HairDescription.h"
#include "Utils/ZEVWeftaEditorFur.h"

#include <cmath>
#include <cstdlib>

namespace UE::ZEVWeftaEditor::Fur
{
namespace
{
struct FTurn
{
	FVector3d Axis = FVector3d::ZeroVector;
	double Angle = 0.0;
};

FVector3d ToDouble(const FVector3f& Vector)
{
	return FVector3d(Vector.X, Vector.Y, Vector.Z);
}

FVector3f WithoutW(const FVector4f& Vector)
{
	return FVector3f(Vector.X, Vector.Y, Vector.Z);
}

double ClampedDot(const FVector3d& A, const FVector3d& B)
{
	return FMath::Clamp(A | B, -1.0, 1.0);
}

/** The turn about the normalised cross product; a zero axis leaves the points as they are. */
FTurn TurnBetween(const FVector3d& FromDirection, const FVector3d& ToDirection)
{
	return FTurn{(FromDirection ^ ToDirection).GetSafeNormal(), std::acos(ClampedDot(FromDirection, ToDirection))};
}

/**
 * The turn that takes one unit direction onto another. Opposite directions have no cross product
 * to turn about: any axis perpendicular to them gives the half turn.
 */
FTurn TurnOnto(const FVector3d& FromDirection, const FVector3d& ToDirection)
{
	FTurn Turn = TurnBetween(FromDirection, ToDirection);
	const bool bBothDirections = !FromDirection.IsZero() && !ToDirection.IsZero();
	if (Turn.Axis.IsZero() && bBothDirections && (FromDirection | ToDirection) < 0.0)
	{
		const FVector3d Helper =
			FMath::Abs(FromDirection.X) < 0.9 ? FVector3d(1.0, 0.0, 0.0) : FVector3d(0.0, 1.0, 0.0);
		Turn.Axis = (FromDirection ^ Helper).GetSafeNormal();
	}
	return Turn;
}

/**
 * Two lanes of doubles. Each lane does the very operations a lone double would, in the same order,
 * so two points turn at once to the same bits as one after the other.
 */
#if defined(__GNUC__) || defined(__clang__)
using FDouble2 = double __attribute__((vector_size(16)));
#else
// Elsewhere two plain doubles: the same bits, one lane after the other.
struct FDouble2
{
	double Lanes[2];

	double operator[](int32 Lane) const { return Lanes[Lane]; }
	friend FDouble2 operator+(const FDouble2& A, const FDouble2& B) { return {A[0] + B[0], A[1] + B[1]}; }
	friend FDouble2 operator-(const FDouble2& A, const FDouble2& B) { return {A[0] - B[0], A[1] - B[1]}; }
	friend FDouble2 operator*(const FDouble2& A, const FDouble2& B) { return {A[0] * B[0], A[1] * B[1]}; }
	friend FDouble2 operator*(const FDouble2& A, double B) { return {A[0] * B, A[1] * B}; }
	friend FDouble2 operator*(double A, const FDouble2& B) { return {A * B[0], A * B[1]}; }
};
#endif

/** Points + 2W (Q x Points) + 2 Q x (Q x Points) for two points, stored back in single precision. */
FORCEINLINE void RotatePair(
	FVector3f& A, FVector3f& B, const FDouble2 QX, const FDouble2 QY, const FDouble2 QZ, const FDouble2 W)
{
	const FDouble2 PX = {A.X, B.X};
	const FDouble2 PY = {A.Y, B.Y};
	const FDouble2 PZ = {A.Z, B.Z};
	const FDouble2 CX = QY * PZ - QZ * PY;
	const FDouble2 CY = QZ * PX - QX * PZ;
	const FDouble2 CZ = QX * PY - QY * PX;
	const FDouble2 TwoW = 2.0 * W;
	const FDouble2 RX = PX + CX * TwoW + (QY * CZ - QZ * CY) * 2.0;
	const FDouble2 RY = PY + CY * TwoW + (QZ * CX - QX * CZ) * 2.0;
	const FDouble2 RZ = PZ + CZ * TwoW + (QX * CY - QY * CX) * 2.0;
	A = FVector3f((float)RX[0], (float)RY[0], (float)RZ[0]);
	B = FVector3f((float)RX[1], (float)RY[1], (float)RZ[1]);
}

/** RotatePair for one point: the other lane turns a copy that is thrown away. */
FORCEINLINE void Rotate(FVector3f& Point, const FDouble2 QX, const FDouble2 QY, const FDouble2 QZ, const FDouble2 W)
{
	FVector3f Unused = Point;
	RotatePair(Point, Unused, QX, QY, QZ, W);
}

/** Turns about the zero axis, or by no angle, leave the points exactly as they are. */
bool TurnsNothing(const FTurn& Turn)
{
	return Turn.Axis.IsZero() || Turn.Angle == 0.0;
}

/** The points of one strand being shaped, one after the other. */
struct FStrandPoints
{
	FVector3f* Data = nullptr;
	int32 Num = 0;

	explicit FStrandPoints(TArray<FVector3f>& Points)
		: Data(Points.GetData())
		, Num(Points.Num())
	{
	}
	FStrandPoints(FVector3f* InData, int32 InNum)
		: Data(InData)
		, Num(InNum)
	{
	}
};

void RotateAll(FStrandPoints Points, const FTurn& Turn)
{
	if (TurnsNothing(Turn))
	{
		return;
	}
	const double HalfAngle = Turn.Angle * 0.5;
	const double Sin = std::sin(HalfAngle);
	const FDouble2 QX = {Turn.Axis.X * Sin, Turn.Axis.X * Sin};
	const FDouble2 QY = {Turn.Axis.Y * Sin, Turn.Axis.Y * Sin};
	const FDouble2 QZ = {Turn.Axis.Z * Sin, Turn.Axis.Z * Sin};
	const double Cos = std::cos(HalfAngle);
	const FDouble2 W = {Cos, Cos};
	int32 Index = 0;
	for (; Index + 1 < Points.Num; Index += 2)
	{
		RotatePair(Points.Data[Index], Points.Data[Index + 1], QX, QY, QZ, W);
	}
	if (Index < Points.Num)
	{
		Rotate(Points.Data[Index], QX, QY, QZ, W);
	}
}

/**
 * Turns point i by Turn's angle x (i(i+1)/2) / (N(N-1)/2): the first point stays and the tip turns
 * by the whole angle. Point i's half angle is point i-1's plus i x Step, so the sines and cosines
 * follow from one pair by complex multiplication.
 */
void RotateGraded(FStrandPoints Points, const FTurn& Turn)
{
	const int32 NumPoints = Points.Num;
	if (NumPoints < 2 || TurnsNothing(Turn))
	{
		return;
	}
	const double Step = Turn.Angle / ((double)NumPoints * (NumPoints - 1));
	const double StepCos = std::cos(Step);
	const double StepSin = std::sin(Step);
	double IncrementCos = 1.0;
	double IncrementSin = 0.0;
	double HalfCos = 1.0;
	double HalfSin = 0.0;
	const auto NextHalfAngle = [&]() {
		const double NextIncrementCos = IncrementCos * StepCos - IncrementSin * StepSin;
		IncrementSin = IncrementSin * StepCos + IncrementCos * StepSin;
		IncrementCos = NextIncrementCos;
		const double NextHalfCos = HalfCos * IncrementCos - HalfSin * IncrementSin;
		HalfSin = HalfSin * IncrementCos + HalfCos * IncrementSin;
		HalfCos = NextHalfCos;
	};
	int32 Index = 1;
	for (; Index + 1 < NumPoints; Index += 2)
	{
		NextHalfAngle();
		const double FirstSin = HalfSin;
		const double FirstCos = HalfCos;
		NextHalfAngle();
		const FDouble2 QX = {Turn.Axis.X * FirstSin, Turn.Axis.X * HalfSin};
		const FDouble2 QY = {Turn.Axis.Y * FirstSin, Turn.Axis.Y * HalfSin};
		const FDouble2 QZ = {Turn.Axis.Z * FirstSin, Turn.Axis.Z * HalfSin};
		const FDouble2 W = {FirstCos, HalfCos};
		RotatePair(Points.Data[Index], Points.Data[Index + 1], QX, QY, QZ, W);
	}
	if (Index < NumPoints)
	{
		NextHalfAngle();
		const FDouble2 QX = {Turn.Axis.X * HalfSin, Turn.Axis.X * HalfSin};
		const FDouble2 QY = {Turn.Axis.Y * HalfSin, Turn.Axis.Y * HalfSin};
		const FDouble2 QZ = {Turn.Axis.Z * HalfSin, Turn.Axis.Z * HalfSin};
		const FDouble2 W = {HalfCos, HalfCos};
		Rotate(Points.Data[Index], QX, QY, QZ, W);
	}
}

/** (TangentX . V, TangentY . V, Normal . V), normalised: V from the surface's frame into the fabric's. */
FVector3d FromSurfaceFrame(
	const FVector3f& Normal, const FVector3f& TangentX, const FVector3f& TangentY, const FVector3d& V)
{
	return FVector3d(ToDouble(TangentX) | V, ToDouble(TangentY) | V, ToDouble(Normal) | V).GetSafeNormal();
}

FVector3d MapDirection(const FVector3f& Sample)
{
	return FVector3d(Sample * 2.0f - FVector3f(1.0f));
}

const FVector3f Up(0.0f, 0.0f, 1.0f);

void MakeStraight(FStrandPoints Points, float Length)
{
	const float Step = 1.0f / (float)(Points.Num - 1);
	for (int32 Index = 0; Index < Points.Num; ++Index)
	{
		Points.Data[Index] = FVector3f(0.0f, 0.0f, (float)Index * Step * Length);
	}
}

void Curl(FStrandPoints Points, float CurlRadius, float CurlTurns, float CurlSample, float CurlVariation)
{
	if (Points.Num == 0)
	{
		return;
	}
	const FVector3f First = Points.Data[0];
	const float Radius = (1.0f - DrawUnitRandom() * CurlVariation) * (CurlRadius * CurlSample);
	const float Phase = (float)(std::rand() & 0x7FFF) * (UE_TWO_PI / 32767.0f);
	const float Step = CurlTurns * UE_TWO_PI / (float)Points.Num;
	for (int32 Index = 0; Index < Points.Num; ++Index)
	{
		const float Angle = Phase + (float)Index * Step;
		Points.Data[Index].X = Radius * std::cos(Angle);
		Points.Data[Index].Y = Radius * std::sin(Angle);
	}
	const FVector3f Back = First - Points.Data[0];
	for (int32 Index = 0; Index < Points.Num; ++Index)
	{
		Points.Data[Index] += Back;
	}
}

void TurnToDirection(FStrandPoints Points, const FVector3f& Normal, const FVector3f& TangentX,
	const FVector3f& TangentY, const FVector3f& Map8Sample)
{
	const FVector3d SurfaceNormal = ToDouble(Normal).GetSafeNormal();
	RotateAll(Points, TurnOnto(FVector3d(Up), SurfaceNormal));
	if (Map8Sample == Up)
	{
		return;
	}
	const FVector3d Growth = FromSurfaceFrame(Normal, TangentX, TangentY, MapDirection(Map8Sample));
	RotateAll(Points, TurnOnto(SurfaceNormal, Growth));
}

void BendByMaps(FStrandPoints Points, const FVector3f& Normal, const FVector3f& TangentX, const FVector3f& TangentY,
	float Param1, const FVector3f& Map7Sample, const FVector3f& Map8Sample)
{
	if (Map7Sample == Up)
	{
		return;
	}
	const FVector3d Target = FromSurfaceFrame(Normal, TangentX, TangentY, MapDirection(Map7Sample));
	const FVector3d Start = FromSurfaceFrame(Normal, TangentX, TangentY, FVector3d(Map8Sample));
	FTurn Turn = TurnBetween(Start, Target);
	Turn.Angle *= 2.0 * Param1;
	RotateGraded(Points, Turn);
}

/** Direction made unit once: the records of one fabric all bend towards the same direction. */
class FBendTowards
{
public:
	const FVector3d& Of(const FVector3f& Direction)
	{
		if (!bKnown || Direction != Source)
		{
			Source = Direction;
			Unit = FVector3d(Direction).GetSafeNormal();
			bKnown = true;
		}
		return Unit;
	}

private:
	FVector3f Source;
	FVector3d Unit;
	bool bKnown = false;
};

void BendTowardsDirection(FStrandPoints Points, float Param2, float Map5Sample, const FVector3f& Direction,
	const FVector3d& Towards, float Param1, float Param4)
{
	if (Direction == FVector3f::ZeroVector || Points.Num == 0)
	{
		return;
	}
	const FVector3d Extent = FVector3d(Points.Data[Points.Num - 1] - Points.Data[0]).GetSafeNormal();
	const float Cap = FMath::Min(Param1, 1.0f);
	const float Amount = Param2 * Map5Sample;
	const float Drawn = (float)(std::rand() & 0x7FFF);
	const float Factor = Amount * 0.1f * Cap - Drawn * Amount * (Cap * Param4 * (0.1f / 32767.0f));
	FTurn Turn = TurnBetween(Extent, Towards);
	Turn.Angle *= Factor;
	RotateGraded(Points, Turn);
}
} // namespace

void MakeStraightStrand(int32 Count, float Length, TArray<FVector3f>& OutPoints)
{
	OutPoints.SetNumUninitialized(Count + 1);
	MakeStraight(FStrandPoints(OutPoints), Length);
}

void ShapeStrandCurl(
	TArray<FVector3f>& Points, float CurlRadius, float CurlTurns, float CurlSample, float CurlVariation)
{
	Curl(FStrandPoints(Points), CurlRadius, CurlTurns, CurlSample, CurlVariation);
}

void ShapeStrandDirection(TArray<FVector3f>& Points, const FVector4f& Normal, const FVector4f& TangentX,
	const FVector4f& TangentY, const FVector3f& Map8Sample)
{
	TurnToDirection(FStrandPoints(Points), WithoutW(Normal), WithoutW(TangentX), WithoutW(TangentY), Map8Sample);
}

void ShapeStrandOrientation(TArray<FVector3f>& Points, const FVector4f& Normal, const FVector4f& TangentX,
	const FVector4f& TangentY, float Param1, const FVector3f& Map7Sample, const FVector3f& Map8Sample)
{
	BendByMaps(FStrandPoints(Points), WithoutW(Normal), WithoutW(TangentX), WithoutW(TangentY), Param1, Map7Sample,
		Map8Sample);
}

void ShapeStrandBend(
	TArray<FVector3f>& Points, float Param2, float Map5Sample, const FVector3f& Direction, float Param1, float Param4)
{
	FBendTowards Towards;
	BendTowardsDirection(FStrandPoints(Points), Param2, Map5Sample, Direction, Towards.Of(Direction), Param1, Param4);
}

bool BuildHairDescription(
	FHairDescription& HairDescription, const TArray<FurStrandRecord>& Records, const FVector3f& Offset)
{
	int64 TotalPoints = 0;
	for (const FurStrandRecord& Record : Records)
	{
		TotalPoints += FMath::Min(FurPointsPerStrand(Record.Segments), FurVertexLimit + 1);
		if (TotalPoints > FurVertexLimit)
		{
			return false;
		}
	}
	TAttributesSet<FStrandID>& StrandAttributes = HairDescription.StrandAttributes();
	TAttributesSet<FVertexID>& VertexAttributes = HairDescription.VertexAttributes();
	StrandAttributes.RegisterAttribute<int>(HairAttribute::Strand::VertexCount);
	VertexAttributes.RegisterAttribute<FVector3f>(HairAttribute::Vertex::Position);
	VertexAttributes.RegisterAttribute<FVector3f>(HairAttribute::Vertex::Color);
	VertexAttributes.RegisterAttribute<float>(HairAttribute::Vertex::Width);
	if (Records.IsEmpty())
	{
		return true;
	}

	const int32 FirstStrand = StrandAttributes.GetNumElements();
	HairDescription.ReserveNewStrands(Records.Num());
	HairDescription.ReserveNewVertices((int32)TotalPoints);
	StrandAttributes.SetNumElements(FirstStrand + Records.Num());
	int* VertexCounts =
		&StrandAttributes.GetAttributesRef<int>(HairAttribute::Strand::VertexCount)[FStrandID(FirstStrand)];
	const TVertexAttributesRef<FVector3f> Positions =
		VertexAttributes.GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	const TVertexAttributesRef<FVector3f> Colors =
		VertexAttributes.GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color);
	const TVertexAttributesRef<float> Widths = VertexAttributes.GetAttributesRef<float>(HairAttribute::Vertex::Width);

	// Vertices are added a batch of strands at a time and their values then written straight into
	// the attribute arrays, which hold one value per vertex one after the other: the defaults that
	// adding writes are still in the cache when they are overwritten, and the reserved arrays never
	// move. Each strand is shaped in one buffer and written as soon as it is done.
	constexpr int32 StrandsPerBatch = 2048;
	TArray<FVector3f> Buffer;
	FBendTowards Towards;
	for (int32 BatchStart = 0; BatchStart < Records.Num(); BatchStart += StrandsPerBatch)
	{
		const int32 BatchEnd = FMath::Min(BatchStart + StrandsPerBatch, Records.Num());
		int32 BatchPoints = 0;
		for (int32 Strand = BatchStart; Strand < BatchEnd; ++Strand)
		{
			BatchPoints += (int32)FurPointsPerStrand(Records[Strand].Segments);
		}
		const int32 BatchFirstVertex = VertexAttributes.GetNumElements();
		VertexAttributes.SetNumElements(BatchFirstVertex + BatchPoints);
		FVector3f* PositionValues = &Positions[FVertexID(BatchFirstVertex)];
		FVector3f* ColorValues = &Colors[FVertexID(BatchFirstVertex)];
		float* WidthValues = &Widths[FVertexID(BatchFirstVertex)];

		for (int32 Strand = BatchStart; Strand < BatchEnd; ++Strand)
		{
			const FurStrandRecord& Record = Records[Strand];
			const int32 NumPoints = (int32)FurPointsPerStrand(Record.Segments);
			if (Buffer.Num() < NumPoints)
			{
				Buffer.SetNumUninitialized(NumPoints);
			}
			const FStrandPoints Points(Buffer.GetData(), NumPoints);
			MakeStraight(Points, Record.FinalLength);
			Curl(Points, Record.CurlRadius, Record.CurlTurns, Record.CurlSample, Record.CurlVariation);
			TurnToDirection(Points, Record.Normal, Record.TangentX, Record.TangentY, Record.Map8Sample);
			BendByMaps(Points, Record.Normal, Record.TangentX, Record.TangentY, Record.Param1, Record.Map7Sample,
				Record.Map8Sample);
			BendTowardsDirection(Points, Record.Param2, Record.Map5Sample, Record.Direction,
				Towards.Of(Record.Direction), Record.Param1, Record.Param4);

			*VertexCounts++ = NumPoints;
			const FVector3f Root = Record.RootPosition;
			for (int32 Index = 0; Index < NumPoints; ++Index)
			{
				PositionValues[Index] = Points.Data[Index] + Root + Offset;
				ColorValues[Index] = Record.Color;
				WidthValues[Index] = Record.FinalWidth;
			}
			PositionValues += NumPoints;
			ColorValues += NumPoints;
			WidthValues += NumPoints;
		}
	}
	return true;
}
} // namespace UE::ZEVWeftaEditor::Fur
