#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "MeshAttributeArray.h"
#include "MeshElementContainer.h"
#include "MeshTypes.h"

// A mesh as the editor edits it: vertices (positions), vertex instances (the corners that share a
// vertex but may differ in normal, tangent, UV and colour), triangles of three vertex instances,
// polygons made of triangles, and polygon groups (one per material section). What each element
// carries lives in named attributes; FStaticMeshAttributes registers those of a static mesh.
//
// Elements are only ever added, so ids are dense. A triangle or polygon whose corners are not all
// different vertices is refused: the create call returns an invalid id and adds nothing. Passing an
// id that names no element fails a check.
class FMeshDescription
{
public:
	MESHDESCRIPTION_API FMeshDescription();
	MESHDESCRIPTION_API FMeshDescription(const FMeshDescription&);
	MESHDESCRIPTION_API FMeshDescription& operator=(const FMeshDescription&);
	MESHDESCRIPTION_API FMeshDescription(FMeshDescription&&);
	MESHDESCRIPTION_API FMeshDescription& operator=(FMeshDescription&&);
	MESHDESCRIPTION_API ~FMeshDescription();

	TMeshElementContainer<FVertexID>& Vertices() { return VertexElements; }
	const TMeshElementContainer<FVertexID>& Vertices() const { return VertexElements; }
	TMeshElementContainer<FVertexInstanceID>& VertexInstances() { return VertexInstanceElements; }
	const TMeshElementContainer<FVertexInstanceID>& VertexInstances() const { return VertexInstanceElements; }
	TMeshElementContainer<FTriangleID>& Triangles() { return TriangleElements; }
	const TMeshElementContainer<FTriangleID>& Triangles() const { return TriangleElements; }
	TMeshElementContainer<FPolygonID>& Polygons() { return PolygonElements; }
	const TMeshElementContainer<FPolygonID>& Polygons() const { return PolygonElements; }
	TMeshElementContainer<FPolygonGroupID>& PolygonGroups() { return PolygonGroupElements; }
	const TMeshElementContainer<FPolygonGroupID>& PolygonGroups() const { return PolygonGroupElements; }

	TAttributesSet<FVertexID>& VertexAttributes() { return VertexElements.GetAttributes(); }
	const TAttributesSet<FVertexID>& VertexAttributes() const { return VertexElements.GetAttributes(); }
	TAttributesSet<FVertexInstanceID>& VertexInstanceAttributes() { return VertexInstanceElements.GetAttributes(); }
	const TAttributesSet<FVertexInstanceID>& VertexInstanceAttributes() const
	{
		return VertexInstanceElements.GetAttributes();
	}
	TAttributesSet<FTriangleID>& TriangleAttributes() { return TriangleElements.GetAttributes(); }
	const TAttributesSet<FTriangleID>& TriangleAttributes() const { return TriangleElements.GetAttributes(); }
	TAttributesSet<FPolygonID>& PolygonAttributes() { return PolygonElements.GetAttributes(); }
	const TAttributesSet<FPolygonID>& PolygonAttributes() const { return PolygonElements.GetAttributes(); }
	TAttributesSet<FPolygonGroupID>& PolygonGroupAttributes() { return PolygonGroupElements.GetAttributes(); }
	const TAttributesSet<FPolygonGroupID>& PolygonGroupAttributes() const
	{
		return PolygonGroupElements.GetAttributes();
	}

	// True when the description has no vertex, vertex instance, triangle or polygon group.
	MESHDESCRIPTION_API bool IsEmpty() const;

	bool IsVertexValid(const FVertexID ID) const { return VertexElements.IsValid(ID); }
	bool IsVertexInstanceValid(const FVertexInstanceID ID) const { return VertexInstanceElements.IsValid(ID); }
	bool IsTriangleValid(const FTriangleID ID) const { return TriangleElements.IsValid(ID); }
	bool IsPolygonValid(const FPolygonID ID) const { return PolygonElements.IsValid(ID); }
	bool IsPolygonGroupValid(const FPolygonGroupID ID) const { return PolygonGroupElements.IsValid(ID); }

	MESHDESCRIPTION_API FVertexID CreateVertex();
	// A corner of the vertex; its attributes take their defaults.
	MESHDESCRIPTION_API FVertexInstanceID CreateVertexInstance(const FVertexID VertexID);
	MESHDESCRIPTION_API FPolygonGroupID CreatePolygonGroup();
	// A triangle of exactly three vertex instances, in the group, with a polygon of its own.
	MESHDESCRIPTION_API FTriangleID CreateTriangle(
		const FPolygonGroupID PolygonGroupID, TArrayView<const FVertexInstanceID> VertexInstanceIDs);
	// A polygon of three or more vertex instances, in the group, cut into triangles as a fan from
	// its first corner (so it should be convex).
	MESHDESCRIPTION_API FPolygonID CreatePolygon(
		const FPolygonGroupID PolygonGroupID, TArrayView<const FVertexInstanceID> VertexInstanceIDs);

	MESHDESCRIPTION_API FVertexID GetVertexInstanceVertex(const FVertexInstanceID VertexInstanceID) const;
	MESHDESCRIPTION_API TArrayView<const FVertexInstanceID> GetVertexVertexInstanceIDs(const FVertexID VertexID) const;
	MESHDESCRIPTION_API TArrayView<const FVertexInstanceID> GetTriangleVertexInstances(
		const FTriangleID TriangleID) const;
	MESHDESCRIPTION_API FVertexInstanceID GetTriangleVertexInstance(const FTriangleID TriangleID, int32 Index) const;
	MESHDESCRIPTION_API FPolygonGroupID GetTrianglePolygonGroup(const FTriangleID TriangleID) const;
	MESHDESCRIPTION_API FPolygonID GetTrianglePolygon(const FTriangleID TriangleID) const;
	MESHDESCRIPTION_API TArrayView<const FVertexInstanceID> GetPolygonVertexInstances(const FPolygonID PolygonID) const;
	MESHDESCRIPTION_API TArrayView<const FTriangleID> GetPolygonTriangles(const FPolygonID PolygonID) const;
	MESHDESCRIPTION_API FPolygonGroupID GetPolygonPolygonGroup(const FPolygonID PolygonID) const;
	MESHDESCRIPTION_API TArrayView<const FTriangleID> GetPolygonGroupTriangles(
		const FPolygonGroupID PolygonGroupID) const;
	MESHDESCRIPTION_API int32 GetNumPolygonGroupTriangles(const FPolygonGroupID PolygonGroupID) const;
	MESHDESCRIPTION_API TArrayView<const FPolygonID> GetPolygonGroupPolygons(
		const FPolygonGroupID PolygonGroupID) const;

private:
	struct FTriangleData
	{
		FVertexInstanceID Corners[3];
		FPolygonID Polygon;
		FPolygonGroupID PolygonGroup;
	};
	struct FPolygonData
	{
		TArray<FVertexInstanceID> Corners;
		TArray<FTriangleID> Triangles;
		FPolygonGroupID PolygonGroup;
	};
	struct FPolygonGroupData
	{
		TArray<FTriangleID> Triangles;
		TArray<FPolygonID> Polygons;
	};

	bool HasDistinctVertices(TArrayView<const FVertexInstanceID> VertexInstanceIDs) const;
	FTriangleID AddTriangle(
		FPolygonID PolygonID, FPolygonGroupID PolygonGroupID, const FVertexInstanceID (&Corners)[3]);

	TMeshElementContainer<FVertexID> VertexElements;
	TMeshElementContainer<FVertexInstanceID> VertexInstanceElements;
	TMeshElementContainer<FTriangleID> TriangleElements;
	TMeshElementContainer<FPolygonID> PolygonElements;
	TMeshElementContainer<FPolygonGroupID> PolygonGroupElements;

	TArray<TArray<FVertexInstanceID>> VertexInstancesOfVertex;
	TArray<FVertexID> VertexOfInstance;
	TArray<FTriangleData> TriangleData;
	TArray<FPolygonData> PolygonData;
	TArray<FPolygonGroupData> PolygonGroupData;
};
