#pragma once

#include "CoreMinimal.h"
#include "MeshDescription.h"

namespace MeshAttribute
{
namespace Vertex
{
extern MESHDESCRIPTION_API const FName Position;
}
}

// The attributes every mesh description carries: the vertex positions.
class FMeshAttributes
{
public:
	explicit FMeshAttributes(FMeshDescription& InMeshDescription)
		: MeshDescription(InMeshDescription)
	{
	}
	virtual ~FMeshAttributes() = default;

	// Registers the attributes. An attribute that is already registered keeps its values, whatever
	// bKeepExistingAttribute says.
	MESHDESCRIPTION_API virtual void Register(bool bKeepExistingAttribute = false);

	TVertexAttributesRef<FVector3f> GetVertexPositions()
	{
		return MeshDescription.VertexAttributes().GetAttributesRef<FVector3f>(MeshAttribute::Vertex::Position);
	}
	TVertexAttributesConstRef<FVector3f> GetVertexPositions() const
	{
		return static_cast<const FMeshDescription&>(MeshDescription)
			.VertexAttributes()
			.GetAttributesRef<FVector3f>(MeshAttribute::Vertex::Position);
	}

protected:
	FMeshDescription& MeshDescription;
};

// Read-only access to the attributes of a description that cannot be changed.
class FMeshConstAttributes
{
public:
	explicit FMeshConstAttributes(const FMeshDescription& InMeshDescription)
		: MeshDescription(InMeshDescription)
	{
	}
	virtual ~FMeshConstAttributes() = default;

	TVertexAttributesConstRef<FVector3f> GetVertexPositions() const
	{
		return MeshDescription.VertexAttributes().GetAttributesRef<FVector3f>(MeshAttribute::Vertex::Position);
	}

protected:
	const FMeshDescription& MeshDescription;
};
