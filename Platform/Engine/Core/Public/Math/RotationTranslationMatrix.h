/*
 * Builds the row-vector matrix of a rotator plus an origin: rows 0..2 are the rotated axes and row
 * 3 is the translation. For example, pitch 0, yaw 90 and roll 0 give row 0 = (0, 1, 0).
 */
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

// The rotation of a rotator followed by a translation.
template <typename T>
class TRotationTranslationMatrix : public TMatrix<T>
{
public:
	using TMatrix<T>::M;

	TRotationTranslationMatrix(const TRotator<T>& Rot, const TVector<T>& Origin)
	{
		T SP, CP, SY, CY, SR, CR;
		// Fmod keeps the sign, so -450 becomes -90. It only limits the magnitude passed to SinCos
		// and does not change the resulting sine or cosine.
		FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Rot.Pitch, T(360))));
		FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Rot.Yaw, T(360))));
		FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(FMath::Fmod(Rot.Roll, T(360))));

		M[0][0] = CP * CY;
		M[0][1] = CP * SY;
		M[0][2] = SP;
		M[0][3] = T(0);

		M[1][0] = SR * SP * CY - CR * SY;
		M[1][1] = SR * SP * SY + CR * CY;
		M[1][2] = -SR * CP;
		M[1][3] = T(0);

		M[2][0] = -(CR * SP * CY + SR * SY);
		M[2][1] = CY * SR - CR * SP * SY;
		M[2][2] = CR * CP;
		M[2][3] = T(0);

		M[3][0] = Origin.X;
		M[3][1] = Origin.Y;
		M[3][2] = Origin.Z;
		M[3][3] = T(1);
	}

	static TMatrix<T> Make(const TRotator<T>& Rot, const TVector<T>& Origin)
	{
		return TRotationTranslationMatrix(Rot, Origin);
	}
};

}
}
