/*
 * Holds three Euler angles in degrees, with arithmetic, comparison within a tolerance, wrapping,
 * byte and short quantisation and a string round trip. Arithmetic never wraps. Only ClampAxis,
 * NormalizeAxis and the members built on them treat angles modulo 360. The file also defines the
 * vector-to-rotator conversions and a hash over the stored angles.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// An orientation as three angles in degrees. Applied to a vector, Roll turns
// about X first, then Pitch about Y (positive pitches X up towards Z), then
// Yaw about Z (positive yaws X towards Y).
template <typename T>
struct TRotator
{
	static_assert(std::is_floating_point_v<T>, "TRotator takes a floating-point component type");

	using FReal = T;

	T Pitch = 0;
	T Yaw = 0;
	T Roll = 0;

	static const TRotator<T> ZeroRotator;

	constexpr TRotator() = default;
	constexpr explicit TRotator(T InF)
		: Pitch(InF)
		, Yaw(InF)
		, Roll(InF)
	{
	}
	constexpr TRotator(T InPitch, T InYaw, T InRoll)
		: Pitch(InPitch)
		, Yaw(InYaw)
		, Roll(InRoll)
	{
	}
	// The member initialisers still apply, so this also gives zero angles.
	constexpr explicit TRotator(EForceInit) {}
	explicit TRotator(const TQuat<T>& Quat);

	// Converts between precisions. The requires clause keeps it from competing with the copy
	// constructor.
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TRotator(const TRotator<FArg>& From)
		: Pitch((T)From.Pitch)
		, Yaw((T)From.Yaw)
		, Roll((T)From.Roll)
	{
	}

	constexpr TRotator operator+(const TRotator& R) const
	{
		return TRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll);
	}
	constexpr TRotator operator-(const TRotator& R) const
	{
		return TRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll);
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TRotator operator*(FArg Scale) const
	{
		return TRotator(Pitch * (T)Scale, Yaw * (T)Scale, Roll * (T)Scale);
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TRotator& operator*=(FArg Scale) { return *this = *this * Scale; }
	TRotator& operator+=(const TRotator& R) { return *this = *this + R; }
	TRotator& operator-=(const TRotator& R) { return *this = *this - R; }

	// Exact comparison of the stored angles; Equals compares orientations.
	constexpr bool operator==(const TRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const TRotator& R) const { return !(*this == R); }

	bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Each angle is normalised first, so 360 and -360 count as zero, and 359.99999 becomes
		// -0.00001.
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
			FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	// The comparison is exact after clamping. 360 clamps to 0 and passes, but -0.0001 clamps to
	// 359.9999 and fails.
	bool IsZero() const { return ClampAxis(Pitch) == T(0) && ClampAxis(Yaw) == T(0) && ClampAxis(Roll) == T(0); }
	// Angles that differ by whole turns are equal.
	bool Equals(const TRotator& R, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// The difference is normalised, so 359 and -1 compare equal: 359 - (-1) = 360, which
		// becomes 0.
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
			FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
			FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}

	// Changes this rotator in place and returns a copy of the result, not a reference.
	TRotator Add(T DeltaPitch, T DeltaYaw, T DeltaRoll)
	{
		Yaw += DeltaYaw;
		Pitch += DeltaPitch;
		Roll += DeltaRoll;
		return *this;
	}

	TRotator GetInverse() const;
	TRotator GridSnap(const TRotator& RotGrid) const
	{
		return TRotator(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw),
			FMath::GridSnap(Roll, RotGrid.Roll));
	}

	// The direction X points to after the rotation.
	TVector<T> Vector() const
	{
		// Roll is ignored because rolling about X leaves X fixed. For example, pitch 0 and yaw 90
		// give (0, 1, 0).
		const T PitchNoWinding = FMath::Fmod(Pitch, T(360));
		const T YawNoWinding = FMath::Fmod(Yaw, T(360));
		T SP, CP, SY, CY;
		FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(PitchNoWinding));
		FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(YawNoWinding));
		return TVector<T>(CP * CY, CP * SY, SP);
	}
	TQuat<T> Quaternion() const;
	// (Roll, Pitch, Yaw) as X, Y, Z.
	TVector<T> Euler() const { return TVector<T>(Roll, Pitch, Yaw); }
	TVector<T> RotateVector(const TVector<T>& V) const;
	TVector<T> UnrotateVector(const TVector<T>& V) const;

	// Every axis in [0, 360).
	TRotator Clamp() const { return TRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	// Every axis in (-180, 180].
	TRotator GetNormalized() const
	{
		TRotator Rot = *this;
		Rot.Normalize();
		return Rot;
	}
	TRotator GetDenormalized() const { return Clamp(); }
	void Normalize()
	{
		Pitch = NormalizeAxis(Pitch);
		Yaw = NormalizeAxis(Yaw);
		Roll = NormalizeAxis(Roll);
	}
	T GetComponentForAxis(EAxis::Type Axis) const
	{
		// X, Y and Z map to Roll, Pitch and Yaw, as in Euler(). Any other axis reads as 0 and is
		// ignored when set.
		switch (Axis)
		{
			case EAxis::X:
				return Roll;
			case EAxis::Y:
				return Pitch;
			case EAxis::Z:
				return Yaw;
			default:
				return T(0);
		}
	}
	void SetComponentForAxis(EAxis::Type Axis, T Component)
	{
		switch (Axis)
		{
			case EAxis::X:
				Roll = Component;
				break;
			case EAxis::Y:
				Pitch = Component;
				break;
			case EAxis::Z:
				Yaw = Component;
				break;
			default:
				break;
		}
	}
	T GetManhattanDistance(const TRotator& Rotator) const
	{
		// Adds the shortest signed difference on each axis. Each term is at most 180, so the total
		// is at most 540.
		return FMath::Abs(NormalizeAxis(Yaw - Rotator.Yaw)) + FMath::Abs(NormalizeAxis(Pitch - Rotator.Pitch)) +
			FMath::Abs(NormalizeAxis(Roll - Rotator.Roll));
	}
	// The other angle triple that gives the same orientation.
	TRotator GetEquivalentRotator() const { return TRotator(T(180) - Pitch, Yaw + T(180), Roll + T(180)); }
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
	// The angles are zeroed first, and && stops at the first key not found. On failure, the keys
	// parsed before it keep their values and the rest stay 0.
	bool InitFromString(const FString& InSourceString)
	{
		Pitch = Yaw = Roll = T(0);
		return FParse::Value(*InSourceString, TEXT("P="), Pitch) && FParse::Value(*InSourceString, TEXT("Y="), Yaw) &&
			FParse::Value(*InSourceString, TEXT("R="), Roll);
	}

	// [0, 360)
	static T ClampAxis(T Angle)
	{
		// Fmod keeps the sign of the angle, so a negative result needs one +360: -30 becomes 330
		// and 720 becomes 0.
		Angle = FMath::Fmod(Angle, T(360));
		if (Angle < T(0))
		{
			Angle += T(360);
		}
		return Angle;
	}
	// (-180, 180]
	static T NormalizeAxis(T Angle)
	{
		// For example, 270 becomes -90, while 180 stays 180, so -180 itself is never returned.
		Angle = ClampAxis(Angle);
		if (Angle > T(180))
		{
			Angle -= T(360);
		}
		return Angle;
	}
	// Maps a full turn onto 256 steps of about 1.41°. The mask wraps negative and out-of-range
	// angles: -90 gives -64, which masks to 192 and decompresses to 270, the same orientation.
	static uint8 CompressAxisToByte(T Angle) { return (uint8)(FMath::RoundToInt(Angle * T(256) / T(360)) & 0xFF); }
	static T DecompressAxisFromByte(uint8 Angle) { return T(Angle) * T(360) / T(256); }
	static uint16 CompressAxisToShort(T Angle)
	{
		// Uses the same scheme with 65536 steps of about 0.0055° each.
		return (uint16)(FMath::RoundToInt(Angle * T(65536) / T(360)) & 0xFFFF);
	}
	static T DecompressAxisFromShort(uint16 Angle) { return T(Angle) * T(360) / T(65536); }
	// From (Roll, Pitch, Yaw) as X, Y, Z.
	static TRotator MakeFromEuler(const TVector<T>& Euler) { return TRotator(Euler.Y, Euler.Z, Euler.X); }
};

template <typename T>
inline const TRotator<T> TRotator<T>::ZeroRotator(0, 0, 0);

// Lets the scale come first, as in 2 * R.
template <typename T, typename FArg>
requires std::is_arithmetic_v<FArg>
constexpr TRotator<T> operator*(FArg Scale, const TRotator<T>& R)
{
	return R * Scale;
}

template <typename T>
inline TRotator<T> TVector<T>::ToOrientationRotator() const
{
	// A direction alone carries no roll, so roll stays 0. For example, (1, 1, √2) gives a yaw of
	// 45 and a pitch of 45.
	TRotator<T> R;
	R.Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
	R.Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
	R.Roll = T(0);
	return R;
}

template <typename T>
inline TRotator<T> TVector<T>::Rotation() const
{
	return ToOrientationRotator();
}

template <typename T>
inline TRotator<T> TVector4<T>::ToOrientationRotator() const
{
	return TVector<T>(X, Y, Z).ToOrientationRotator();
}

template <typename T>
inline TRotator<T> TVector4<T>::Rotation() const
{
	return ToOrientationRotator();
}

template <typename T>
inline uint32 GetTypeHash(const TRotator<T>& Rotator)
{
	// The hash covers the stored angles, not normalised ones. It therefore matches the exact
	// operator== rather than Equals.
	return Private::HashComponents(&Rotator, sizeof(Rotator));
}

}
}
