#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "DynamicMesh/DynamicMeshOverlay.h"
#include "DynamicMesh/DynamicMeshTriangleAttribute.h"
#include "Templates/UniquePtr.h"

namespace UE::Geometry
{
// The attributes of a dynamic mesh: normal layers (0 the normals; with tangents on, 1
// the tangents and 2 the bitangents), UV layers and the per-triangle material id. A new
// set has one normal layer and one UV layer, as the engine's has.
class GEOMETRYCORE_API FDynamicMeshAttributeSet
{
public:
	explicit FDynamicMeshAttributeSet(FDynamicMesh3* InParentMesh);
	// A deep copy that belongs to another mesh (the copy of Other's mesh).
	FDynamicMeshAttributeSet(const FDynamicMeshAttributeSet& Other, FDynamicMesh3* InParentMesh);
	FDynamicMeshAttributeSet(const FDynamicMeshAttributeSet&) = delete;
	FDynamicMeshAttributeSet& operator=(const FDynamicMeshAttributeSet&) = delete;
	~FDynamicMeshAttributeSet();

	const FDynamicMesh3* GetParentMesh() const { return ParentMesh; }

	// Normal layers. A layer index past the last stops with an assertion.
	int32 NumNormalLayers() const { return NormalLayers.Num(); }
	void SetNumNormalLayers(int32 Num);
	FDynamicMeshNormalOverlay* GetNormalLayer(int32 Index);
	const FDynamicMeshNormalOverlay* GetNormalLayer(int32 Index) const;
	FDynamicMeshNormalOverlay* PrimaryNormals() { return GetNormalLayer(0); }
	const FDynamicMeshNormalOverlay* PrimaryNormals() const { return GetNormalLayer(0); }

	// Tangents and bitangents are normal layers 1 and 2; null until enabled.
	void EnableTangents();
	bool HasTangentSpace() const { return NormalLayers.Num() >= 3; }
	FDynamicMeshNormalOverlay* PrimaryTangents() { return HasTangentSpace() ? NormalLayers[1].Get() : nullptr; }
	const FDynamicMeshNormalOverlay* PrimaryTangents() const
	{
		return HasTangentSpace() ? NormalLayers[1].Get() : nullptr;
	}
	FDynamicMeshNormalOverlay* PrimaryBiTangents() { return HasTangentSpace() ? NormalLayers[2].Get() : nullptr; }
	const FDynamicMeshNormalOverlay* PrimaryBiTangents() const
	{
		return HasTangentSpace() ? NormalLayers[2].Get() : nullptr;
	}

	// UV layers. A layer index past the last stops with an assertion.
	int32 NumUVLayers() const { return UVLayers.Num(); }
	void SetNumUVLayers(int32 Num);
	FDynamicMeshUVOverlay* GetUVLayer(int32 Index);
	const FDynamicMeshUVOverlay* GetUVLayer(int32 Index) const;
	FDynamicMeshUVOverlay* PrimaryUV() { return GetUVLayer(0); }
	const FDynamicMeshUVOverlay* PrimaryUV() const { return GetUVLayer(0); }

	// Material ids: null until enabled; every triangle starts at 0.
	void EnableMaterialID();
	bool HasMaterialID() const { return MaterialIDAttrib.IsValid(); }
	FDynamicMeshMaterialAttribute* GetMaterialID() { return MaterialIDAttrib.Get(); }
	const FDynamicMeshMaterialAttribute* GetMaterialID() const { return MaterialIDAttrib.Get(); }

	// Called by the mesh.
	void OnNewTriangle(int32 TriangleID);
	void Reparent(FDynamicMesh3* InParentMesh);

private:
	FDynamicMesh3* ParentMesh;
	TArray<TUniquePtr<FDynamicMeshNormalOverlay>> NormalLayers;
	TArray<TUniquePtr<FDynamicMeshUVOverlay>> UVLayers;
	TUniquePtr<FDynamicMeshMaterialAttribute> MaterialIDAttrib;
};
}
