#pragma once

#include "CoreMinimal.h"

// A unit vector in four signed bytes, as vertex buffers keep normals and tangents. Packing rounds
// each component times 127 to the nearest integer (halves upwards) and clamps it to [-128, 127];
// a three-component vector gets 127 (that is 1) in W.
struct FPackedNormal
{
	union
	{
		struct
		{
			int8 X;
			int8 Y;
			int8 Z;
			int8 W;
		};
		uint32 Packed;
	} Vector;

	FPackedNormal() { Vector.Packed = 0; }
	FPackedNormal(const FVector3f& InVector) { *this = InVector; }
	FPackedNormal(const FVector4f& InVector) { *this = InVector; }

	void operator=(const FVector3f& InVector)
	{
		Vector.X = PackComponent(InVector.X);
		Vector.Y = PackComponent(InVector.Y);
		Vector.Z = PackComponent(InVector.Z);
		Vector.W = 127;
	}

	void operator=(const FVector4f& InVector)
	{
		Vector.X = PackComponent(InVector.X);
		Vector.Y = PackComponent(InVector.Y);
		Vector.Z = PackComponent(InVector.Z);
		Vector.W = PackComponent(InVector.W);
	}

	FVector3f ToFVector3f() const
	{
		return FVector3f(UnpackComponent(Vector.X), UnpackComponent(Vector.Y), UnpackComponent(Vector.Z));
	}

	FVector4f ToFVector4f() const
	{
		return FVector4f(
			UnpackComponent(Vector.X), UnpackComponent(Vector.Y), UnpackComponent(Vector.Z), UnpackComponent(Vector.W));
	}

	bool operator==(const FPackedNormal& Other) const { return Vector.Packed == Other.Vector.Packed; }
	bool operator!=(const FPackedNormal& Other) const { return Vector.Packed != Other.Vector.Packed; }

private:
	// Clamping to whole numbers before rounding down gives what clamping after it would, and a NaN
	// goes to -128. Moved up by 128 (exactly, in a double) the value is not negative, so truncation
	// rounds it down: no call to floor and no branch, which matters in loops over whole meshes.
	static int8 PackComponent(float Value)
	{
		const float Scaled = Value * 127.0f + 0.5f;
		const float AboveMin = Scaled > -128.0f ? Scaled : -128.0f;
		const float Clamped = AboveMin < 127.0f ? AboveMin : 127.0f;
		return static_cast<int8>(static_cast<int32>(static_cast<double>(Clamped) + 128.0) - 128);
	}

	static float UnpackComponent(int8 Value) { return static_cast<float>(Value) / 127.0f; }
};
