#pragma once

#include "BoxTypes.h"
#include "CoreMinimal.h"
#include "IndexTypes.h"
#include "Templates/UniquePtr.h"

namespace UE::Geometry
{
class FDynamicMeshAttributeSet;

// A new vertex: its position and, for meshes that keep them per vertex, a normal, a
// colour and a UV. The b flags say which of the optional values were given.
struct FVertexInfo
{
	FVector3d Position = FVector3d(0, 0, 0);
	FVector3f Normal = FVector3f(0, 0, 0);
	FVector3f Color = FVector3f(0, 0, 0);
	FVector2f UV = FVector2f(0, 0);
	bool bHaveN = false;
	bool bHaveC = false;
	bool bHaveUV = false;

	FVertexInfo() = default;
	FVertexInfo(const FVector3d& InPosition)
		: Position(InPosition)
	{
	}
	FVertexInfo(const FVector3d& InPosition, const FVector3f& InNormal)
		: Position(InPosition)
		, Normal(InNormal)
		, bHaveN(true)
	{
	}
	FVertexInfo(const FVector3d& InPosition, const FVector3f& InNormal, const FVector3f& InColor)
		: Position(InPosition)
		, Normal(InNormal)
		, Color(InColor)
		, bHaveN(true)
		, bHaveC(true)
	{
	}
	FVertexInfo(const FVector3d& InPosition, const FVector3f& InNormal, const FVector3f& InColor, const FVector2f& InUV)
		: Position(InPosition)
		, Normal(InNormal)
		, Color(InColor)
		, UV(InUV)
		, bHaveN(true)
		, bHaveC(true)
		, bHaveUV(true)
	{
	}
};

// An editable, edge-manifold triangle mesh. Vertices and triangles are appended and
// keep their ids; a triangle that names a missing vertex, repeats one, repeats an
// existing triangle or gives an edge a third triangle is refused. Per-triangle and
// per-corner data (normals, tangents, UVs, material ids) live in the attribute set.
//
// This stand-in appends only: nothing is removed, so ids run from 0 without holes.
class GEOMETRYCORE_API FDynamicMesh3
{
public:
	// Results of AppendTriangle besides a new id.
	static constexpr int32 InvalidID = IndexConstants::InvalidID;
	static constexpr int32 NonManifoldID = -2;
	static constexpr int32 DuplicateTriangleID = -3;

	// Counts up from 0 to (not including) a maximum id; every id in it is in use.
	class FIndexRange
	{
	public:
		class FIterator
		{
		public:
			explicit FIterator(int32 InIndex)
				: Index(InIndex)
			{
			}
			int32 operator*() const { return Index; }
			FIterator& operator++()
			{
				++Index;
				return *this;
			}
			bool operator!=(const FIterator& Other) const { return Index != Other.Index; }

		private:
			int32 Index;
		};

		explicit FIndexRange(int32 InEnd)
			: End(InEnd)
		{
		}
		FIterator begin() const { return FIterator(0); }
		FIterator end() const { return FIterator(End); }

	private:
		int32 End;
	};

	FDynamicMesh3();
	FDynamicMesh3(const FDynamicMesh3& Other);
	FDynamicMesh3(FDynamicMesh3&& Other);
	FDynamicMesh3& operator=(const FDynamicMesh3& Other);
	FDynamicMesh3& operator=(FDynamicMesh3&& Other);
	virtual ~FDynamicMesh3();

	// Vertices
	int32 AppendVertex(const FVector3d& Position);
	int32 AppendVertex(const FVertexInfo& Info);
	bool IsVertex(int32 VertexID) const { return VertexID >= 0 && VertexID < Positions.Num(); }
	FVector3d GetVertex(int32 VertexID) const;
	int32 VertexCount() const { return Positions.Num(); }
	int32 MaxVertexID() const { return Positions.Num(); }
	FIndexRange VertexIndicesItr() const { return FIndexRange(Positions.Num()); }

	// Optional per-vertex values. Enabling gives every existing vertex the initial value; a
	// vertex appended later without one gets the normal (0,0,1), white or the UV (0,0). A value
	// given to AppendVertex is kept only while its kind is enabled, as the engine does.
	void EnableVertexNormals(const FVector3f& InitialNormal);
	void EnableVertexColors(const FVector3f& InitialColor);
	void EnableVertexUVs(const FVector2f& InitialUV);
	bool HasVertexNormals() const { return bHaveVertexNormals; }
	bool HasVertexColors() const { return bHaveVertexColors; }
	bool HasVertexUVs() const { return bHaveVertexUVs; }
	FVector3f GetVertexNormal(int32 VertexID) const;
	FVector3f GetVertexColor(int32 VertexID) const;
	FVector2f GetVertexUV(int32 VertexID) const;

	// Triangles. AppendTriangle gives the new id, or InvalidID (a vertex id that is not a
	// vertex, or a vertex used twice), NonManifoldID (an edge that already has two
	// triangles) or DuplicateTriangleID (the same three vertices as an existing triangle,
	// in either orientation). The edge check comes first. GroupID is kept only on meshes
	// with triangle groups.
	int32 AppendTriangle(const FIndex3i& TriVertices, int32 GroupID = 0);
	int32 AppendTriangle(int32 V0, int32 V1, int32 V2, int32 GroupID = 0)
	{
		return AppendTriangle(FIndex3i(V0, V1, V2), GroupID);
	}
	bool IsTriangle(int32 TriangleID) const { return TriangleID >= 0 && TriangleID < Triangles.Num(); }
	FIndex3i GetTriangle(int32 TriangleID) const;
	int32 TriangleCount() const { return Triangles.Num(); }
	int32 MaxTriangleID() const { return Triangles.Num(); }
	FIndexRange TriangleIndicesItr() const { return FIndexRange(Triangles.Num()); }
	// The triangle with these three vertices (in any order), or InvalidID.
	int32 FindTriangle(int32 A, int32 B, int32 C) const;

	// Edges are made by the triangles; an edge has one or two triangles.
	int32 EdgeCount() const { return Edges.Num(); }
	// The edge between two vertices, or InvalidID.
	int32 FindEdge(int32 VertexA, int32 VertexB) const;
	// The two triangles of an edge; B is InvalidID on a boundary edge.
	FIndex2i GetEdgeT(int32 EdgeID) const;
	bool IsBoundaryEdge(int32 EdgeID) const { return GetEdgeT(EdgeID).B == InvalidID; }

	// Polygroups: one group id per triangle, on meshes that enable them.
	void EnableTriangleGroups(int32 InitialGroupID = 0);
	bool HasTriangleGroups() const { return bHaveTriangleGroups; }
	// The triangle's group; 0 on a mesh without triangle groups.
	int32 GetTriangleGroup(int32 TriangleID) const;
	// One more than the largest group id used so far.
	int32 MaxGroupID() const { return GroupIDCounter; }

	// The attribute set exists once enabled; null before.
	void EnableAttributes();
	bool HasAttributes() const { return AttributeSet.IsValid(); }
	FDynamicMeshAttributeSet* Attributes() { return AttributeSet.Get(); }
	const FDynamicMeshAttributeSet* Attributes() const { return AttributeSet.Get(); }

	// The box of all vertex positions; empty for a mesh without vertices.
	FAxisAlignedBox3d GetBounds() const;

private:
	struct FEdge
	{
		FIndex2i Vertices;
		FIndex2i Triangles;
	};

	static uint64 EdgeKey(int32 VertexA, int32 VertexB);
	void CheckVertex(int32 VertexID) const;
	void AddTriangleToEdge(int32 VertexA, int32 VertexB, int32 TriangleID);
	void CopyFrom(const FDynamicMesh3& Other);

	TArray<FVector3d> Positions;
	TArray<FVector3f> VertexNormals;
	TArray<FVector3f> VertexColors;
	TArray<FVector2f> VertexUVs;
	bool bHaveVertexNormals = false;
	bool bHaveVertexColors = false;
	bool bHaveVertexUVs = false;

	TArray<FIndex3i> Triangles;
	TArray<int32> TriangleGroups;
	bool bHaveTriangleGroups = false;
	int32 GroupIDCounter = 0;

	TArray<FEdge> Edges;
	TMap<uint64, int32> EdgeLookup;

	TUniquePtr<FDynamicMeshAttributeSet> AttributeSet;
};
}
