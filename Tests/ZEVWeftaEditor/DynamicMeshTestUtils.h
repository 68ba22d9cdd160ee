// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "Engine/StaticMesh.h"
#include "StaticMeshResources.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVDynamicMeshData.h"

#include <vector>

#include "MaterialTestUtils.h"

namespace ZEVWeftaEditorTests
{
/**
 * A flat strip of NumPositions vertices at BaseVertexIndex: position i lies at (i / 2, i % 2, 0)
 * times ten, faces +Z and has the UV (i / 100, 0.5 + i / 1000) unless bUVs is false. Consecutive
 * strip triangles (StripTriangles) are manifold.
 */
inline ZevWeftaCore::Surface MakeStripSurface(int32 NumPositions, int32 BaseVertexIndex, bool bUVs = true)
{
	ZevWeftaCore::Surface Surface;
	Surface.BaseVertexIndex = BaseVertexIndex;
	for (int32 Index = 0; Index < NumPositions; ++Index)
	{
		Surface.Positions.push_back(
			{10.0f * static_cast<float>(Index / 2), 10.0f * static_cast<float>(Index % 2), 0.0f});
		Surface.Normals.push_back({0.0f, 0.0f, 1.0f});
		if (bUVs)
		{
			Surface.UVs.push_back({static_cast<float>(Index) / 100.0f, 0.5f + static_cast<float>(Index) / 1000.0f});
		}
	}
	return Surface;
}

/** Count triangles along a strip of at least Count + 2 vertices, each wound like the first. */
inline std::vector<int32_t> StripTriangles(int32 Count)
{
	std::vector<int32_t> Indices;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const bool bEven = Index % 2 == 0;
		Indices.insert(Indices.end(), {Index, bEven ? Index + 1 : Index + 2, bEven ? Index + 2 : Index + 1});
	}
	return Indices;
}

inline ZevWeftaCore::SurfaceGroup MakeGroup(int32 MaterialId, std::vector<int32_t> Indices)
{
	ZevWeftaCore::SurfaceGroup Group;
	Group.MaterialId = MaterialId;
	Group.Indices = std::move(Indices);
	return Group;
}

inline ZevWeftaCore::Material MakeMeshMaterial(
	int32 Id, const char* Name, ZevWeftaCore::MaterialType Type = ZevWeftaCore::MaterialType::Matte)
{
	ZevWeftaCore::Material Result;
	Result.Id = Id;
	Result.Name = Name;
	Result.Type = Type;
	return Result;
}

/** The material code's editor session, building a received mesh into one dynamic mesh data value. */
class FDynamicMeshDataTest : public FMaterialTest
{
protected:
	void Build(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name = TEXT("Shirt"))
	{
		ZEVEditorUtils::SurfaceMeshToDynamicMeshData(Mesh, Name, &Data);
	}

	const UE::Geometry::FDynamicMesh3& GetMesh() const
	{
		check(Data.DynamicMesh.IsValid());
		return *Data.DynamicMesh;
	}

	/** The static meshes built in the transient package. */
	static TArray<UStaticMesh*> FindTransientStaticMeshes()
	{
		TArray<UStaticMesh*> Meshes;
		ForEachObjectWithOuter(GetTransientPackage(), [&Meshes](UObject* Object) {
			if (UStaticMesh* StaticMesh = Cast<UStaticMesh>(Object))
			{
				Meshes.Add(StaticMesh);
			}
		});
		return Meshes;
	}

	FZEVDynamicMeshData Data;
};
} // namespace ZEVWeftaEditorTests
