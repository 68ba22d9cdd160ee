/*
 * Defines the attribute names that a groom reads and adds strands and vertices to a hair
 * description. Each element's id is its index, handed out in order by growing the matching
 * attribute set by one.
 */
#include "HairDescription.h"

#include <limits>

namespace HairAttribute
{
namespace Strand
{
const FName VertexCount(TEXT("VertexCount"));
} // namespace Strand
namespace Vertex
{
const FName Position(TEXT("Position"));
const FName Color(TEXT("Color"));
const FName Width(TEXT("Width"));
} // namespace Vertex
} // namespace HairAttribute

namespace
{
template <typename ElementIDType>
ElementIDType AddElement(TAttributesSet<ElementIDType>& Set)
{
	const int32 Index = Set.GetNumElements();
	// This guards Index + 1 against int32 overflow.
	checkf(Index < std::numeric_limits<int32>::max(), TEXT("Too many hair description elements"));
	Set.SetNumElements(Index + 1);
	return ElementIDType(Index);
}

template <typename ElementIDType>
void ReserveNew(TAttributesSet<ElementIDType>& Set, int32 Count)
{
	// Count must be non-negative and must keep the total within int32. With 10 elements already
	// present, at most the int32 maximum minus 10 more can be reserved.
	checkf(Count >= 0 && Count <= std::numeric_limits<int32>::max() - Set.GetNumElements(),
		TEXT("Cannot reserve %d more hair description elements"), Count);
	Set.Reserve(Set.GetNumElements() + Count);
}
} // namespace

FStrandID FHairDescription::AddStrand()
{
	return AddElement(StrandAttributesSet);
}

FVertexID FHairDescription::AddVertex()
{
	return AddElement(VertexAttributesSet);
}

void FHairDescription::ReserveNewStrands(int32 NumStrands)
{
	ReserveNew(StrandAttributesSet, NumStrands);
}

void FHairDescription::ReserveNewVertices(int32 NumVertices)
{
	ReserveNew(VertexAttributesSet, NumVertices);
}
