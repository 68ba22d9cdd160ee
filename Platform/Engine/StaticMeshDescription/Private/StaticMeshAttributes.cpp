/*
 * Registers the attributes a static mesh description carries for each vertex instance (normal,
 * tangent, binormal sign, texture coordinate, colour) and each polygon group (imported material
 * slot name), after the base attributes; the names are defined once here so registration and later
 * lookups use the same FName values.
 */
#include "StaticMeshAttributes.h"

namespace MeshAttribute
{
namespace VertexInstance
{
const FName Normal(TEXT("Normal"));
const FName Tangent(TEXT("Tangent"));
const FName BinormalSign(TEXT("BinormalSign"));
const FName TextureCoordinate(TEXT("TextureCoordinate"));
const FName Color(TEXT("Color"));
}
namespace PolygonGroup
{
const FName ImportedMaterialSlotName(TEXT("ImportedMaterialSlotName"));
}
}

void FStaticMeshAttributes::Register(bool bKeepExistingAttribute)
{
	// The base attributes are registered first, with the same keep-existing flag passed through
	// unchanged.
	FMeshAttributes::Register(bKeepExistingAttribute);
	TAttributesSet<FVertexInstanceID>& Instances = MeshDescription.VertexInstanceAttributes();
	Instances.RegisterAttribute<FVector3f>(MeshAttribute::VertexInstance::Normal, 1, FVector3f::ZeroVector);
	Instances.RegisterAttribute<FVector3f>(MeshAttribute::VertexInstance::Tangent, 1, FVector3f::ZeroVector);
	Instances.RegisterAttribute<float>(MeshAttribute::VertexInstance::BinormalSign, 1, 0.0f);
	Instances.RegisterAttribute<FVector2f>(MeshAttribute::VertexInstance::TextureCoordinate, 1, FVector2f::ZeroVector);
	// Unlike the other vertex-instance attributes, which start at zero, colour starts at opaque
	// white (1, 1, 1, 1).
	Instances.RegisterAttribute<FVector4f>(MeshAttribute::VertexInstance::Color, 1, FVector4f(1.0f, 1.0f, 1.0f, 1.0f));
	MeshDescription.PolygonGroupAttributes().RegisterAttribute<FName>(
		MeshAttribute::PolygonGroup::ImportedMaterialSlotName, 1, NAME_None);
}
