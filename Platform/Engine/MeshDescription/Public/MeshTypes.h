#pragma once

#include "CoreMinimal.h"

// The id of one element of a mesh description: its index in the element's array, or INDEX_NONE.
// Each kind of element has its own id type, so that a vertex id cannot be passed where a vertex
// instance id is expected.
struct FElementID
{
	constexpr FElementID() = default;
	constexpr FElementID(const int32 InIDValue)
		: IDValue(InIDValue)
	{
	}

	constexpr int32 GetValue() const { return IDValue; }
	constexpr operator int32() const { return IDValue; }

	friend constexpr bool operator==(const FElementID& A, const FElementID& B) { return A.IDValue == B.IDValue; }
	friend constexpr bool operator<(const FElementID& A, const FElementID& B) { return A.IDValue < B.IDValue; }
	friend uint32 GetTypeHash(const FElementID& ID) { return static_cast<uint32>(ID.IDValue); }

protected:
	int32 IDValue = INDEX_NONE;
};

#define ZEV_DECLARE_MESH_ELEMENT_ID(IDType)                                                                            \
	struct IDType : public FElementID                                                                                  \
	{                                                                                                                  \
		using FElementID::FElementID;                                                                                  \
		constexpr IDType() = default;                                                                                  \
		friend constexpr bool operator==(const IDType& A, const IDType& B) { return A.IDValue == B.IDValue; }          \
		friend constexpr bool operator<(const IDType& A, const IDType& B) { return A.IDValue < B.IDValue; }            \
		friend uint32 GetTypeHash(const IDType& ID) { return static_cast<uint32>(ID.IDValue); }                        \
		static const IDType Invalid;                                                                                   \
	};                                                                                                                 \
	inline const IDType IDType::Invalid = IDType(INDEX_NONE);

ZEV_DECLARE_MESH_ELEMENT_ID(FVertexID)
ZEV_DECLARE_MESH_ELEMENT_ID(FVertexInstanceID)
ZEV_DECLARE_MESH_ELEMENT_ID(FTriangleID)
ZEV_DECLARE_MESH_ELEMENT_ID(FPolygonID)
ZEV_DECLARE_MESH_ELEMENT_ID(FPolygonGroupID)

#undef ZEV_DECLARE_MESH_ELEMENT_ID
