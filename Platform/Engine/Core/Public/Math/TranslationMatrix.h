/*
 * Builds a 4x4 matrix whose first three rows are the identity axes and whose fourth row holds
 * Delta and a 1; Make returns it as a plain TMatrix.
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
class TTranslationMatrix : public TMatrix<T>
{
public:
	explicit TTranslationMatrix(const TVector<T>& Delta)
		: TMatrix<T>(TPlane<T>(1, 0, 0, 0), TPlane<T>(0, 1, 0, 0), TPlane<T>(0, 0, 1, 0),
			  TPlane<T>(Delta.X, Delta.Y, Delta.Z, 1))
	{
	}

	static TMatrix<T> Make(const TVector<T>& Delta) { return TTranslationMatrix(Delta); }
};

}
}
