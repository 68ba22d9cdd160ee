// Copyright ZEV. All Rights Reserved.

#include "ZEVRuntimeUtils.h"

using namespace ZevWeftaCore;

FVector4f ZEVRuntimeUtils::ToFVector4f(const Vec4& Vector)
{
	return FVector4f(Vector.X, Vector.Y, Vector.Z, Vector.W);
}

Vec3 ZEVRuntimeUtils::ToVec3(const FVector3f& Vector)
{
	return Vec3{Vector.X, Vector.Y, Vector.Z};
}

Vec2 ZEVRuntimeUtils::ToVec2(const FVector2f& Vector)
{
	return Vec2{Vector.X, Vector.Y};
}

Transform ZEVRuntimeUtils::ToTransfrom(const FTransform3f& InTransform)
{
	const FQuat4f Rotation = InTransform.GetRotation();
	Transform Result;
	Result.Part1 = ToVec3(InTransform.GetTranslation());
	Result.Part2 = ToVec3(InTransform.GetScale3D());
	Result.Part3 = Vec4{Rotation.X, Rotation.Y, Rotation.Z, Rotation.W};
	return Result;
}

FTransform3f ZEVRuntimeUtils::ToFTransfrom3f(const Transform& InTransform)
{
	FQuat4f Rotation(InTransform.Part3.X, InTransform.Part3.Y, InTransform.Part3.Z, InTransform.Part3.W);
	if (Rotation.ContainsNaN())
	{
		Rotation = FQuat4f::Identity;
	}
	else if (!Rotation.IsNormalized())
	{
		// Also turns a zeroed rotation, as a sender may leave it, into no rotation.
		Rotation.Normalize();
	}
	return FTransform3f(Rotation, ToFVector3f(InTransform.Part1), ToFVector3f(InTransform.Part2));
}

FTransform3f ZEVRuntimeUtils::ToSubstanceUV(const Transform& UVTransform)
{
	return ToFTransfrom3f(UVTransform);
}

std::vector<Vec2> ZEVRuntimeUtils::ToArrVec2(const TArray<FVector2f>& UVs)
{
	std::vector<Vec2> Result;
	Result.reserve(UVs.Num());
	for (const FVector2f& UV : UVs)
	{
		Result.push_back(ToVec2(UV));
	}
	return Result;
}

std::vector<int32_t> ZEVRuntimeUtils::ToArrInt(const TArray<uint32>& Indices)
{
	std::vector<int32_t> Result;
	Result.reserve(Indices.Num());
	for (const uint32 Index : Indices)
	{
		// An index past the int32 range becomes negative, which the tangent code skips as out of range.
		Result.push_back(static_cast<int32_t>(Index));
	}
	return Result;
}
