/*
 * Builds diagonal 4x4 matrices that scale each axis, either uniformly or by a vector's components,
 * with no rotation or translation. For example, a scale of (2,3,4) maps (1,1,1) to (2,3,4).
 */
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T>
class TScaleMatrix : public TMatrix<T>
{
public:
	explicit TScaleMatrix(T Scale)
		: TMatrix<T>(
			  TPlane<T>(Scale, 0, 0, 0), TPlane<T>(0, Scale, 0, 0), TPlane<T>(0, 0, Scale, 0), TPlane<T>(0, 0, 0, 1))
	{
	}
	explicit TScaleMatrix(const TVector<T>& Scale)
		: TMatrix<T>(TPlane<T>(Scale.X, 0, 0, 0), TPlane<T>(0, Scale.Y, 0, 0), TPlane<T>(0, 0, Scale.Z, 0),
			  TPlane<T>(0, 0, 0, 1))
	{
	}

	static TMatrix<T> Make(T Scale) { return TScaleMatrix(Scale); }
	static TMatrix<T> Make(const TVector<T>& Scale) { return TScaleMatrix(Scale); }
};

}
}
