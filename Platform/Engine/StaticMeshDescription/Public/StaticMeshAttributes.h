/*
 * Names the attributes a static mesh description carries, per vertex instance and per polygon
 * group, and gives typed access to them. FStaticMeshAttributes hands out writable attribute refs
 * and declares Register. FStaticMeshConstAttributes hands out read-only refs over a const
 * description. Both classes look each attribute up by one of the exported names below, asking for
 * a fixed element type. The type in a getter therefore has to agree with the type the attribute
 * holds in the description.
 */
#pragma once

#include "CoreMinimal.h"
#include "MeshAttributes.h"

namespace MeshAttribute
{
namespace VertexInstance
{
// Keys into the description's vertex-instance attribute set. The getters of both classes look
// attributes up by these names, so one name serves both the writable and the read-only path.
extern STATICMESHDESCRIPTION_API const FName Normal;
extern STATICMESHDESCRIPTION_API const FName Tangent;
extern STATICMESHDESCRIPTION_API const FName BinormalSign;
extern STATICMESHDESCRIPTION_API const FName TextureCoordinate;
extern STATICMESHDESCRIPTION_API const FName Color;
}
namespace PolygonGroup
{
// Key of the polygon-group attribute that holds the material slot name of each group.
extern STATICMESHDESCRIPTION_API const FName ImportedMaterialSlotName;
}
}

// The attributes of a static mesh's description: per vertex instance the normal, the tangent, the
// sign of the bitangent (bitangent = (normal x tangent) * sign), the UVs in as many channels as
// the attribute has (one after Register), and the colour (white by default); per polygon group
// the material slot name its triangles use.
class FStaticMeshAttributes : public FMeshAttributes
{
public:
	// Explicit, so a mesh description is never turned into an attribute wrapper by an implicit
	// conversion.
	explicit FStaticMeshAttributes(FMeshDescription& InMeshDescription)
		: FMeshAttributes(InMeshDescription)
	{
	}

	STATICMESHDESCRIPTION_API virtual void Register(bool bKeepExistingAttribute = false) override;

	// The element type is FVector3f, single-precision floats rather than FVector, and the normal
	// attribute must hold that exact type for this lookup.
	TVertexInstanceAttributesRef<FVector3f> GetVertexInstanceNormals()
	{
		return Instances<FVector3f>(MeshAttribute::VertexInstance::Normal);
	}
	TVertexInstanceAttributesRef<FVector3f> GetVertexInstanceTangents()
	{
		return Instances<FVector3f>(MeshAttribute::VertexInstance::Tangent);
	}
	// A float that holds only the sign, so the bitangent can be rebuilt from normal and tangent
	// rather than stored per instance.
	TVertexInstanceAttributesRef<float> GetVertexInstanceBinormalSigns()
	{
		return Instances<float>(MeshAttribute::VertexInstance::BinormalSign);
	}
	// One ref covers every UV channel the attribute has, not a single channel.
	TVertexInstanceAttributesRef<FVector2f> GetVertexInstanceUVs()
	{
		return Instances<FVector2f>(MeshAttribute::VertexInstance::TextureCoordinate);
	}
	// Four floats per vertex instance.
	TVertexInstanceAttributesRef<FVector4f> GetVertexInstanceColors()
	{
		return Instances<FVector4f>(MeshAttribute::VertexInstance::Color);
	}
	// Polygon groups have no private helper like Instances, so this getter reads the polygon-group
	// attribute set directly.
	TPolygonGroupAttributesRef<FName> GetPolygonGroupMaterialSlotNames()
	{
		return MeshDescription.PolygonGroupAttributes().GetAttributesRef<FName>(
			MeshAttribute::PolygonGroup::ImportedMaterialSlotName);
	}

private:
	// Shared lookup for all vertex-instance getters; each caller fixes T to the type its attribute
	// holds.
	template <typename T>
	TVertexInstanceAttributesRef<T> Instances(const FName Name)
	{
		return MeshDescription.VertexInstanceAttributes().GetAttributesRef<T>(Name);
	}
};

// Read-only access to the attributes of a static mesh's description.
class FStaticMeshConstAttributes : public FMeshConstAttributes
{
public:
	explicit FStaticMeshConstAttributes(const FMeshDescription& InMeshDescription)
		: FMeshConstAttributes(InMeshDescription)
	{
	}

	// Same lookups as the writable class, but each returns a const ref, so a const description can
	// be read without being changed.
	TVertexInstanceAttributesConstRef<FVector3f> GetVertexInstanceNormals() const
	{
		return Instances<FVector3f>(MeshAttribute::VertexInstance::Normal);
	}
	TVertexInstanceAttributesConstRef<FVector3f> GetVertexInstanceTangents() const
	{
		return Instances<FVector3f>(MeshAttribute::VertexInstance::Tangent);
	}
	TVertexInstanceAttributesConstRef<float> GetVertexInstanceBinormalSigns() const
	{
		return Instances<float>(MeshAttribute::VertexInstance::BinormalSign);
	}
	TVertexInstanceAttributesConstRef<FVector2f> GetVertexInstanceUVs() const
	{
		return Instances<FVector2f>(MeshAttribute::VertexInstance::TextureCoordinate);
	}
	TVertexInstanceAttributesConstRef<FVector4f> GetVertexInstanceColors() const
	{
		return Instances<FVector4f>(MeshAttribute::VertexInstance::Color);
	}
	TPolygonGroupAttributesConstRef<FName> GetPolygonGroupMaterialSlotNames() const
	{
		return MeshDescription.PolygonGroupAttributes().GetAttributesRef<FName>(
			MeshAttribute::PolygonGroup::ImportedMaterialSlotName);
	}

private:
	// Const counterpart of the writable helper; it is callable from the const getters because the
	// description is held as const.
	template <typename T>
	TVertexInstanceAttributesConstRef<T> Instances(const FName Name) const
	{
		return MeshDescription.VertexInstanceAttributes().GetAttributesRef<T>(Name);
	}
};
