#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"

namespace UE::Geometry
{
// One value per triangle. A new triangle starts with the attribute's initial value
// (0 for material ids); reading or writing a triangle the mesh does not have stops
// with an assertion.
template <typename AttribValueType>
class TDynamicMeshScalarTriangleAttribute
{
public:
	explicit TDynamicMeshScalarTriangleAttribute(FDynamicMesh3* InParentMesh, AttribValueType InInitialValue = {})
		: ParentMesh(InParentMesh)
		, InitialValue(InInitialValue)
	{
		Values.Init(InitialValue, ParentMesh->MaxTriangleID());
	}

	const FDynamicMesh3* GetParentMesh() const { return ParentMesh; }

	AttribValueType GetValue(int32 TriangleID) const
	{
		CheckTriangle(TriangleID);
		return Values[TriangleID];
	}

	void SetValue(int32 TriangleID, AttribValueType Value)
	{
		CheckTriangle(TriangleID);
		Values[TriangleID] = Value;
	}

	// Called by the attribute set as the mesh grows and when it is copied or moved.
	void OnNewTriangle(int32 TriangleID)
	{
		check(TriangleID == Values.Num());
		Values.Add(InitialValue);
	}
	void Reparent(FDynamicMesh3* InParentMesh) { ParentMesh = InParentMesh; }

private:
	void CheckTriangle(int32 TriangleID) const
	{
		checkf(ParentMesh->IsTriangle(TriangleID), TEXT("%d is not a triangle of the mesh"), TriangleID);
	}

	FDynamicMesh3* ParentMesh;
	AttribValueType InitialValue;
	TArray<AttribValueType> Values;
};

using FDynamicMeshMaterialAttribute = TDynamicMeshScalarTriangleAttribute<int32>;
}
