/*
 * Builds matrices from rotators and orthonormal frames from one or two direction vectors. It also
 * implements the TMatrix and TRotator members that need a rotation matrix. Matrix::Rotator reads
 * pitch and yaw from the X axis, then compares the real axes with a roll-free rebuild to recover
 * roll. RotateVector applies the matrix and UnrotateVector applies its transpose.
 */
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

// The rotation of a rotator, and the bases built from one or two axes. The
// MakeFrom functions keep the first axis named exactly (normalised), bend the
// second into the plane they span and complete a frame with X ^ Y = Z.
template <typename T>
class TRotationMatrix : public TRotationTranslationMatrix<T>
{
public:
	explicit TRotationMatrix(const TRotator<T>& Rot)
		: TRotationTranslationMatrix<T>(Rot, TVector<T>::ZeroVector)
	{
	}

	static TMatrix<T> Make(const TRotator<T>& Rot) { return TRotationMatrix(Rot); }
	// Defined out of class through TQuatRotationTranslationMatrix with a zero origin.
	static TMatrix<T> Make(const TQuat<T>& Rot);

	static TMatrix<T> MakeFromX(const TVector<T>& XAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		// World Z is the reference up vector unless the axis is within UE_KINDA_SMALL_NUMBER of
		// vertical, where Up ^ NewX would be near zero; then world X is used. For example, XAxis
		// (0,0,5) normalises to (0,0,1), Up = (1,0,0), NewY = (0,-1,0) and NewZ = (1,0,0).
		const TVector<T> UpVector =
			FMath::Abs(NewX.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
		const TVector<T> NewY = (UpVector ^ NewX).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromY(const TVector<T>& YAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> UpVector =
			FMath::Abs(NewY.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
		const TVector<T> NewX = (NewY ^ UpVector).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromZ(const TVector<T>& ZAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		// The vertical test reads NewZ.Z, so any Z axis near ±world Z takes world X as reference.
		const TVector<T> UpVector =
			FMath::Abs(NewZ.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
		const TVector<T> NewX = (UpVector ^ NewZ).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromXY(const TVector<T>& XAxis, const TVector<T>& YAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		// SecondAxis only fixes the plane. The cross products remove any part along NewX, so NewY
		// is orthogonal even when YAxis was not. For example, X = (1,0,0) and YAxis = (1,1,0) give
		// Norm ≈ (0.707,0.707,0), NewZ = (0,0,1) and NewY = (0,1,0).
		const TVector<T> Norm = SecondAxis(NewX, YAxis);
		const TVector<T> NewZ = (NewX ^ Norm).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromXZ(const TVector<T>& XAxis, const TVector<T>& ZAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		const TVector<T> Norm = SecondAxis(NewX, ZAxis);
		const TVector<T> NewY = (Norm ^ NewX).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromYX(const TVector<T>& YAxis, const TVector<T>& XAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> Norm = SecondAxis(NewY, XAxis);
		const TVector<T> NewZ = (Norm ^ NewY).GetSafeNormal();
		const TVector<T> NewX = NewY ^ NewZ;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromYZ(const TVector<T>& YAxis, const TVector<T>& ZAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> Norm = SecondAxis(NewY, ZAxis);
		const TVector<T> NewX = (NewY ^ Norm).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromZX(const TVector<T>& ZAxis, const TVector<T>& XAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		const TVector<T> Norm = SecondAxis(NewZ, XAxis);
		const TVector<T> NewY = (NewZ ^ Norm).GetSafeNormal();
		const TVector<T> NewX = NewY ^ NewZ;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromZY(const TVector<T>& ZAxis, const TVector<T>& YAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		const TVector<T> Norm = SecondAxis(NewZ, YAxis);
		const TVector<T> NewX = (Norm ^ NewZ).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}

private:
	// The normalised second axis, replaced by a world axis when it is
	// parallel to the first.
	static TVector<T> SecondAxis(const TVector<T>& First, const TVector<T>& Second)
	{
		TVector<T> Norm = Second.GetSafeNormal();
		// A dot product near ±1 means the two vectors are parallel or opposite, and their cross
		// product would vanish. The fallback uses the same vertical test as MakeFromX, so it is
		// not parallel to First.
		if (FMath::IsNearlyEqual(FMath::Abs(First | Norm), T(1)))
		{
			Norm = FMath::Abs(First.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
		}
		return Norm;
	}
};

template <typename T>
inline TRotator<T> TMatrix<T>::Rotator() const
{
	// Only the directions matter here, because atan2 gives the same angle for any positive scale
	// of the axes.
	const TVector<T> XAxis = GetScaledAxis(EAxis::X);
	const TVector<T> YAxis = GetScaledAxis(EAxis::Y);
	const TVector<T> ZAxis = GetScaledAxis(EAxis::Z);

	// Pitch is the elevation of the X axis and yaw its heading in the XY plane. For example, an X
	// axis of (0,1,0) gives pitch 0 and yaw 90.
	TRotator<T> Rotator(
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y)))),
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Y, XAxis.X)), T(0));

	// Rebuilding with roll 0 gives the Y axis before roll, and roll is the angle of the real axes
	// against it. With pitch and yaw at 0 and a roll of 30°, Z·SY = 0.5 and Y·SY ≈ 0.866, so atan2
	// gives 30°.
	const TVector<T> SYAxis = TRotationMatrix<T>(Rotator).GetScaledAxis(EAxis::Y);
	Rotator.Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis));
	return Rotator;
}

template <typename T>
inline TVector<T> TRotator<T>::RotateVector(const TVector<T>& V) const
{
	return TVector<T>(TRotationMatrix<T>(*this).TransformVector(V));
}

template <typename T>
inline TVector<T> TRotator<T>::UnrotateVector(const TVector<T>& V) const
{
	// The transpose is the inverse only because this matrix is orthonormal and has no translation.
	return TVector<T>(TRotationMatrix<T>(*this).GetTransposed().TransformVector(V));
}

}
}
