#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "GeometryTypes.h"
#include "IndexTypes.h"

namespace UE::Geometry
{
// Per-corner values of a mesh's triangles, kept as elements: each triangle names three
// element ids, and triangles that share a vertex may name different elements there (a
// seam: one vertex, two UVs). An element belongs to the one vertex it was first set at.
//
// SetTriangle refuses, leaving the triangle as it was: a triangle id that is not a
// triangle of the mesh (Failed_NotATriangle), an element id that was never appended
// (Failed_NotAVertex, the engine's code for a missing element), and an element that
// already belongs to another vertex, or is named twice in the triangle
// (Failed_InvalidNeighbourhood). Elements are never freed; setting a triangle that
// already has its elements is not supported here and stops with an assertion.
template <typename RealType, int32 ElementSize>
class TDynamicMeshOverlay
{
public:
	explicit TDynamicMeshOverlay(FDynamicMesh3* InParentMesh)
		: ParentMesh(InParentMesh)
	{
		ElementTriangles.Init(FIndex3i::Invalid(), ParentMesh->MaxTriangleID());
	}

	const FDynamicMesh3* GetParentMesh() const { return ParentMesh; }

	int32 AppendElement(const RealType* Value)
	{
		for (int32 Component = 0; Component < ElementSize; ++Component)
		{
			Elements.Add(Value[Component]);
		}
		ParentVertices.Add(IndexConstants::InvalidID);
		return ParentVertices.Num() - 1;
	}

	int32 ElementCount() const { return ParentVertices.Num(); }
	int32 MaxElementID() const { return ParentVertices.Num(); }
	bool IsElement(int32 ElementID) const { return ElementID >= 0 && ElementID < ParentVertices.Num(); }

	void GetElement(int32 ElementID, RealType* OutValue) const
	{
		CheckElement(ElementID);
		for (int32 Component = 0; Component < ElementSize; ++Component)
		{
			OutValue[Component] = Elements[ElementID * ElementSize + Component];
		}
	}

	void SetElement(int32 ElementID, const RealType* Value)
	{
		CheckElement(ElementID);
		for (int32 Component = 0; Component < ElementSize; ++Component)
		{
			Elements[ElementID * ElementSize + Component] = Value[Component];
		}
	}

	// The vertex the element belongs to, or InvalidID while no triangle uses it.
	int32 GetParentVertex(int32 ElementID) const
	{
		CheckElement(ElementID);
		return ParentVertices[ElementID];
	}

	EMeshResult SetTriangle(int32 TriangleID, const FIndex3i& TriElements)
	{
		if (!ParentMesh->IsTriangle(TriangleID))
		{
			return EMeshResult::Failed_NotATriangle;
		}
		checkf(!IsSetTriangle(TriangleID),
			TEXT("Triangle %d already has its elements; changing them is not supported by this stand-in"), TriangleID);
		const FIndex3i TriVertices = ParentMesh->GetTriangle(TriangleID);
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			if (!IsElement(TriElements[Corner]))
			{
				return EMeshResult::Failed_NotAVertex;
			}
		}
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const int32 Owner = ParentVertices[TriElements[Corner]];
			const bool bNamedTwice = TriElements[Corner] == TriElements[(Corner + 1) % 3];
			if (bNamedTwice || (Owner != IndexConstants::InvalidID && Owner != TriVertices[Corner]))
			{
				return EMeshResult::Failed_InvalidNeighbourhood;
			}
		}
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			ParentVertices[TriElements[Corner]] = TriVertices[Corner];
		}
		ElementTriangles[TriangleID] = TriElements;
		return EMeshResult::Ok;
	}

	// The triangle's elements; all InvalidID while they are not set.
	FIndex3i GetTriangle(int32 TriangleID) const
	{
		checkf(ParentMesh->IsTriangle(TriangleID), TEXT("%d is not a triangle of the mesh"), TriangleID);
		return ElementTriangles[TriangleID];
	}

	bool IsSetTriangle(int32 TriangleID) const
	{
		return ParentMesh->IsTriangle(TriangleID) && ElementTriangles[TriangleID].A != IndexConstants::InvalidID;
	}

	// Called by the attribute set as the mesh grows and when it is copied or moved.
	void OnNewTriangle(int32 TriangleID)
	{
		check(TriangleID == ElementTriangles.Num());
		ElementTriangles.Add(FIndex3i::Invalid());
	}
	void Reparent(FDynamicMesh3* InParentMesh) { ParentMesh = InParentMesh; }

protected:
	void CheckElement(int32 ElementID) const
	{
		checkf(IsElement(ElementID), TEXT("%d is not an element of the overlay (%d elements)"), ElementID,
			ParentVertices.Num());
	}

	FDynamicMesh3* ParentMesh;
	TArray<RealType> Elements;
	TArray<int32> ParentVertices;
	TArray<FIndex3i> ElementTriangles;
};

// An overlay whose elements are vectors (normals, tangents, UVs).
template <typename RealType, int32 ElementSize, typename VectorType>
class TDynamicMeshVectorOverlay : public TDynamicMeshOverlay<RealType, ElementSize>
{
	using Super = TDynamicMeshOverlay<RealType, ElementSize>;
	static_assert(sizeof(VectorType) == sizeof(RealType) * ElementSize, "the vector's components are the element");

public:
	using Super::AppendElement;
	using Super::GetElement;
	using Super::SetElement;
	using Super::Super;

	int32 AppendElement(const VectorType& Value) { return Super::AppendElement(&Value.X); }

	VectorType GetElement(int32 ElementID) const
	{
		VectorType Value;
		Super::GetElement(ElementID, &Value.X);
		return Value;
	}

	void SetElement(int32 ElementID, const VectorType& Value) { Super::SetElement(ElementID, &Value.X); }
};

using FDynamicMeshUVOverlay = TDynamicMeshVectorOverlay<float, 2, FVector2f>;
using FDynamicMeshNormalOverlay = TDynamicMeshVectorOverlay<float, 3, FVector3f>;
}
