/*
 * Builds 4x4 matrices from a quaternion and an origin in row-vector form: rows 0..2 hold the
 * rotated X, Y and Z axes and row 3 the translation. TQuatRotationMatrix, TQuat::ToMatrix and
 * TRotationMatrix::Make(TQuat) all use the same constructor with a zero origin.
 */
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

// The rotation of a unit quaternion followed by a translation.
template <typename T>
class TQuatRotationTranslationMatrix : public TMatrix<T>
{
public:
	using TMatrix<T>::M;

	TQuatRotationTranslationMatrix(const TQuat<T>& Q, const TVector<T>& Origin)
	{
		// The doubled components fold the factor 2 of the rotation formula into each product, so
		// XX = 2x² and 1 - (YY + ZZ) = 1 - 2y² - 2z². This formula needs Q to be unit length, or
		// the result is not a pure rotation.
		const T X2 = Q.X + Q.X;
		const T Y2 = Q.Y + Q.Y;
		const T Z2 = Q.Z + Q.Z;
		const T XX = Q.X * X2;
		const T XY = Q.X * Y2;
		const T XZ = Q.X * Z2;
		const T YY = Q.Y * Y2;
		const T YZ = Q.Y * Z2;
		const T ZZ = Q.Z * Z2;
		const T WX = Q.W * X2;
		const T WY = Q.W * Y2;
		const T WZ = Q.W * Z2;

		// The matrix is written column by column. For example, Q = (0, 0, sin45°, cos45°) is 90°
		// about Z: ZZ = 1 and WZ = 1, so row 0 = (0, 1, 0) and X maps to Y.
		M[0][0] = T(1) - (YY + ZZ);
		M[1][0] = XY - WZ;
		M[2][0] = XZ + WY;
		M[3][0] = Origin.X;

		M[0][1] = XY + WZ;
		M[1][1] = T(1) - (XX + ZZ);
		M[2][1] = YZ - WX;
		M[3][1] = Origin.Y;

		M[0][2] = XZ - WY;
		M[1][2] = YZ + WX;
		M[2][2] = T(1) - (XX + YY);
		M[3][2] = Origin.Z;

		// Column 3 stays (0, 0, 0, 1), which keeps the matrix affine.
		M[0][3] = T(0);
		M[1][3] = T(0);
		M[2][3] = T(0);
		M[3][3] = T(1);
	}

	static TMatrix<T> Make(const TQuat<T>& Q, const TVector<T>& Origin)
	{
		return TQuatRotationTranslationMatrix(Q, Origin);
	}
};

template <typename T>
class TQuatRotationMatrix : public TQuatRotationTranslationMatrix<T>
{
public:
	explicit TQuatRotationMatrix(const TQuat<T>& Q)
		: TQuatRotationTranslationMatrix<T>(Q, TVector<T>::ZeroVector)
	{
	}

	static TMatrix<T> Make(const TQuat<T>& Q) { return TQuatRotationMatrix(Q); }
};

template <typename T>
inline TMatrix<T> TQuat<T>::ToMatrix() const
{
	return TQuatRotationTranslationMatrix<T>(*this, TVector<T>::ZeroVector);
}

template <typename T>
inline TMatrix<T> TRotationMatrix<T>::Make(const TQuat<T>& Rot)
{
	return TQuatRotationTranslationMatrix<T>(Rot, TVector<T>::ZeroVector);
}

}
}
