/*
 * Gives tests a transient static mesh with one source model and a mesh description for LOD 0.
 * Tests then add material slots, polygon groups, corners, triangles and quads before
 * CommitAndBuild commits the description and builds. The constructor turns off normal, tangent and
 * lightmap UV generation, so the build keeps the normals, tangents and binormal signs the corners
 * carry. Every corner gets its own vertex and instance, so no two triangles share one.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "MeshDescription.h"
#include "StaticMeshAttributes.h"
#include "UObject/Package.h"

// Builds static meshes for the tests: one source model whose build keeps the given normals and
// tangents, and triangles whose corners each get a vertex and an instance of their own.
namespace StaticMeshTest
{
struct FCorner
{
	FVector3f Position;
	FVector2f UV = FVector2f::ZeroVector;
	FVector3f Normal = FVector3f(0.0f, 0.0f, 1.0f);
	FVector3f Tangent = FVector3f(1.0f, 0.0f, 0.0f);
	float BinormalSign = 1.0f;
};

class FMeshMaker
{
public:
	FMeshMaker()
		: Mesh(NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient))
	{
		FMeshBuildSettings& Settings = Mesh->AddSourceModel().BuildSettings;
		Settings.bRecomputeNormals = false;
		Settings.bRecomputeTangents = false;
		Settings.bUseMikkTSpace = false;
		Settings.bGenerateLightmapUVs = false;
		// Registration comes before any attribute array is written by AddGroup or AddCorner.
		Description = Mesh->CreateMeshDescription(0);
		FStaticMeshAttributes(*Description).Register();
	}

	// This is valid because the constructor added source model 0; the returned reference lets
	// callers change settings before CommitAndBuild.
	FMeshBuildSettings& Settings() { return Mesh->GetSourceModel(0).BuildSettings; }
	FStaticMeshAttributes Attributes() { return FStaticMeshAttributes(*Description); }

	FPolygonGroupID AddGroup(FName SlotName = NAME_None)
	{
		const FPolygonGroupID Group = Description->CreatePolygonGroup();
		// The slot name is what ties a group to a slot added by AddMaterialSlot.
		Attributes().GetPolygonGroupMaterialSlotNames()[Group] = SlotName;
		return Group;
	}

	FVertexInstanceID AddCorner(const FCorner& Corner)
	{
		FStaticMeshAttributes Attributes(*Description);
		const FVertexID Vertex = Description->CreateVertex();
		Attributes.GetVertexPositions()[Vertex] = Corner.Position;
		const FVertexInstanceID Instance = Description->CreateVertexInstance(Vertex);
		Attributes.GetVertexInstanceNormals()[Instance] = Corner.Normal;
		Attributes.GetVertexInstanceTangents()[Instance] = Corner.Tangent;
		Attributes.GetVertexInstanceBinormalSigns()[Instance] = Corner.BinormalSign;
		// Only UV channel 0 is set.
		Attributes.GetVertexInstanceUVs().Set(Instance, 0, Corner.UV);
		return Instance;
	}

	FTriangleID AddTriangle(FPolygonGroupID Group, const FCorner& A, const FCorner& B, const FCorner& C)
	{
		// A braced list is evaluated left to right, so A, B and C get their vertices in that
		// order.
		return Description->CreateTriangle(Group, {AddCorner(A), AddCorner(B), AddCorner(C)});
	}

	// Two triangles over a unit square at the given corner, in the XY plane.
	void AddQuad(FPolygonGroupID Group, FVector3f Origin, FCorner Template = FCorner())
	{
		FCorner Corners[4];
		const FVector3f Offsets[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Corners[Index] = Template;
			Corners[Index].Position = Origin + Offsets[Index];
			// With Origin (0,0,0) the corners are (0,0,0), (1,0,0), (1,1,0) and (0,1,0), with UVs
			// equal to their X and Y; the triangles 0-1-2 and 0-2-3 use six corners, hence six
			// vertices.
			Corners[Index].UV = FVector2f(Offsets[Index].X, Offsets[Index].Y);
		}
		AddTriangle(Group, Corners[0], Corners[1], Corners[2]);
		AddTriangle(Group, Corners[0], Corners[2], Corners[3]);
	}

	void AddMaterialSlot(FName ImportedSlotName)
	{
		// Slots take indices in call order; the name serves as both slot name and imported name,
		// and no material is set.
		Mesh->GetStaticMaterials().Add(FStaticMaterial(nullptr, ImportedSlotName, ImportedSlotName));
	}

	UStaticMesh* CommitAndBuild()
	{
		// The description is committed before Build so the build reads what the maker filled in.
		Mesh->CommitMeshDescription(0);
		Mesh->Build();
		return Mesh;
	}

	UStaticMesh* Mesh;
	FMeshDescription* Description;
};
} // namespace StaticMeshTest
