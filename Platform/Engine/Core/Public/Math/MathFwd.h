/*
 * Declares the math templates without defining them, so headers can name them by reference,
 * pointer or return type. It binds the engine's short type names to float or double
 * instantiations. It also holds the byte hash that GetTypeHash for integer points, integer
 * vectors, matrices and quaternions feeds their raw storage into.
 */
#pragma once

#include "CoreTypes.h"

// Forward declarations of the math types. The templates take the component
// type; the F names without a suffix use double (large world coordinates),
// the "f" names float and the "d" names double.
namespace UE
{
namespace Math
{
// These are declarations only: a translation unit that needs a member or the size of one of these
// types must also include its defining header.
template <typename T>
struct TVector;
template <typename T>
struct TVector2;
template <typename T>
struct TVector4;
template <typename T>
struct TRotator;
template <typename T>
struct TQuat;
template <typename T>
struct TMatrix;
template <typename T>
struct TPlane;
template <typename T>
struct TTransform;
template <typename T>
struct TBox;
// TBoxSphereBounds takes its own extent type, and the aliases below always pass the same type for
// both parameters.
template <typename T, typename TExtent>
struct TBoxSphereBounds;
template <typename T>
struct TIntPoint;
template <typename T>
struct TIntVector3;
template <typename T>
class TRotationMatrix;
template <typename T>
class TRotationTranslationMatrix;
template <typename T>
class TQuatRotationMatrix;
template <typename T>
class TQuatRotationTranslationMatrix;
template <typename T>
class TTranslationMatrix;
template <typename T>
class TScaleMatrix;

namespace Private
{
// Hashes the bytes of a plain math value (FNV-1a).
inline uint32 HashComponents(const void* Data, SIZE_T Size)
{
	// Walks the bytes in memory order, so the hash depends on the object's exact representation,
	// including padding and byte order.
	const uint8* Bytes = static_cast<const uint8*>(Data);
	// The seed is returned unchanged when Size is 0.
	uint32 Hash = 2166136261u;
	for (SIZE_T Index = 0; Index < Size; ++Index)
	{
		// Each step XORs one byte in and then multiplies, wrapping modulo 2^32 because the
		// arithmetic is on uint32.
		Hash = (Hash ^ Bytes[Index]) * 16777619u;
	}
	return Hash;
}
}
}
}

// Only these two colour types are declared here, at global scope rather than in UE::Math. Among
// the aliases that follow, several names share one type, such as FVector and FVector3d or
// FIntPoint and FInt32Point, so two overloads cannot differ only by them.
struct FLinearColor;
struct FColor;

using FVector = UE::Math::TVector<double>;
using FVector3f = UE::Math::TVector<float>;
using FVector3d = UE::Math::TVector<double>;
using FVector2D = UE::Math::TVector2<double>;
using FVector2f = UE::Math::TVector2<float>;
using FVector2d = UE::Math::TVector2<double>;
using FVector4 = UE::Math::TVector4<double>;
using FVector4f = UE::Math::TVector4<float>;
using FVector4d = UE::Math::TVector4<double>;
using FRotator = UE::Math::TRotator<double>;
using FRotator3f = UE::Math::TRotator<float>;
using FRotator3d = UE::Math::TRotator<double>;
using FQuat = UE::Math::TQuat<double>;
using FQuat4f = UE::Math::TQuat<float>;
using FQuat4d = UE::Math::TQuat<double>;
using FMatrix = UE::Math::TMatrix<double>;
using FMatrix44f = UE::Math::TMatrix<float>;
using FMatrix44d = UE::Math::TMatrix<double>;
using FPlane = UE::Math::TPlane<double>;
using FPlane4f = UE::Math::TPlane<float>;
using FPlane4d = UE::Math::TPlane<double>;
using FTransform = UE::Math::TTransform<double>;
using FTransform3f = UE::Math::TTransform<float>;
using FTransform3d = UE::Math::TTransform<double>;
using FBox = UE::Math::TBox<double>;
using FBox3f = UE::Math::TBox<float>;
using FBox3d = UE::Math::TBox<double>;
using FBoxSphereBounds = UE::Math::TBoxSphereBounds<double, double>;
using FBoxSphereBounds3f = UE::Math::TBoxSphereBounds<float, float>;
using FBoxSphereBounds3d = UE::Math::TBoxSphereBounds<double, double>;
using FIntPoint = UE::Math::TIntPoint<int32>;
using FInt32Point = UE::Math::TIntPoint<int32>;
using FIntVector = UE::Math::TIntVector3<int32>;
using FInt32Vector = UE::Math::TIntVector3<int32>;
using FInt32Vector3 = UE::Math::TIntVector3<int32>;
using FRotationMatrix = UE::Math::TRotationMatrix<double>;
using FRotationMatrix44f = UE::Math::TRotationMatrix<float>;
using FRotationTranslationMatrix = UE::Math::TRotationTranslationMatrix<double>;
using FRotationTranslationMatrix44f = UE::Math::TRotationTranslationMatrix<float>;
using FQuatRotationMatrix = UE::Math::TQuatRotationMatrix<double>;
using FQuatRotationMatrix44f = UE::Math::TQuatRotationMatrix<float>;
using FQuatRotationTranslationMatrix = UE::Math::TQuatRotationTranslationMatrix<double>;
using FQuatRotationTranslationMatrix44f = UE::Math::TQuatRotationTranslationMatrix<float>;
using FTranslationMatrix = UE::Math::TTranslationMatrix<double>;
using FTranslationMatrix44f = UE::Math::TTranslationMatrix<float>;
using FScaleMatrix = UE::Math::TScaleMatrix<double>;
using FScaleMatrix44f = UE::Math::TScaleMatrix<float>;
