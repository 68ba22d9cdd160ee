/*
 * Owns the mesh's per-corner normal and UV layers and the optional per-triangle material ids, each
 * holding a pointer to the parent mesh. The mesh forwards each new triangle through OnNewTriangle
 * and re-points the set with Reparent after a copy or move; the set passes both on to every layer
 * so all per-triangle arrays match the mesh's triangles.
 */
#include "DynamicMesh/DynamicMeshAttributeSet.h"

namespace UE::Geometry
{
// Each layer is sized to the parent's triangle count now, with every triangle's elements unset.
FDynamicMeshAttributeSet::FDynamicMeshAttributeSet(FDynamicMesh3* InParentMesh)
	: ParentMesh(InParentMesh)
{
	SetNumNormalLayers(1);
	SetNumUVLayers(1);
}

// Copied layers still point at Other's mesh, so Reparent at the end moves them all to
// InParentMesh.
FDynamicMeshAttributeSet::FDynamicMeshAttributeSet(const FDynamicMeshAttributeSet& Other, FDynamicMesh3* InParentMesh)
	: ParentMesh(InParentMesh)
{
	for (const TUniquePtr<FDynamicMeshNormalOverlay>& Layer : Other.NormalLayers)
	{
		NormalLayers.Add(MakeUnique<FDynamicMeshNormalOverlay>(*Layer));
	}
	for (const TUniquePtr<FDynamicMeshUVOverlay>& Layer : Other.UVLayers)
	{
		UVLayers.Add(MakeUnique<FDynamicMeshUVOverlay>(*Layer));
	}
	if (Other.MaterialIDAttrib.IsValid())
	{
		MaterialIDAttrib = MakeUnique<FDynamicMeshMaterialAttribute>(*Other.MaterialIDAttrib);
	}
	Reparent(InParentMesh);
}

FDynamicMeshAttributeSet::~FDynamicMeshAttributeSet() = default;

// Shrinking pops from the end, so lower layers keep their data; new layers start with every
// triangle unset.
void FDynamicMeshAttributeSet::SetNumNormalLayers(int32 Num)
{
	checkf(Num >= 0, TEXT("A negative number of normal layers (%d)"), Num);
	while (NormalLayers.Num() > Num)
	{
		NormalLayers.Pop();
	}
	while (NormalLayers.Num() < Num)
	{
		NormalLayers.Add(MakeUnique<FDynamicMeshNormalOverlay>(ParentMesh));
	}
}

FDynamicMeshNormalOverlay* FDynamicMeshAttributeSet::GetNormalLayer(int32 Index)
{
	checkf(Index >= 0 && Index < NormalLayers.Num(), TEXT("No normal layer %d (%d layers)"), Index, NormalLayers.Num());
	return NormalLayers[Index].Get();
}

// Forwards to the non-const version so the range check lives in one place.
const FDynamicMeshNormalOverlay* FDynamicMeshAttributeSet::GetNormalLayer(int32 Index) const
{
	return const_cast<FDynamicMeshAttributeSet*>(this)->GetNormalLayer(Index);
}

// Grows to three layers, keeping layer 0; a set with three or more is left alone.
void FDynamicMeshAttributeSet::EnableTangents()
{
	if (!HasTangentSpace())
	{
		SetNumNormalLayers(3);
	}
}

void FDynamicMeshAttributeSet::SetNumUVLayers(int32 Num)
{
	checkf(Num >= 0, TEXT("A negative number of UV layers (%d)"), Num);
	while (UVLayers.Num() > Num)
	{
		UVLayers.Pop();
	}
	while (UVLayers.Num() < Num)
	{
		UVLayers.Add(MakeUnique<FDynamicMeshUVOverlay>(ParentMesh));
	}
}

FDynamicMeshUVOverlay* FDynamicMeshAttributeSet::GetUVLayer(int32 Index)
{
	checkf(Index >= 0 && Index < UVLayers.Num(), TEXT("No UV layer %d (%d layers)"), Index, UVLayers.Num());
	return UVLayers[Index].Get();
}

const FDynamicMeshUVOverlay* FDynamicMeshAttributeSet::GetUVLayer(int32 Index) const
{
	return const_cast<FDynamicMeshAttributeSet*>(this)->GetUVLayer(Index);
}

// Every existing triangle starts at the int32 default, 0.
void FDynamicMeshAttributeSet::EnableMaterialID()
{
	if (!MaterialIDAttrib.IsValid())
	{
		MaterialIDAttrib = MakeUnique<FDynamicMeshMaterialAttribute>(ParentMesh);
	}
}

// Each layer checks that TriangleID equals its count, so this must be called once per new
// triangle, in id order.
void FDynamicMeshAttributeSet::OnNewTriangle(int32 TriangleID)
{
	for (TUniquePtr<FDynamicMeshNormalOverlay>& Layer : NormalLayers)
	{
		Layer->OnNewTriangle(TriangleID);
	}
	for (TUniquePtr<FDynamicMeshUVOverlay>& Layer : UVLayers)
	{
		Layer->OnNewTriangle(TriangleID);
	}
	if (MaterialIDAttrib.IsValid())
	{
		MaterialIDAttrib->OnNewTriangle(TriangleID);
	}
}

void FDynamicMeshAttributeSet::Reparent(FDynamicMesh3* InParentMesh)
{
	ParentMesh = InParentMesh;
	for (TUniquePtr<FDynamicMeshNormalOverlay>& Layer : NormalLayers)
	{
		Layer->Reparent(InParentMesh);
	}
	for (TUniquePtr<FDynamicMeshUVOverlay>& Layer : UVLayers)
	{
		Layer->Reparent(InParentMesh);
	}
	if (MaterialIDAttrib.IsValid())
	{
		MaterialIDAttrib->Reparent(InParentMesh);
	}
}
}
