#pragma once

#include "CoreMinimal.h"

namespace UE::Geometry
{
namespace IndexConstants
{
// The id that names no vertex, triangle, edge or element.
constexpr int32 InvalidID = -1;
}

// A pair of ids: the two vertices of an edge, or the (up to) two triangles beside it.
struct FIndex2i
{
	int32 A = 0;
	int32 B = 0;

	constexpr FIndex2i() = default;
	constexpr FIndex2i(int32 InA, int32 InB)
		: A(InA)
		, B(InB)
	{
	}

	static constexpr FIndex2i Zero() { return FIndex2i(0, 0); }
	static constexpr FIndex2i Invalid() { return FIndex2i(IndexConstants::InvalidID, IndexConstants::InvalidID); }

	int32& operator[](int32 Index)
	{
		checkf(Index >= 0 && Index < 2, TEXT("FIndex2i has no component %d"), Index);
		return Index == 0 ? A : B;
	}
	const int32& operator[](int32 Index) const
	{
		checkf(Index >= 0 && Index < 2, TEXT("FIndex2i has no component %d"), Index);
		return Index == 0 ? A : B;
	}

	constexpr bool operator==(const FIndex2i& Other) const { return A == Other.A && B == Other.B; }
	constexpr bool operator!=(const FIndex2i& Other) const { return !(*this == Other); }
};

// Three ids: the vertices of a triangle, or a triangle's elements in an overlay.
struct FIndex3i
{
	int32 A = 0;
	int32 B = 0;
	int32 C = 0;

	constexpr FIndex3i() = default;
	constexpr FIndex3i(int32 InA, int32 InB, int32 InC)
		: A(InA)
		, B(InB)
		, C(InC)
	{
	}

	static constexpr FIndex3i Zero() { return FIndex3i(0, 0, 0); }
	static constexpr FIndex3i Invalid()
	{
		return FIndex3i(IndexConstants::InvalidID, IndexConstants::InvalidID, IndexConstants::InvalidID);
	}

	int32& operator[](int32 Index)
	{
		checkf(Index >= 0 && Index < 3, TEXT("FIndex3i has no component %d"), Index);
		return Index == 0 ? A : (Index == 1 ? B : C);
	}
	const int32& operator[](int32 Index) const
	{
		checkf(Index >= 0 && Index < 3, TEXT("FIndex3i has no component %d"), Index);
		return Index == 0 ? A : (Index == 1 ? B : C);
	}

	constexpr bool Contains(int32 Value) const { return A == Value || B == Value || C == Value; }

	constexpr bool operator==(const FIndex3i& Other) const { return A == Other.A && B == Other.B && C == Other.C; }
	constexpr bool operator!=(const FIndex3i& Other) const { return !(*this == Other); }
};
}
