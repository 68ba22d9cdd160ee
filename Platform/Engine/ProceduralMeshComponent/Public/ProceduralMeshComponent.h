// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "ProceduralMeshComponent.generated.h"

// The tangent of a procedural mesh vertex and whether its bitangent is flipped.
struct FProcMeshTangent
{
	FProcMeshTangent() = default;
	FProcMeshTangent(FVector InTangentX, bool bInFlipTangentY)
		: TangentX(InTangentX)
		, bFlipTangentY(bInFlipTangentY)
	{
	}

	FVector TangentX = FVector(1.0, 0.0, 0.0);
	bool bFlipTangentY = false;
};

struct FProcMeshVertex
{
	FVector Position = FVector::ZeroVector;
	FVector Normal = FVector(0.0, 0.0, 1.0);
	FProcMeshTangent Tangent;
	FColor Color = FColor(255, 255, 255, 255);
	FVector2D UV0 = FVector2D::ZeroVector;
	FVector2D UV1 = FVector2D::ZeroVector;
	FVector2D UV2 = FVector2D::ZeroVector;
	FVector2D UV3 = FVector2D::ZeroVector;
};

// One section: its vertices and triangles (three indices into ProcVertexBuffer each).
struct FProcMeshSection
{
	TArray<FProcMeshVertex> ProcVertexBuffer;
	TArray<uint32> ProcIndexBuffer;
	bool bEnableCollision = false;
	bool bSectionVisible = true;
	// How many UV channels the section was given (1 to 4); the others read as zero.
	int32 NumUVChannels = 1;
};

// A mesh made of sections handed over by code. Headless it only holds its geometry and its
// material per section; collision is recorded, not built.
UCLASS()
class PROCEDURALMESHCOMPONENT_API UProceduralMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	// Replaces (or adds) the section. The per-vertex lists may be empty, else they must hold one
	// entry per vertex; a UV list that is empty leaves that channel at zero. Triangles must come in
	// threes and name vertices of the section.
	void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
		const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FVector2D>& UV1,
		const TArray<FVector2D>& UV2, const TArray<FVector2D>& UV3, const TArray<FColor>& VertexColors,
		const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);

	int32 GetNumSections() const { return ProcMeshSections.Num(); }
	// The section, null for an index without one.
	FProcMeshSection* GetProcMeshSection(int32 SectionIndex);
	const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;

	// Whether the mesh's triangles serve as its simple collision too.
	bool bUseComplexAsSimpleCollision = true;

protected:
	// One material slot per section; the component's overrides are its only materials.
	int32 GetNumMeshMaterials() const override { return GetNumSections(); }

private:
	TArray<FProcMeshSection> ProcMeshSections;
};
