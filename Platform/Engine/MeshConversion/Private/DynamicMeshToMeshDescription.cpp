/*
 * Copies a dynamic mesh into an empty mesh description that carries the static mesh attributes. It
 * creates the vertices first, with matching ids, and then the polygon groups from the material
 * ids. It then makes three new vertex instances per triangle, filled from the overlays, and one
 * triangle joining them. GetCornerValue reads one overlay element per corner, and any corner it
 * cannot read keeps the attribute default. FPolygonGroupsByMaterial must create every group before
 * the first CreateTriangle, because that call checks that the group exists.
 */
#include "DynamicMeshToMeshDescription.h"

#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "StaticMeshAttributes.h"

DEFINE_LOG_CATEGORY_STATIC(LogMeshConversion, Log, All);

using namespace UE::Geometry;

namespace
{
// The overlay's value at one corner of a triangle, when the overlay has elements there.
template <typename OverlayType, typename VectorType>
bool GetCornerValue(const OverlayType* Overlay, int32 TriangleID, int32 Corner, VectorType& OutValue)
{
	// A null overlay (no attribute set, or tangents not requested) and a triangle the overlay
	// leaves unset are treated alike: nothing is written and the caller keeps its default.
	if (Overlay == nullptr || !Overlay->IsSetTriangle(TriangleID))
	{
		return false;
	}
	// Corner 0..2 picks the overlay element at the same corner as the mesh triangle's vertex.
	OutValue = Overlay->GetElement(Overlay->GetTriangle(TriangleID)[Corner]);
	return true;
}

// Polygon groups by material id: group m for material id m, one more for negative ids.
class FPolygonGroupsByMaterial
{
public:
	// Group ids equal material ids only because the description starts empty, so the first
	// CreatePolygonGroup returns 0. For example, ids {2, -1, 0} create groups 0, 1 and 2 (group 1
	// stays empty), and then group 3 for the negative id.
	FPolygonGroupsByMaterial(const FDynamicMesh3& Mesh, FMeshDescription& MeshOut)
		: MaterialIDs(Mesh.HasAttributes() ? Mesh.Attributes()->GetMaterialID() : nullptr)
	{
		// With no triangles no group is made and GetGroup is never called.
		if (Mesh.TriangleCount() == 0)
		{
			return;
		}
		// Starting at 0 means group 0 exists whenever there are triangles, which is where every
		// triangle goes without a material attribute.
		int32 MaxMaterialID = 0;
		bool bHaveNoMaterial = false;
		if (MaterialIDs != nullptr)
		{
			for (const int32 TriangleID : Mesh.TriangleIndicesItr())
			{
				const int32 MaterialID = MaterialIDs->GetValue(TriangleID);
				MaxMaterialID = FMath::Max(MaxMaterialID, MaterialID);
				bHaveNoMaterial |= MaterialID < 0;
			}
		}
		for (int32 MaterialID = 0; MaterialID <= MaxMaterialID; ++MaterialID)
		{
			MeshOut.CreatePolygonGroup();
		}
		if (bHaveNoMaterial)
		{
			NoMaterialGroup = MeshOut.CreatePolygonGroup();
		}
	}

	// Maps id m straight to group m; this relies on the numbering set up by the constructor.
	FPolygonGroupID GetGroup(int32 TriangleID) const
	{
		const int32 MaterialID = MaterialIDs != nullptr ? MaterialIDs->GetValue(TriangleID) : 0;
		return MaterialID >= 0 ? FPolygonGroupID(MaterialID) : NoMaterialGroup;
	}

private:
	const FDynamicMeshMaterialAttribute* MaterialIDs;
	// Stays Invalid when no triangle has a negative id, so it is never returned in that case.
	FPolygonGroupID NoMaterialGroup = FPolygonGroupID::Invalid;
};
} // namespace

void FDynamicMeshToMeshDescription::Convert(const FDynamicMesh3* MeshIn, FMeshDescription& MeshOut, bool bCopyTangents)
{
	checkf(MeshIn != nullptr, TEXT("No dynamic mesh to convert"));
	// Vertex ids must equal the dynamic mesh ids and group ids the material ids, and both hold
	// only when numbering starts at 0.
	checkf(MeshOut.IsEmpty(), TEXT("Converting into a mesh description that already has elements is not supported"));

	// Register runs before the handles below are taken; a handle to an unregistered attribute
	// would be invalid.
	FStaticMeshAttributes Attributes(MeshOut);
	Attributes.Register();
	const FDynamicMeshAttributeSet* Overlays = MeshIn->Attributes();
	const FDynamicMeshNormalOverlay* Normals = Overlays ? Overlays->PrimaryNormals() : nullptr;
	const FDynamicMeshNormalOverlay* Tangents = nullptr;
	const FDynamicMeshNormalOverlay* BiTangents = nullptr;
	if (bCopyTangents)
	{
		if (Overlays != nullptr && Overlays->HasTangentSpace())
		{
			Tangents = Overlays->PrimaryTangents();
			BiTangents = Overlays->PrimaryBiTangents();
		}
		else
		{
			UE_LOG(LogMeshConversion, Warning,
				TEXT("The dynamic mesh has no tangents to copy; the mesh description keeps zero tangents"));
		}
	}
	const int32 NumUVLayers = Overlays ? Overlays->NumUVLayers() : 0;
	const TVertexInstanceAttributesRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	// The UV channels only grow. Set on a layer past the channel count would fail a check.
	if (NumUVLayers > UVs.GetNumChannels())
	{
		UVs.SetNumChannels(NumUVLayers);
	}
	const TVertexAttributesRef<FVector3f> Positions = Attributes.GetVertexPositions();
	const TVertexInstanceAttributesRef<FVector3f> InstanceNormals = Attributes.GetVertexInstanceNormals();
	const TVertexInstanceAttributesRef<FVector3f> InstanceTangents = Attributes.GetVertexInstanceTangents();
	const TVertexInstanceAttributesRef<float> BinormalSigns = Attributes.GetVertexInstanceBinormalSigns();

	for (const int32 VertexID : MeshIn->VertexIndicesItr())
	{
		const FVertexID NewVertex = MeshOut.CreateVertex();
		// The description hands out ids densely from 0, so this holds only when the dynamic mesh's
		// vertex ids have no gaps.
		check(NewVertex.GetValue() == VertexID);
		Positions[NewVertex] = FVector3f(MeshIn->GetVertex(VertexID));
	}

	const FPolygonGroupsByMaterial Groups(*MeshIn, MeshOut);
	for (const int32 TriangleID : MeshIn->TriangleIndicesItr())
	{
		const FIndex3i Triangle = MeshIn->GetTriangle(TriangleID);
		FVertexInstanceID Corners[3];
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			// Corners never share an instance, even where the overlay shares an element, so the
			// description ends up with three instances per triangle.
			const FVertexInstanceID Instance = MeshOut.CreateVertexInstance(FVertexID(Triangle[Corner]));
			Corners[Corner] = Instance;
			// Normal stays zero when the normal overlay is unset, and then the sign below comes
			// out as 1.
			FVector3f Normal = FVector3f::ZeroVector;
			if (GetCornerValue(Normals, TriangleID, Corner, Normal))
			{
				InstanceNormals[Instance] = Normal;
			}
			FVector3f Tangent = FVector3f::ZeroVector;
			if (GetCornerValue(Tangents, TriangleID, Corner, Tangent))
			{
				InstanceTangents[Instance] = Tangent;
			}
			FVector3f BiTangent = FVector3f::ZeroVector;
			if (GetCornerValue(BiTangents, TriangleID, Corner, BiTangent))
			{
				// The description keeps the bitangent only as the sign that turns
				// normal x tangent towards it.
				BinormalSigns[Instance] = FVector3f::DotProduct(Normal ^ Tangent, BiTangent) < 0.0f ? -1.0f : 1.0f;
			}
			// Overlays is non-null here, since NumUVLayers is above 0 only when it exists.
			for (int32 Layer = 0; Layer < NumUVLayers; ++Layer)
			{
				FVector2f UV = FVector2f::ZeroVector;
				if (GetCornerValue(Overlays->GetUVLayer(Layer), TriangleID, Corner, UV))
				{
					UVs.Set(Instance, Layer, UV);
				}
			}
		}
		// Corners converts to a three-element view. The call returns an invalid id when two
		// corners share a vertex.
		const FTriangleID NewTriangle = MeshOut.CreateTriangle(Groups.GetGroup(TriangleID), Corners);
		// The dynamic mesh's triangles always have three different vertices.
		check(NewTriangle != FTriangleID::Invalid);
	}
}
