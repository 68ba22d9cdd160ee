#pragma once

#include "CoreMinimal.h"
#include "MeshAttributeArray.h"
#include "MeshTypes.h"

// A hair description: strands, each a run of consecutive vertices, with named
// attributes per strand and per vertex (the strand's vertex count, each
// vertex's position, colour and width, ...). A groom is built from it. The
// attributes are held as a mesh description holds its own.

/** Id of a strand of a hair description: its index. */
struct FStrandID : public FElementID
{
	using FElementID::FElementID;
	constexpr FStrandID() = default;
	friend constexpr bool operator==(const FStrandID& A, const FStrandID& B) { return A.IDValue == B.IDValue; }
	friend constexpr bool operator<(const FStrandID& A, const FStrandID& B) { return A.IDValue < B.IDValue; }
	friend uint32 GetTypeHash(const FStrandID& ID) { return static_cast<uint32>(ID.IDValue); }
};

template <typename T>
using TStrandAttributesRef = TMeshAttributesRef<FStrandID, T>;
template <typename T>
using TStrandAttributesConstRef = TMeshAttributesRef<FStrandID, const T>;

/** Names of the attributes that a groom reads from a hair description. */
namespace HairAttribute
{
namespace Strand
{
/** int: the number of vertices of the strand. */
extern HAIRSTRANDSCORE_API const FName VertexCount;
} // namespace Strand
namespace Vertex
{
/** FVector3f: the vertex's position. */
extern HAIRSTRANDSCORE_API const FName Position;
/** FVector3f: the vertex's linear colour (red, green, blue). */
extern HAIRSTRANDSCORE_API const FName Color;
/** float: the strand's width at the vertex. */
extern HAIRSTRANDSCORE_API const FName Width;
} // namespace Vertex
} // namespace HairAttribute

/**
 * Strands and vertices with their attributes. A strand's vertices are the ones
 * added after it and before the next strand; its VertexCount attribute says how
 * many there are. New elements take each attribute's default value.
 */
class HAIRSTRANDSCORE_API FHairDescription
{
public:
	FStrandID AddStrand();
	FVertexID AddVertex();

	/** Room for this many more strands or vertices in every registered attribute. */
	void ReserveNewStrands(int32 NumStrands);
	void ReserveNewVertices(int32 NumVertices);

	int32 GetNumStrands() const { return StrandAttributesSet.GetNumElements(); }
	int32 GetNumVertices() const { return VertexAttributesSet.GetNumElements(); }

	TAttributesSet<FStrandID>& StrandAttributes() { return StrandAttributesSet; }
	const TAttributesSet<FStrandID>& StrandAttributes() const { return StrandAttributesSet; }
	TAttributesSet<FVertexID>& VertexAttributes() { return VertexAttributesSet; }
	const TAttributesSet<FVertexID>& VertexAttributes() const { return VertexAttributesSet; }

private:
	TAttributesSet<FStrandID> StrandAttributesSet;
	TAttributesSet<FVertexID> VertexAttributesSet;
};

/** Sets a strand attribute, registering it first when the description does not have it yet. */
template <typename AttributeType>
void SetHairStrandAttribute(
	FHairDescription& HairDescription, FStrandID StrandID, const FName& Name, const AttributeType& Value)
{
	HairDescription.StrandAttributes().RegisterAttribute<AttributeType>(Name).Set(StrandID, Value);
}

/** Sets a vertex attribute, registering it first when the description does not have it yet. */
template <typename AttributeType>
void SetHairVertexAttribute(
	FHairDescription& HairDescription, FVertexID VertexID, const FName& Name, const AttributeType& Value)
{
	HairDescription.VertexAttributes().RegisterAttribute<AttributeType>(Name).Set(VertexID, Value);
}
