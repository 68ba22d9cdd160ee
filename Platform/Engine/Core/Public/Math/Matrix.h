/*
 * Stores a 4x4 floating-point matrix in M[row][column] and gives it composition, addition,
 * scaling, point and direction transforms, determinants, inversion, and access to axes, origin and
 * scale. Every transform goes through TransformFVector4, which treats its input as a row vector.
 * Rows 0 to 2 therefore act as the scaled axes that GetScaledAxis, the scale helpers and
 * RemoveScaling read, and row 3 carries the translation used by GetOrigin and SetOrigin.
 * InverseFast and Inverse both end in the private GeneralInverse, which divides by the
 * determinant; Inverse first screens out zero axes and a zero determinant. ToQuat is defined in
 * Quat.h through TQuat's matrix constructor.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Plane.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// A 4x4 matrix for row vectors: a point transforms as P * M, rows 0 to 2
// are the images of the X, Y and Z axes and row 3 is the translation, so
// A * B applies A first, then B.
template <typename T>
struct alignas(16) TMatrix
{
	// Instantiating with an integer type fails to compile, so the division in GeneralInverse and
	// the square roots in the scale helpers work on floating point.
	static_assert(std::is_floating_point_v<T>, "TMatrix takes a floating-point component type");

	using FReal = T;

	// Value-initialised to zero, so a default-constructed matrix is all zeros, not Identity.
	T M[4][4] = {};

	static const TMatrix<T> Identity;

	constexpr TMatrix() = default;
	constexpr explicit TMatrix(EForceInit) {}
	constexpr TMatrix(const TPlane<T>& InX, const TPlane<T>& InY, const TPlane<T>& InZ, const TPlane<T>& InW)
	{
		SetRow(0, InX.X, InX.Y, InX.Z, InX.W);
		SetRow(1, InY.X, InY.Y, InY.Z, InY.W);
		SetRow(2, InZ.X, InZ.Y, InZ.Z, InZ.W);
		SetRow(3, InW.X, InW.Y, InW.Z, InW.W);
	}
	// Three axes and a translation.
	constexpr TMatrix(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InW)
	{
		// Axis rows get 0 in column 3 and the translation row gets 1. The result is an affine
		// matrix whose last column is (0, 0, 0, 1).
		SetRow(0, InX.X, InX.Y, InX.Z, T(0));
		SetRow(1, InY.X, InY.Y, InY.Z, T(0));
		SetRow(2, InZ.X, InZ.Y, InZ.Z, T(0));
		SetRow(3, InW.X, InW.Y, InW.Z, T(1));
	}
	// The constraint keeps this converting constructor away from same-type copies. Each element is
	// cast on its own, so double to float may round.
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) explicit TMatrix(const TMatrix<FArg>& From)
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				M[Row][Col] = (T)From.M[Row][Col];
			}
		}
	}

	void SetIdentity() { *this = Identity; }

	TMatrix operator*(const TMatrix& Other) const
	{
		// Result[Row][Col] is the dot of this row with Other's column. With row vectors, P * (A *
		// B) equals (P * A) * B. For example, a translation by (1, 0, 0) times a uniform scale of
		// 2 sends the origin to (2, 0, 0), while the reverse order sends it to (1, 0, 0).
		TMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] +
					M[Row][2] * Other.M[2][Col] + M[Row][3] * Other.M[3][Col];
			}
		}
		return Result;
	}
	// The product is built into a temporary before assignment, so m *= m reads unmodified entries.
	void operator*=(const TMatrix& Other) { *this = *this * Other; }
	TMatrix operator+(const TMatrix& Other) const
	{
		TMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Row][Col] + Other.M[Row][Col];
			}
		}
		return Result;
	}
	void operator+=(const TMatrix& Other) { *this = *this + Other; }
	// All sixteen entries are scaled, including the translation and M[3][3].
	TMatrix operator*(T Other) const
	{
		TMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Row][Col] * Other;
			}
		}
		return Result;
	}
	void operator*=(T Other) { *this = *this * Other; }

	bool operator==(const TMatrix& Other) const
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				if (M[Row][Col] != Other.M[Row][Col])
				{
					return false;
				}
			}
		}
		return true;
	}
	bool operator!=(const TMatrix& Other) const { return !(*this == Other); }
	bool Equals(const TMatrix& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				// A difference exactly equal to Tolerance still counts as equal.
				if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
				{
					return false;
				}
			}
		}
		return true;
	}

	TVector4<T> TransformFVector4(const TVector4<T>& P) const
	{
		// Component j of the result is the dot of P with column j, so row 3 contributes only
		// through P.W.
		return TVector4<T>(P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + P.W * M[3][0],
			P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + P.W * M[3][1],
			P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + P.W * M[3][2],
			P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + P.W * M[3][3]);
	}
	// As a point (W = 1); no perspective divide.
	TVector4<T> TransformPosition(const TVector<T>& V) const
	{
		return TransformFVector4(TVector4<T>(V.X, V.Y, V.Z, T(1)));
	}
	TVector<T> InverseTransformPosition(const TVector<T>& V) const
	{
		// Uses InverseFast, which skips the checks Inverse makes, so the matrix must be
		// invertible.
		const TMatrix InvSelf = InverseFast();
		return TVector<T>(InvSelf.TransformPosition(V));
	}
	// As a direction (W = 0): translation does not apply.
	TVector4<T> TransformVector(const TVector<T>& V) const
	{
		return TransformFVector4(TVector4<T>(V.X, V.Y, V.Z, T(0)));
	}
	TVector<T> InverseTransformVector(const TVector<T>& V) const
	{
		const TMatrix InvSelf = InverseFast();
		return TVector<T>(InvSelf.TransformVector(V));
	}

	TMatrix GetTransposed() const
	{
		TMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Col][Row];
			}
		}
		return Result;
	}

	T Determinant() const
	{
		// Cofactor expansion down column 0, where each term uses the 3x3 minor of the other rows;
		// Identity gives 1 and a matrix with a zero row gives 0.
		return M[0][0] *
			(M[1][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) +
				M[3][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2])) -
			M[1][0] *
			(M[0][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
				M[3][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2])) +
			M[2][0] *
			(M[0][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) - M[1][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
				M[3][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2])) -
			M[3][0] *
			(M[0][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]) - M[1][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]) +
				M[2][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]));
	}
	// Determinant of the rotation-and-scale part.
	T RotDeterminant() const
	{
		// Only the upper 3x3 takes part, so translation never changes it; a negative value means
		// the axes form a mirrored basis.
		return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
			M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
	}

	// The inverse of an invertible matrix.
	TMatrix InverseFast() const { return GeneralInverse(); }
	// Gives the identity for a singular matrix.
	TMatrix Inverse() const
	{
		// The identity is returned when all three axes are near zero or the full determinant is
		// exactly zero. A tiny but non-zero determinant still reaches GeneralInverse.
		if (GetScaledAxis(EAxis::X).IsNearlyZero(T(UE_SMALL_NUMBER)) &&
			GetScaledAxis(EAxis::Y).IsNearlyZero(T(UE_SMALL_NUMBER)) &&
			GetScaledAxis(EAxis::Z).IsNearlyZero(T(UE_SMALL_NUMBER)))
		{
			return Identity;
		}
		if (Determinant() == T(0))
		{
			return Identity;
		}
		return GeneralInverse();
	}
	TMatrix TransposeAdjoint() const
	{
		TMatrix TA;
		// Each row is the cross product of the other two rows of the upper 3x3, in cyclic order
		// (row 0 is row 1 cross row 2). This equals the inverse transpose scaled by
		// RotDeterminant. Translation is dropped and M[3][3] is set to 1.
		TA.M[0][0] = M[1][1] * M[2][2] - M[1][2] * M[2][1];
		TA.M[0][1] = M[1][2] * M[2][0] - M[1][0] * M[2][2];
		TA.M[0][2] = M[1][0] * M[2][1] - M[1][1] * M[2][0];
		TA.M[0][3] = T(0);
		TA.M[1][0] = M[2][1] * M[0][2] - M[2][2] * M[0][1];
		TA.M[1][1] = M[2][2] * M[0][0] - M[2][0] * M[0][2];
		TA.M[1][2] = M[2][0] * M[0][1] - M[2][1] * M[0][0];
		TA.M[1][3] = T(0);
		TA.M[2][0] = M[0][1] * M[1][2] - M[0][2] * M[1][1];
		TA.M[2][1] = M[0][2] * M[1][0] - M[0][0] * M[1][2];
		TA.M[2][2] = M[0][0] * M[1][1] - M[0][1] * M[1][0];
		TA.M[2][3] = T(0);
		TA.M[3][0] = T(0);
		TA.M[3][1] = T(0);
		TA.M[3][2] = T(0);
		TA.M[3][3] = T(1);
		return TA;
	}

	// Normalises the three axes in place (axes shorter than the tolerance are left alone).
	void RemoveScaling(T Tolerance = UE_SMALL_NUMBER)
	{
		// Only rows 0 to 2 change, and column 3 and the translation stay. The tolerance is
		// compared with the squared length, so a row (0, 3, 4) has sum 25 and becomes (0, 0.6,
		// 0.8).
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				M[Row][0] *= Scale;
				M[Row][1] *= Scale;
				M[Row][2] *= Scale;
			}
		}
	}
	TMatrix GetMatrixWithoutScale(T Tolerance = UE_SMALL_NUMBER) const
	{
		TMatrix Result = *this;
		Result.RemoveScaling(Tolerance);
		return Result;
	}
	// Returns the length of each axis and normalises the axes; an axis shorter
	// than the tolerance reports 0 and stays as it is.
	TVector<T> ExtractScaling(T Tolerance = UE_SMALL_NUMBER)
	{
		// Starting at zero means an axis below the tolerance reports 0; a row (2, 0, 0) reports 2
		// and is left as (1, 0, 0).
		TVector<T> Scale3D(T(0), T(0), T(0));
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::Sqrt(SquareSum);
				Scale3D[Row] = Scale;
				const T InvScale = T(1) / Scale;
				M[Row][0] *= InvScale;
				M[Row][1] *= InvScale;
				M[Row][2] *= InvScale;
			}
		}
		return Scale3D;
	}
	TVector<T> GetScaleVector(T Tolerance = UE_SMALL_NUMBER) const
	{
		// Every entry is overwritten in the loop, so the initial ones never survive. The lengths
		// are unsigned, so a mirrored axis reports a positive scale.
		TVector<T> Scale3D(T(1), T(1), T(1));
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
			Scale3D[Row] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : T(0);
		}
		return Scale3D;
	}
	T GetMaximumAxisScale() const
	{
		// Compares squared lengths and takes one square root, with no tolerance, so a zero matrix
		// gives 0.
		const T MaxRowScaleSquared = FMath::Max(GetScaledAxis(EAxis::X).SizeSquared(),
			FMath::Max(GetScaledAxis(EAxis::Y).SizeSquared(), GetScaledAxis(EAxis::Z).SizeSquared()));
		return FMath::Sqrt(MaxRowScaleSquared);
	}
	TMatrix ApplyScale(T Scale) const
	{
		TMatrix ScaleMatrix;
		ScaleMatrix.SetRow(0, Scale, T(0), T(0), T(0));
		ScaleMatrix.SetRow(1, T(0), Scale, T(0), T(0));
		ScaleMatrix.SetRow(2, T(0), T(0), Scale, T(0));
		ScaleMatrix.SetRow(3, T(0), T(0), T(0), T(1));
		// The scale matrix is on the left, so it acts on the three axis rows only, and row 3, the
		// translation, comes through unchanged.
		return ScaleMatrix * (*this);
	}
	TMatrix RemoveTranslation() const
	{
		TMatrix Result = *this;
		Result.M[3][0] = T(0);
		Result.M[3][1] = T(0);
		Result.M[3][2] = T(0);
		return Result;
	}
	TMatrix ConcatTranslation(const TVector<T>& Translation) const
	{
		TMatrix Result = *this;
		// Adding to row 3 equals multiplying on the right by a translation matrix when column 3 is
		// (0, 0, 0, 1).
		Result.M[3][0] += Translation.X;
		Result.M[3][1] += Translation.Y;
		Result.M[3][2] += Translation.Z;
		return Result;
	}
	void ScaleTranslation(const TVector<T>& Scale3D)
	{
		M[3][0] *= Scale3D.X;
		M[3][1] *= Scale3D.Y;
		M[3][2] *= Scale3D.Z;
	}
	bool ContainsNaN() const
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				// IsFinite rejects infinities as well as NaN, so an infinite entry also returns
				// true.
				if (!FMath::IsFinite(M[Row][Col]))
				{
					return true;
				}
			}
		}
		return false;
	}

	TVector<T> GetOrigin() const { return TVector<T>(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const TVector<T>& NewOrigin)
	{
		M[3][0] = NewOrigin.X;
		M[3][1] = NewOrigin.Y;
		M[3][2] = NewOrigin.Z;
	}
	TVector<T> GetScaledAxis(EAxis::Type Axis) const
	{
		switch (Axis)
		{
			case EAxis::X:
				return TVector<T>(M[0][0], M[0][1], M[0][2]);
			case EAxis::Y:
				return TVector<T>(M[1][0], M[1][1], M[1][2]);
			case EAxis::Z:
				return TVector<T>(M[2][0], M[2][1], M[2][2]);
			default:
				return TVector<T>::ZeroVector;
		}
	}
	void GetScaledAxes(TVector<T>& X, TVector<T>& Y, TVector<T>& Z) const
	{
		X = GetScaledAxis(EAxis::X);
		Y = GetScaledAxis(EAxis::Y);
		Z = GetScaledAxis(EAxis::Z);
	}
	TVector<T> GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetUnitAxes(TVector<T>& X, TVector<T>& Y, TVector<T>& Z) const
	{
		X = GetUnitAxis(EAxis::X);
		Y = GetUnitAxis(EAxis::Y);
		Z = GetUnitAxis(EAxis::Z);
	}
	// Sets row i (0 to 2) to an axis, or row 3 to the origin.
	void SetAxis(int32 i, const TVector<T>& Axis)
	{
		// Column 3 of the row is left as it is; i must be 0 to 3.
		M[i][0] = Axis.X;
		M[i][1] = Axis.Y;
		M[i][2] = Axis.Z;
	}
	void SetAxes(const TVector<T>* Axis0 = nullptr, const TVector<T>* Axis1 = nullptr,
		const TVector<T>* Axis2 = nullptr, const TVector<T>* Origin = nullptr)
	{
		const TVector<T>* Axes[4] = {Axis0, Axis1, Axis2, Origin};
		for (int32 Row = 0; Row < 4; ++Row)
		{
			// A null pointer leaves that row unchanged, so any subset of axes and origin can be
			// replaced.
			if (Axes[Row])
			{
				SetAxis(Row, *Axes[Row]);
			}
		}
	}
	// Reads rows 0 to 2 of column i only, so the translation row never appears; SetColumn writes
	// the same three entries.
	TVector<T> GetColumn(int32 i) const { return TVector<T>(M[0][i], M[1][i], M[2][i]); }
	void SetColumn(int32 i, TVector<T> Value)
	{
		M[0][i] = Value.X;
		M[1][i] = Value.Y;
		M[2][i] = Value.Z;
	}

	TRotator<T> Rotator() const;
	TQuat<T> ToQuat() const;

	FString ToString() const
	{
		FString Output;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			Output += FString::Printf(TEXT("[%g %g %g %g] "), M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
		}
		return Output;
	}

private:
	constexpr void SetRow(int32 Row, T A, T B, T C, T D)
	{
		M[Row][0] = A;
		M[Row][1] = B;
		M[Row][2] = C;
		M[Row][3] = D;
	}

	// Adjugate over determinant, expanded by 2x2 sub-determinants.
	TMatrix GeneralInverse() const
	{
		// S0 to S5 are the 2x2 minors of rows 0 and 1, and C0 to C5 those of rows 2 and 3. Pairing
		// them by Laplace expansion gives the determinant and every cofactor.
		const T S0 = M[0][0] * M[1][1] - M[1][0] * M[0][1];
		const T S1 = M[0][0] * M[1][2] - M[1][0] * M[0][2];
		const T S2 = M[0][0] * M[1][3] - M[1][0] * M[0][3];
		const T S3 = M[0][1] * M[1][2] - M[1][1] * M[0][2];
		const T S4 = M[0][1] * M[1][3] - M[1][1] * M[0][3];
		const T S5 = M[0][2] * M[1][3] - M[1][2] * M[0][3];
		const T C5 = M[2][2] * M[3][3] - M[3][2] * M[2][3];
		const T C4 = M[2][1] * M[3][3] - M[3][1] * M[2][3];
		const T C3 = M[2][1] * M[3][2] - M[3][1] * M[2][2];
		const T C2 = M[2][0] * M[3][3] - M[3][0] * M[2][3];
		const T C1 = M[2][0] * M[3][2] - M[3][0] * M[2][2];
		const T C0 = M[2][0] * M[3][1] - M[3][0] * M[2][1];
		const T Det = S0 * C5 - S1 * C4 + S2 * C3 + S3 * C2 - S4 * C1 + S5 * C0;
		// No zero test happens here; Inverse screens the singular cases before calling.
		const T InvDet = T(1) / Det;

		TMatrix Result;
		Result.M[0][0] = (M[1][1] * C5 - M[1][2] * C4 + M[1][3] * C3) * InvDet;
		Result.M[0][1] = (-M[0][1] * C5 + M[0][2] * C4 - M[0][3] * C3) * InvDet;
		Result.M[0][2] = (M[3][1] * S5 - M[3][2] * S4 + M[3][3] * S3) * InvDet;
		Result.M[0][3] = (-M[2][1] * S5 + M[2][2] * S4 - M[2][3] * S3) * InvDet;
		Result.M[1][0] = (-M[1][0] * C5 + M[1][2] * C2 - M[1][3] * C1) * InvDet;
		Result.M[1][1] = (M[0][0] * C5 - M[0][2] * C2 + M[0][3] * C1) * InvDet;
		Result.M[1][2] = (-M[3][0] * S5 + M[3][2] * S2 - M[3][3] * S1) * InvDet;
		Result.M[1][3] = (M[2][0] * S5 - M[2][2] * S2 + M[2][3] * S1) * InvDet;
		Result.M[2][0] = (M[1][0] * C4 - M[1][1] * C2 + M[1][3] * C0) * InvDet;
		Result.M[2][1] = (-M[0][0] * C4 + M[0][1] * C2 - M[0][3] * C0) * InvDet;
		Result.M[2][2] = (M[3][0] * S4 - M[3][1] * S2 + M[3][3] * S0) * InvDet;
		Result.M[2][3] = (-M[2][0] * S4 + M[2][1] * S2 - M[2][3] * S0) * InvDet;
		Result.M[3][0] = (-M[1][0] * C3 + M[1][1] * C1 - M[1][2] * C0) * InvDet;
		Result.M[3][1] = (M[0][0] * C3 - M[0][1] * C1 + M[0][2] * C0) * InvDet;
		Result.M[3][2] = (-M[3][0] * S3 + M[3][1] * S1 - M[3][2] * S0) * InvDet;
		Result.M[3][3] = (M[2][0] * S3 - M[2][1] * S1 + M[2][2] * S0) * InvDet;
		return Result;
	}

	template <typename U>
	friend struct TMatrix;
};

template <typename T>
inline const TMatrix<T> TMatrix<T>::Identity(
	TPlane<T>(1, 0, 0, 0), TPlane<T>(0, 1, 0, 0), TPlane<T>(0, 0, 1, 0), TPlane<T>(0, 0, 0, 1));

template <typename T>
inline uint32 GetTypeHash(const TMatrix<T>& Matrix)
{
	// Hashes all sixteen components as raw bytes; alignas(16) adds no padding, since the array
	// fills whole 16-byte blocks for both float and double.
	return Private::HashComponents(&Matrix, sizeof(Matrix));
}

}
}
