/*
 * Builds a mesh description's topology. The element containers hand out ids, and parallel arrays
 * indexed by those ids hold the adjacency: a vertex's instances, an instance's vertex, each
 * triangle's corners, polygon and group, each polygon's corners and triangles, and each group's
 * members. Every create call adds to its container and to the matching array together, which keeps
 * each array's length equal to its element count. CreatePolygon is the one path for faces: it
 * checks that the corners are distinct vertices, adds the polygon, fans it into triangles and
 * records each triangle in its polygon and group. CreateTriangle is CreatePolygon with three
 * corners.
 */
#include "MeshDescription.h"

#include "MeshAttributes.h"

namespace MeshAttribute::Vertex
{
const FName Position(TEXT("Position"));
}

// The flag is ignored: RegisterAttribute already keeps an attribute that exists with the same
// type.
void FMeshAttributes::Register(bool /*bKeepExistingAttribute*/)
{
	MeshDescription.VertexAttributes().RegisterAttribute<FVector3f>(
		MeshAttribute::Vertex::Position, 1, FVector3f::ZeroVector);
}

FMeshDescription::FMeshDescription() = default;
FMeshDescription::FMeshDescription(const FMeshDescription&) = default;
FMeshDescription& FMeshDescription::operator=(const FMeshDescription&) = default;
FMeshDescription::FMeshDescription(FMeshDescription&&) = default;
FMeshDescription& FMeshDescription::operator=(FMeshDescription&&) = default;
FMeshDescription::~FMeshDescription() = default;

bool FMeshDescription::IsEmpty() const
{
	// Polygons are not tested on their own: every polygon needs a valid group, so with no group
	// there can be no polygon.
	return VertexElements.Num() == 0 && VertexInstanceElements.Num() == 0 && TriangleElements.Num() == 0 &&
		PolygonGroupElements.Num() == 0;
}

FVertexID FMeshDescription::CreateVertex()
{
	// The slot is added before the id is handed out, so index VertexID always has an instance
	// list.
	VertexInstancesOfVertex.AddDefaulted();
	return VertexElements.Add();
}

FVertexInstanceID FMeshDescription::CreateVertexInstance(const FVertexID VertexID)
{
	// A vertex must be created before its instances.
	checkf(IsVertexValid(VertexID), TEXT("Vertex instance of vertex %d, which does not exist"), VertexID.GetValue());
	const FVertexInstanceID NewID = VertexInstanceElements.Add();
	// The instance→vertex array and the vertex→instances lists are updated together so that both
	// directions agree.
	VertexOfInstance.Add(VertexID);
	VertexInstancesOfVertex[VertexID.GetValue()].Add(NewID);
	return NewID;
}

FPolygonGroupID FMeshDescription::CreatePolygonGroup()
{
	// The data slot is added together with the group id, so index PolygonGroupID is valid for
	// AddTriangle and CreatePolygon.
	PolygonGroupData.AddDefaulted();
	return PolygonGroupElements.Add();
}

// Compares vertices, not instances. Instances 5 and 9 that both belong to vertex 2 make this
// return false. The check fails for an invalid instance before any comparison.
bool FMeshDescription::HasDistinctVertices(TArrayView<const FVertexInstanceID> VertexInstanceIDs) const
{
	for (int32 Index = 0; Index < VertexInstanceIDs.Num(); ++Index)
	{
		checkf(IsVertexInstanceValid(VertexInstanceIDs[Index]),
			TEXT("Corner of vertex instance %d, which does not exist"), VertexInstanceIDs[Index].GetValue());
		for (int32 Earlier = 0; Earlier < Index; ++Earlier)
		{
			if (GetVertexInstanceVertex(VertexInstanceIDs[Earlier]) ==
				GetVertexInstanceVertex(VertexInstanceIDs[Index]))
			{
				return false;
			}
		}
	}
	return true;
}

// Does no checks of its own. It relies on CreatePolygon having validated the group and added the
// polygon's data slot.
FTriangleID FMeshDescription::AddTriangle(
	FPolygonID PolygonID, FPolygonGroupID PolygonGroupID, const FVertexInstanceID (&Corners)[3])
{
	const FTriangleID NewID = TriangleElements.Add();
	TriangleData.Add(FTriangleData{{Corners[0], Corners[1], Corners[2]}, PolygonID, PolygonGroupID});
	PolygonData[PolygonID.GetValue()].Triangles.Add(NewID);
	PolygonGroupData[PolygonGroupID.GetValue()].Triangles.Add(NewID);
	return NewID;
}

FTriangleID FMeshDescription::CreateTriangle(
	const FPolygonGroupID PolygonGroupID, TArrayView<const FVertexInstanceID> VertexInstanceIDs)
{
	checkf(VertexInstanceIDs.Num() == 3, TEXT("A triangle has 3 corners, not %d"), VertexInstanceIDs.Num());
	const FPolygonID PolygonID = CreatePolygon(PolygonGroupID, VertexInstanceIDs);
	// A polygon with three corners fans into exactly one triangle, Triangles[0]. A refused polygon
	// gives an invalid triangle id and adds nothing.
	return PolygonID == FPolygonID::Invalid ? FTriangleID::Invalid : PolygonData[PolygonID.GetValue()].Triangles[0];
}

FPolygonID FMeshDescription::CreatePolygon(
	const FPolygonGroupID PolygonGroupID, TArrayView<const FVertexInstanceID> VertexInstanceIDs)
{
	checkf(IsPolygonGroupValid(PolygonGroupID), TEXT("Polygon in group %d, which does not exist"),
		PolygonGroupID.GetValue());
	checkf(VertexInstanceIDs.Num() >= 3, TEXT("A polygon has at least 3 corners, not %d"), VertexInstanceIDs.Num());
	// Refusal happens before anything is added, so a rejected polygon leaves no element behind in
	// any array.
	if (!HasDistinctVertices(VertexInstanceIDs))
	{
		return FPolygonID::Invalid;
	}
	const FPolygonID NewID = PolygonElements.Add();
	PolygonData.Add(FPolygonData{TArray<FVertexInstanceID>(VertexInstanceIDs), {}, PolygonGroupID});
	PolygonGroupData[PolygonGroupID.GetValue()].Polygons.Add(NewID);
	// A fan from corner 0: corners a b c d e give (a,b,c), (a,c,d) and (a,d,e), that is n−2
	// triangles, all in the same group as the polygon.
	for (int32 Corner = 1; Corner + 1 < VertexInstanceIDs.Num(); ++Corner)
	{
		const FVertexInstanceID Fan[3] = {
			VertexInstanceIDs[0], VertexInstanceIDs[Corner], VertexInstanceIDs[Corner + 1]};
		AddTriangle(NewID, PolygonGroupID, Fan);
	}
	return NewID;
}

FVertexID FMeshDescription::GetVertexInstanceVertex(const FVertexInstanceID VertexInstanceID) const
{
	checkf(IsVertexInstanceValid(VertexInstanceID), TEXT("Vertex instance %d does not exist"),
		VertexInstanceID.GetValue());
	return VertexOfInstance[VertexInstanceID.GetValue()];
}

TArrayView<const FVertexInstanceID> FMeshDescription::GetVertexVertexInstanceIDs(const FVertexID VertexID) const
{
	checkf(IsVertexValid(VertexID), TEXT("Vertex %d does not exist"), VertexID.GetValue());
	// The view points into stored arrays, so a later create that grows those arrays can leave it
	// dangling.
	return VertexInstancesOfVertex[VertexID.GetValue()];
}

TArrayView<const FVertexInstanceID> FMeshDescription::GetTriangleVertexInstances(const FTriangleID TriangleID) const
{
	checkf(IsTriangleValid(TriangleID), TEXT("Triangle %d does not exist"), TriangleID.GetValue());
	return TArrayView<const FVertexInstanceID>(TriangleData[TriangleID.GetValue()].Corners, 3);
}

FVertexInstanceID FMeshDescription::GetTriangleVertexInstance(const FTriangleID TriangleID, int32 Index) const
{
	// The triangle is checked, but Index is checked only by the view's own bounds check.
	return GetTriangleVertexInstances(TriangleID)[Index];
}

FPolygonGroupID FMeshDescription::GetTrianglePolygonGroup(const FTriangleID TriangleID) const
{
	checkf(IsTriangleValid(TriangleID), TEXT("Triangle %d does not exist"), TriangleID.GetValue());
	return TriangleData[TriangleID.GetValue()].PolygonGroup;
}

FPolygonID FMeshDescription::GetTrianglePolygon(const FTriangleID TriangleID) const
{
	checkf(IsTriangleValid(TriangleID), TEXT("Triangle %d does not exist"), TriangleID.GetValue());
	return TriangleData[TriangleID.GetValue()].Polygon;
}

TArrayView<const FVertexInstanceID> FMeshDescription::GetPolygonVertexInstances(const FPolygonID PolygonID) const
{
	checkf(IsPolygonValid(PolygonID), TEXT("Polygon %d does not exist"), PolygonID.GetValue());
	return PolygonData[PolygonID.GetValue()].Corners;
}

TArrayView<const FTriangleID> FMeshDescription::GetPolygonTriangles(const FPolygonID PolygonID) const
{
	checkf(IsPolygonValid(PolygonID), TEXT("Polygon %d does not exist"), PolygonID.GetValue());
	return PolygonData[PolygonID.GetValue()].Triangles;
}

FPolygonGroupID FMeshDescription::GetPolygonPolygonGroup(const FPolygonID PolygonID) const
{
	checkf(IsPolygonValid(PolygonID), TEXT("Polygon %d does not exist"), PolygonID.GetValue());
	return PolygonData[PolygonID.GetValue()].PolygonGroup;
}

TArrayView<const FTriangleID> FMeshDescription::GetPolygonGroupTriangles(const FPolygonGroupID PolygonGroupID) const
{
	checkf(IsPolygonGroupValid(PolygonGroupID), TEXT("Polygon group %d does not exist"), PolygonGroupID.GetValue());
	return PolygonGroupData[PolygonGroupID.GetValue()].Triangles;
}

int32 FMeshDescription::GetNumPolygonGroupTriangles(const FPolygonGroupID PolygonGroupID) const
{
	// Counts the triangles recorded by AddTriangle, which covers every triangle of every polygon
	// in the group.
	return GetPolygonGroupTriangles(PolygonGroupID).Num();
}

TArrayView<const FPolygonID> FMeshDescription::GetPolygonGroupPolygons(const FPolygonGroupID PolygonGroupID) const
{
	checkf(IsPolygonGroupValid(PolygonGroupID), TEXT("Polygon group %d does not exist"), PolygonGroupID.GetValue());
	return PolygonGroupData[PolygonGroupID.GetValue()].Polygons;
}
