// Copyright ZEV. All Rights Reserved.

#pragma once

// Just enough vector and quaternion arithmetic to build and animate the sample scene.

#include <cmath>

#include "WeftaTypes.h"

namespace ZevWeftaSample
{
using ZevWeftaCore::Vec2;
using ZevWeftaCore::Vec3;
using ZevWeftaCore::Vec4;

inline constexpr float Pi = 3.14159265358979f;

inline Vec3 operator+(const Vec3& A, const Vec3& B)
{
	return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
}
inline Vec3 operator-(const Vec3& A, const Vec3& B)
{
	return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}
inline Vec3 operator*(const Vec3& A, float S)
{
	return {A.X * S, A.Y * S, A.Z * S};
}
inline float Dot(const Vec3& A, const Vec3& B)
{
	return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
inline Vec3 Cross(const Vec3& A, const Vec3& B)
{
	return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline float Length(const Vec3& A)
{
	return std::sqrt(Dot(A, A));
}
inline Vec3 Normalize(const Vec3& A)
{
	const float L = Length(A);
	return L > 0.0f ? A * (1.0f / L) : A;
}

/** Quaternion (X, Y, Z, W) for a rotation of Angle radians about a unit Axis. */
inline Vec4 AxisAngle(const Vec3& Axis, float Angle)
{
	const float S = std::sin(Angle * 0.5f);
	return {Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Angle * 0.5f)};
}
inline Vec4 QuatMultiply(const Vec4& A, const Vec4& B)
{
	return {A.W * B.X + A.X * B.W + A.Y * B.Z - A.Z * B.Y, A.W * B.Y - A.X * B.Z + A.Y * B.W + A.Z * B.X,
		A.W * B.Z + A.X * B.Y - A.Y * B.X + A.Z * B.W, A.W * B.W - A.X * B.X - A.Y * B.Y - A.Z * B.Z};
}
inline Vec4 QuatConjugate(const Vec4& Q)
{
	return {-Q.X, -Q.Y, -Q.Z, Q.W};
}
inline Vec3 QuatRotate(const Vec4& Q, const Vec3& V)
{
	const Vec3 U{Q.X, Q.Y, Q.Z};
	const Vec3 T = Cross(U, V) * 2.0f;
	return V + T * Q.W + Cross(U, T);
}
} // namespace ZevWeftaSample
