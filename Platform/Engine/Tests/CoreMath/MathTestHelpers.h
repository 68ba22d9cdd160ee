/*
 * Shared by the math tests: gives GoogleTest PrintTo overloads for vectors, rotators and
 * quaternions so failures show components, and defines EXPECT_VECTOR_NEAR, which checks Equals
 * with a tolerance and prints both values on failure.
 */
#pragma once

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for the math types.
namespace UE
{
namespace Math
{
// These overloads sit in the same namespace as the types so GoogleTest finds them by
// argument-dependent lookup.
template <typename T>
void PrintTo(const TVector<T>& V, std::ostream* Os)
{
	*Os << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

template <typename T>
void PrintTo(const TRotator<T>& R, std::ostream* Os)
{
	*Os << "P=" << R.Pitch << " Y=" << R.Yaw << " R=" << R.Roll;
}

template <typename T>
void PrintTo(const TQuat<T>& Q, std::ostream* Os)
{
	*Os << "(" << Q.X << ", " << Q.Y << ", " << Q.Z << ", " << Q.W << ")";
}
}
}

// Actual and Expected are evaluated twice, once for Equals and once for printing.
#define EXPECT_VECTOR_NEAR(Actual, Expected, Tolerance)                                                                \
	EXPECT_TRUE((Actual).Equals((Expected), (Tolerance)))                                                              \
		<< ::testing::PrintToString(Actual) << " vs " << ::testing::PrintToString(Expected)
