// Copyright ZEV. All Rights Reserved.

#include "ProceduralMeshComponent.h"

#include "Modules/ModuleManager.h"

void UProceduralMeshComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices,
	const TArray<int32>& Triangles, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
	const TArray<FVector2D>& UV1, const TArray<FVector2D>& UV2, const TArray<FVector2D>& UV3,
	const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision)
{
	// All the count checks run before the section is touched. Each optional per-vertex list must
	// be empty or match the vertex count: with 4 vertices, 0 or 4 normals pass, but 3 fail.
	checkf(SectionIndex >= 0, TEXT("%s: section index %d"), *GetName(), SectionIndex);
	const int32 NumVertices = Vertices.Num();
	auto CheckPerVertex = [this, NumVertices](int32 Count, const TCHAR* What) {
		checkf(Count == 0 || Count == NumVertices, TEXT("%s: %d %s for %d vertices"), *GetName(), Count, What,
			NumVertices);
	};
	CheckPerVertex(Normals.Num(), TEXT("normals"));
	CheckPerVertex(UV0.Num(), TEXT("UV0 entries"));
	CheckPerVertex(UV1.Num(), TEXT("UV1 entries"));
	CheckPerVertex(UV2.Num(), TEXT("UV2 entries"));
	CheckPerVertex(UV3.Num(), TEXT("UV3 entries"));
	CheckPerVertex(VertexColors.Num(), TEXT("colours"));
	CheckPerVertex(Tangents.Num(), TEXT("tangents"));
	checkf(Triangles.Num() % 3 == 0, TEXT("%s: %d triangle indices"), *GetName(), Triangles.Num());

	// Growing the array fills any skipped indices with empty default sections; creating section 2
	// on an empty component gives three sections, with 0 and 1 empty.
	if (SectionIndex >= ProcMeshSections.Num())
	{
		ProcMeshSections.SetNum(SectionIndex + 1);
	}
	FProcMeshSection& Section = ProcMeshSections[SectionIndex];
	// Resets the section so that nothing from an earlier call, such as old vertices or indices,
	// survives.
	Section = FProcMeshSection();
	Section.bEnableCollision = bCreateCollision;
	// The highest non-empty UV list sets the channel count, not the number of lists given: passing
	// only UV0 and UV2 gives 3 channels, with UV1 at zero.
	Section.NumUVChannels = UV3.Num() > 0 ? 4 : UV2.Num() > 0 ? 3 : UV1.Num() > 0 ? 2 : 1;
	for (int32 Index = 0; Index < NumVertices; ++Index)
	{
		FProcMeshVertex& Vertex = Section.ProcVertexBuffer.AddDefaulted_GetRef();
		Vertex.Position = Vertices[Index];
		// Missing normals, tangents and colours keep the FProcMeshVertex defaults (normal +Z,
		// tangent +X, white), while missing UVs are zero.
		if (Normals.Num() > 0)
		{
			Vertex.Normal = Normals[Index];
		}
		if (Tangents.Num() > 0)
		{
			Vertex.Tangent = Tangents[Index];
		}
		if (VertexColors.Num() > 0)
		{
			Vertex.Color = VertexColors[Index];
		}
		Vertex.UV0 = UV0.Num() > 0 ? UV0[Index] : FVector2D::ZeroVector;
		Vertex.UV1 = UV1.Num() > 0 ? UV1[Index] : FVector2D::ZeroVector;
		Vertex.UV2 = UV2.Num() > 0 ? UV2[Index] : FVector2D::ZeroVector;
		Vertex.UV3 = UV3.Num() > 0 ? UV3[Index] : FVector2D::ZeroVector;
	}
	for (const int32 Corner : Triangles)
	{
		// Each index must name a vertex of this section: with 4 vertices, only 0 to 3 are
		// accepted.
		checkf(Corner >= 0 && Corner < NumVertices, TEXT("%s: triangle corner %d of %d vertices"), *GetName(), Corner,
			NumVertices);
		Section.ProcIndexBuffer.Add(static_cast<uint32>(Corner));
	}
	// Tells the renderer that the geometry has changed.
	MarkRenderStateDirty();
}

FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex)
{
	return ProcMeshSections.IsValidIndex(SectionIndex) ? &ProcMeshSections[SectionIndex] : nullptr;
}

const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
	return ProcMeshSections.IsValidIndex(SectionIndex) ? &ProcMeshSections[SectionIndex] : nullptr;
}

IMPLEMENT_MODULE(FDefaultModuleImpl, ProceduralMeshComponent)
