/*
 * Keeps an append-only triangle mesh as parallel arrays: positions with optional per-vertex
 * normals, colours and UVs, triangles with optional group ids, and an edge table found through a
 * map keyed by the sorted vertex pair. AppendTriangle checks a triangle against that edge table,
 * stores it, records its three edges and then tells the attribute set, so every per-triangle array
 * grows in step with Triangles. Each optional per-vertex array exists only after its Enable call
 * and stays the length of Positions from then on. Copying and moving rebuild or re-point the
 * attribute set so its overlays refer to the mesh that owns them.
 */
#include "DynamicMesh/DynamicMesh3.h"

#include "DynamicMesh/DynamicMeshAttributeSet.h"

namespace UE::Geometry
{
FDynamicMesh3::FDynamicMesh3() = default;

FDynamicMesh3::FDynamicMesh3(const FDynamicMesh3& Other)
{
	CopyFrom(Other);
}

// Members start empty, so the move assignment below works on an empty target.
FDynamicMesh3::FDynamicMesh3(FDynamicMesh3&& Other)
{
	*this = MoveTemp(Other);
}

FDynamicMesh3& FDynamicMesh3::operator=(const FDynamicMesh3& Other)
{
	if (this != &Other)
	{
		CopyFrom(Other);
	}
	return *this;
}

FDynamicMesh3& FDynamicMesh3::operator=(FDynamicMesh3&& Other)
{
	if (this != &Other)
	{
		Positions = MoveTemp(Other.Positions);
		VertexNormals = MoveTemp(Other.VertexNormals);
		VertexColors = MoveTemp(Other.VertexColors);
		VertexUVs = MoveTemp(Other.VertexUVs);
		// Flags and the group counter are plain values and are copied; the CopyFrom below resets
		// the source's.
		bHaveVertexNormals = Other.bHaveVertexNormals;
		bHaveVertexColors = Other.bHaveVertexColors;
		bHaveVertexUVs = Other.bHaveVertexUVs;
		Triangles = MoveTemp(Other.Triangles);
		TriangleGroups = MoveTemp(Other.TriangleGroups);
		bHaveTriangleGroups = Other.bHaveTriangleGroups;
		GroupIDCounter = Other.GroupIDCounter;
		Edges = MoveTemp(Other.Edges);
		EdgeLookup = MoveTemp(Other.EdgeLookup);
		AttributeSet = MoveTemp(Other.AttributeSet);
		if (AttributeSet.IsValid())
		{
			// The overlays check triangle ids against their mesh, which is now this one.
			AttributeSet->Reparent(this);
		}
		// The source is left as an empty mesh, not a half-moved one.
		Other.CopyFrom(FDynamicMesh3());
	}
	return *this;
}

FDynamicMesh3::~FDynamicMesh3() = default;

// The attribute set is never shared: it is rebuilt as a deep copy whose layers point at this mesh,
// so later triangle checks and growth reach the right mesh.
void FDynamicMesh3::CopyFrom(const FDynamicMesh3& Other)
{
	Positions = Other.Positions;
	VertexNormals = Other.VertexNormals;
	VertexColors = Other.VertexColors;
	VertexUVs = Other.VertexUVs;
	bHaveVertexNormals = Other.bHaveVertexNormals;
	bHaveVertexColors = Other.bHaveVertexColors;
	bHaveVertexUVs = Other.bHaveVertexUVs;
	Triangles = Other.Triangles;
	TriangleGroups = Other.TriangleGroups;
	bHaveTriangleGroups = Other.bHaveTriangleGroups;
	GroupIDCounter = Other.GroupIDCounter;
	Edges = Other.Edges;
	EdgeLookup = Other.EdgeLookup;
	// Reset first, so copying a mesh without attributes drops any set this mesh had.
	AttributeSet.Reset();
	if (Other.AttributeSet.IsValid())
	{
		AttributeSet = MakeUnique<FDynamicMeshAttributeSet>(*Other.AttributeSet, this);
	}
}

int32 FDynamicMesh3::AppendVertex(const FVector3d& Position)
{
	return AppendVertex(FVertexInfo(Position));
}

// The new id is the vertex's index in Positions. Each enabled per-vertex array gets one entry to
// stay the length of Positions; FVertexInfo(P) on a mesh with normals stores (0,0,1).
int32 FDynamicMesh3::AppendVertex(const FVertexInfo& Info)
{
	const int32 VertexID = Positions.Add(Info.Position);
	if (bHaveVertexNormals)
	{
		VertexNormals.Add(Info.bHaveN ? Info.Normal : FVector3f(0, 0, 1));
	}
	if (bHaveVertexColors)
	{
		VertexColors.Add(Info.bHaveC ? Info.Color : FVector3f(1, 1, 1));
	}
	if (bHaveVertexUVs)
	{
		VertexUVs.Add(Info.bHaveUV ? Info.UV : FVector2f(0, 0));
	}
	return VertexID;
}

void FDynamicMesh3::CheckVertex(int32 VertexID) const
{
	checkf(IsVertex(VertexID), TEXT("%d is not a vertex of the mesh (%d vertices)"), VertexID, Positions.Num());
}

FVector3d FDynamicMesh3::GetVertex(int32 VertexID) const
{
	CheckVertex(VertexID);
	return Positions[VertexID];
}

// Fills one entry per existing vertex; a second call does nothing and ignores its InitialNormal.
// Colours and UVs below follow the same rule.
void FDynamicMesh3::EnableVertexNormals(const FVector3f& InitialNormal)
{
	if (!bHaveVertexNormals)
	{
		VertexNormals.Init(InitialNormal, Positions.Num());
		bHaveVertexNormals = true;
	}
}

void FDynamicMesh3::EnableVertexColors(const FVector3f& InitialColor)
{
	if (!bHaveVertexColors)
	{
		VertexColors.Init(InitialColor, Positions.Num());
		bHaveVertexColors = true;
	}
}

void FDynamicMesh3::EnableVertexUVs(const FVector2f& InitialUV)
{
	if (!bHaveVertexUVs)
	{
		VertexUVs.Init(InitialUV, Positions.Num());
		bHaveVertexUVs = true;
	}
}

FVector3f FDynamicMesh3::GetVertexNormal(int32 VertexID) const
{
	checkf(bHaveVertexNormals, TEXT("The mesh keeps no vertex normals"));
	CheckVertex(VertexID);
	return VertexNormals[VertexID];
}

FVector3f FDynamicMesh3::GetVertexColor(int32 VertexID) const
{
	checkf(bHaveVertexColors, TEXT("The mesh keeps no vertex colours"));
	CheckVertex(VertexID);
	return VertexColors[VertexID];
}

FVector2f FDynamicMesh3::GetVertexUV(int32 VertexID) const
{
	checkf(bHaveVertexUVs, TEXT("The mesh keeps no vertex UVs"));
	CheckVertex(VertexID);
	return VertexUVs[VertexID];
}

// Both directions give one key: the larger id fills the high 32 bits, so EdgeKey(7, 3) and
// EdgeKey(3, 7) are both (7 << 32) | 3.
uint64 FDynamicMesh3::EdgeKey(int32 VertexA, int32 VertexB)
{
	const uint32 Low = static_cast<uint32>(FMath::Min(VertexA, VertexB));
	const uint32 High = static_cast<uint32>(FMath::Max(VertexA, VertexB));
	return (static_cast<uint64>(High) << 32) | Low;
}

int32 FDynamicMesh3::FindEdge(int32 VertexA, int32 VertexB) const
{
	const int32* EdgeID = EdgeLookup.Find(EdgeKey(VertexA, VertexB));
	return EdgeID ? *EdgeID : InvalidID;
}

FIndex2i FDynamicMesh3::GetEdgeT(int32 EdgeID) const
{
	checkf(EdgeID >= 0 && EdgeID < Edges.Num(), TEXT("%d is not an edge of the mesh"), EdgeID);
	return Edges[EdgeID].Triangles;
}

// Only the at most two triangles on edge A-B can hold all three vertices, so only they are tested
// for C.
int32 FDynamicMesh3::FindTriangle(int32 A, int32 B, int32 C) const
{
	const int32 EdgeID = FindEdge(A, B);
	if (EdgeID == InvalidID)
	{
		return InvalidID;
	}
	const FIndex2i EdgeTriangles = Edges[EdgeID].Triangles;
	for (const int32 TriangleID : {EdgeTriangles.A, EdgeTriangles.B})
	{
		if (TriangleID != InvalidID && Triangles[TriangleID].Contains(C))
		{
			return TriangleID;
		}
	}
	return InvalidID;
}

// A known edge takes the triangle as its second, since AppendTriangle has refused edges that had
// two. A new edge's id is Edges.Num(), read before the array grows so it matches the index.
void FDynamicMesh3::AddTriangleToEdge(int32 VertexA, int32 VertexB, int32 TriangleID)
{
	if (int32* EdgeID = EdgeLookup.Find(EdgeKey(VertexA, VertexB)))
	{
		Edges[*EdgeID].Triangles.B = TriangleID;
		return;
	}
	EdgeLookup.Add(EdgeKey(VertexA, VertexB), Edges.Num());
	Edges.Add({FIndex2i(VertexA, VertexB), FIndex2i(TriangleID, InvalidID)});
}

// For a lone triangle (0,1,2), appending (2,1,0) passes the edge check, as each edge has one
// triangle, and returns DuplicateTriangleID.
int32 FDynamicMesh3::AppendTriangle(const FIndex3i& TriVertices, int32 GroupID)
{
	if (!IsVertex(TriVertices.A) || !IsVertex(TriVertices.B) || !IsVertex(TriVertices.C))
	{
		return InvalidID;
	}
	if (TriVertices.A == TriVertices.B || TriVertices.B == TriVertices.C || TriVertices.C == TriVertices.A)
	{
		return InvalidID;
	}
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		const int32 EdgeID = FindEdge(TriVertices[Corner], TriVertices[(Corner + 1) % 3]);
		if (EdgeID != InvalidID && !IsBoundaryEdge(EdgeID))
		{
			return NonManifoldID;
		}
	}
	if (FindTriangle(TriVertices.A, TriVertices.B, TriVertices.C) != InvalidID)
	{
		return DuplicateTriangleID;
	}

	// Nothing changes until every check passes, so a refused triangle leaves the mesh as it was.
	const int32 TriangleID = Triangles.Add(TriVertices);
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		AddTriangleToEdge(TriVertices[Corner], TriVertices[(Corner + 1) % 3], TriangleID);
	}
	if (bHaveTriangleGroups)
	{
		TriangleGroups.Add(GroupID);
		// The counter stays one above the largest group id seen: group 5 on a counter of 2 makes
		// it 6.
		GroupIDCounter = FMath::Max(GroupIDCounter, GroupID + 1);
	}
	if (AttributeSet.IsValid())
	{
		// Runs after Triangles.Add, because each layer checks the new id against its own triangle
		// count.
		AttributeSet->OnNewTriangle(TriangleID);
	}
	return TriangleID;
}

FIndex3i FDynamicMesh3::GetTriangle(int32 TriangleID) const
{
	checkf(
		IsTriangle(TriangleID), TEXT("%d is not a triangle of the mesh (%d triangles)"), TriangleID, Triangles.Num());
	return Triangles[TriangleID];
}

void FDynamicMesh3::EnableTriangleGroups(int32 InitialGroupID)
{
	if (!bHaveTriangleGroups)
	{
		TriangleGroups.Init(InitialGroupID, Triangles.Num());
		// Every existing triangle gets InitialGroupID, so the counter becomes InitialGroupID + 1;
		// with no triangles no group is in use and it stays 0.
		GroupIDCounter = Triangles.Num() > 0 ? InitialGroupID + 1 : 0;
		bHaveTriangleGroups = true;
	}
}

int32 FDynamicMesh3::GetTriangleGroup(int32 TriangleID) const
{
	checkf(IsTriangle(TriangleID), TEXT("%d is not a triangle of the mesh"), TriangleID);
	return bHaveTriangleGroups ? TriangleGroups[TriangleID] : 0;
}

void FDynamicMesh3::EnableAttributes()
{
	if (!AttributeSet.IsValid())
	{
		// The set is sized to the current triangle count; a second call keeps the existing set.
		AttributeSet = MakeUnique<FDynamicMeshAttributeSet>(this);
	}
}

FAxisAlignedBox3d FDynamicMesh3::GetBounds() const
{
	FAxisAlignedBox3d Bounds = FAxisAlignedBox3d::Empty();
	for (const FVector3d& Position : Positions)
	{
		Bounds.Contain(Position);
	}
	return Bounds;
}
}
