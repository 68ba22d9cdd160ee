#pragma once

#include "CoreMinimal.h"
#include "HairDescription.h"

#include <initializer_list>

namespace HairStrandsTest
{
/** One vertex of a strand as the tests write it. */
struct FTestVertex
{
	FVector3f Position;
	float Width = 0.0f;
	FVector3f Color = FVector3f::ZeroVector;
};

/** Adds a strand with the vertices, writing the attributes a groom reads. */
inline void AddStrand(FHairDescription& Description, std::initializer_list<FTestVertex> Vertices)
{
	const FStrandID Strand = Description.AddStrand();
	SetHairStrandAttribute(Description, Strand, HairAttribute::Strand::VertexCount, (int)Vertices.size());
	for (const FTestVertex& Vertex : Vertices)
	{
		const FVertexID ID = Description.AddVertex();
		SetHairVertexAttribute(Description, ID, HairAttribute::Vertex::Position, Vertex.Position);
		SetHairVertexAttribute(Description, ID, HairAttribute::Vertex::Width, Vertex.Width);
		SetHairVertexAttribute(Description, ID, HairAttribute::Vertex::Color, Vertex.Color);
	}
}

/** Two strands: three vertices up the Z axis, then two along X. */
inline FHairDescription MakeTwoStrands()
{
	FHairDescription Description;
	AddStrand(Description,
		{{FVector3f(0, 0, 0), 0.2f, FVector3f(1, 0, 0)}, {FVector3f(0, 0, 1), 0.2f, FVector3f(1, 0, 0)},
			{FVector3f(0, 0, 2), 0.2f, FVector3f(1, 0, 0)}});
	AddStrand(Description,
		{{FVector3f(5, 0, 0), 0.6f, FVector3f(0, 0.5f, 1)}, {FVector3f(6, 0, 0), 0.6f, FVector3f(0, 0.5f, 1)}});
	return Description;
}
} // namespace HairStrandsTest
