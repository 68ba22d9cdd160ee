// Copyright ZEV. All Rights Reserved.

// The mesh data of a geometry cache's samples: what the base mesh gives every sample once, and what
// each animation frame replaces.

#include "Async/ParallelFor.h"
#include "GeometryCacheMeshData.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVRuntimeUtils.h"

#include <cstring>

namespace
{
/** A batch under construction: its material and its own triangles, laid out once all are known. */
struct FBatchUnderConstruction
{
	uint32 MaterialIndex = 0;
	TArray<uint32> Indices;
};

int64 CountVertices(const ZevWeftaCore::SurfaceMesh& Mesh)
{
	int64 Count = 0;
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		Count += (int64)Surface.Positions.size();
	}
	return Count;
}

/** One texture coordinate per position of every surface; a surface short of UVs gets zeros. */
void AppendTextureCoordinates(const ZevWeftaCore::SurfaceMesh& Mesh, TArray<FVector2f>& OutUVs)
{
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		for (size_t Index = 0; Index < Surface.Positions.size(); ++Index)
		{
			OutUVs.Add(Index < Surface.UVs.size() ? ZEVRuntimeUtils::ToFVector2f(Surface.UVs[Index]) : FVector2f(0.0f));
		}
	}
}

/** Vertices a thread packs at a time: each block is written by one thread only. */
constexpr int32 VerticesPerBlock = 8192;

/** The box of the positions, its extremes kept in plain floats that stay in registers. */
FBox3f BoundPositions(const TArray<FVector3f>& Positions)
{
	if (Positions.Num() == 0)
	{
		return FBox3f(ForceInit);
	}
	float MinX = Positions[0].X, MinY = Positions[0].Y, MinZ = Positions[0].Z;
	float MaxX = MinX, MaxY = MinY, MaxZ = MinZ;
	for (const FVector3f& Position : Positions)
	{
		MinX = Position.X < MinX ? Position.X : MinX;
		MinY = Position.Y < MinY ? Position.Y : MinY;
		MinZ = Position.Z < MinZ ? Position.Z : MinZ;
		MaxX = Position.X > MaxX ? Position.X : MaxX;
		MaxY = Position.Y > MaxY ? Position.Y : MaxY;
		MaxZ = Position.Z > MaxZ ? Position.Z : MaxZ;
	}
	return FBox3f(FVector3f(MinX, MinY, MinZ), FVector3f(MaxX, MaxY, MaxZ));
}

/** Whether a corner names a position of its own surface that the mesh's vertex numbering holds. */
bool IsCornerInMesh(const ZevWeftaCore::Surface& Surface, int32_t Corner, int64 NumVertices)
{
	const int64 Vertex = (int64)Surface.BaseVertexIndex + Corner;
	return Corner >= 0 && (size_t)Corner < Surface.Positions.size() && Vertex >= 0 && Vertex < NumVertices;
}
} // namespace

void ZEVEditorUtils::GenerateMeshDataFromMeshSequence(
	const ZevWeftaCore::SurfaceMesh& Mesh, FGeometryCacheMeshData& MeshData)
{
	MeshData.VertexInfo.bHasTangentX = true;
	MeshData.VertexInfo.bHasTangentZ = true;
	MeshData.VertexInfo.bHasUV0 = true;
	MeshData.Indices.Empty();
	MeshData.TextureCoordinates.Empty();
	MeshData.BatchesInfo.Empty();

	const int64 NumVertices = CountVertices(Mesh);
	AppendTextureCoordinates(Mesh, MeshData.TextureCoordinates);

	// Each batch collects its own triangles and takes its index range only at the end, so that a
	// batch shared by surfaces that are not next to each other still covers exactly its triangles.
	TArray<FBatchUnderConstruction> Batches;
	int32 DroppedTriangles = 0;
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		const bool bSingleGroup = Surface.Groups.size() <= 1;
		for (const ZevWeftaCore::SurfaceGroup& Group : Surface.Groups)
		{
			const uint32 MaterialIndex = (uint32)FZEVMeshMaterials::FindMaterialIndex(Mesh, Group.MaterialId);
			FBatchUnderConstruction* Batch = nullptr;
			if (bSingleGroup)
			{
				Batch = Batches.FindByPredicate([MaterialIndex](const FBatchUnderConstruction& Candidate) {
					return Candidate.MaterialIndex == MaterialIndex;
				});
			}
			if (!Batch)
			{
				Batch = &Batches.AddDefaulted_GetRef();
				Batch->MaterialIndex = MaterialIndex;
			}

			// A trailing one or two indices make no triangle.
			for (size_t First = 0; First + 2 < Group.Indices.size(); First += 3)
			{
				const int32_t* Corners = &Group.Indices[First];
				if (!IsCornerInMesh(Surface, Corners[0], NumVertices) ||
					!IsCornerInMesh(Surface, Corners[1], NumVertices) ||
					!IsCornerInMesh(Surface, Corners[2], NumVertices))
				{
					++DroppedTriangles;
					continue;
				}
				for (int32 Corner = 0; Corner < 3; ++Corner)
				{
					Batch->Indices.Add((uint32)(Surface.BaseVertexIndex + Corners[Corner]));
				}
			}
		}
	}

	for (const FBatchUnderConstruction& Batch : Batches)
	{
		if (Batch.Indices.Num() == 0)
		{
			continue;
		}
		FGeometryCacheMeshBatchInfo& Info = MeshData.BatchesInfo.AddDefaulted_GetRef();
		Info.StartIndex = (uint32)MeshData.Indices.Num();
		Info.NumTriangles = (uint32)(Batch.Indices.Num() / 3);
		Info.MaterialIndex = Batch.MaterialIndex;
		MeshData.Indices.Append(Batch.Indices);
	}
	MeshData.BoundingBox = FBox3f(MeshData.Positions);

	if (DroppedTriangles > 0)
	{
		UE_LOG(LogTemp, Warning,
			TEXT("Geometry cache: dropped %d triangles with a corner outside their surface or the mesh."),
			DroppedTriangles);
	}
}

namespace UE::ZEVWeftaEditor::GeometryCache
{
FZEVFrameSampleWriter::FZEVFrameSampleWriter(const FGeometryCacheMeshData& BaseMeshData)
	: NumVertices(BaseMeshData.TextureCoordinates.Num())
	, UVs(ZEVRuntimeUtils::ToArrVec2(BaseMeshData.TextureCoordinates))
	, Indices(ZEVRuntimeUtils::ToArrInt(BaseMeshData.Indices))
{
}

bool FZEVFrameSampleWriter::Write(const ZevWeftaCore::MeshFrame& Frame, FGeometryCacheMeshData& MeshData)
{
	if (Frame.Positions.size() != (size_t)NumVertices || Frame.Normals.size() != (size_t)NumVertices)
	{
		return false;
	}
	ZEVRuntimeUtils::ComputeTangentSpace(Frame.Positions, UVs, Frame.Normals, Indices, TangentsY, TangentsX);

	MeshData.Positions.SetNumUninitialized(NumVertices, EAllowShrinking::No);
	MeshData.TangentsZ.SetNumUninitialized(NumVertices, EAllowShrinking::No);
	MeshData.TangentsX.SetNumUninitialized(NumVertices, EAllowShrinking::No);
	FVector3f* Positions = MeshData.Positions.GetData();
	FPackedNormal* Normals = MeshData.TangentsZ.GetData();
	FPackedNormal* Tangents = MeshData.TangentsX.GetData();
	const FVector3f* FrameTangents = TangentsX.GetData();
	static_assert(sizeof(ZevWeftaCore::Vec3) == sizeof(FVector3f), "A frame's positions copy as they are");
	const ZevWeftaCore::Vec3* FrameNormals = Frame.Normals.data();
	const int32 NumBlocks = FMath::DivideAndRoundUp(NumVertices, VerticesPerBlock);
	ParallelFor(NumBlocks, [&](int32 Block) {
		const int32 First = Block * VerticesPerBlock;
		const int32 Last = FMath::Min(First + VerticesPerBlock, NumVertices);
		std::memcpy(static_cast<void*>(Positions + First), Frame.Positions.data() + First,
			sizeof(FVector3f) * (size_t)(Last - First));
		for (int32 Vertex = First; Vertex < Last; ++Vertex)
		{
			Normals[Vertex] = ZEVRuntimeUtils::ToFVector3f(FrameNormals[Vertex]);
			Tangents[Vertex] = FrameTangents[Vertex];
		}
	});
	// The bounds are this frame's own: the cache culls and frames each sample by them.
	const FBox3f Bounds = BoundPositions(MeshData.Positions);
	MeshData.BoundingBox = Bounds;
	return true;
}
} // namespace UE::ZEVWeftaEditor::GeometryCache
