/*
 * Converts a hair description into a single hair group. It first validates the description: every
 * strand's VertexCount must be at least 1, and the counts must add up to the vertex total. It then
 * fills the curve counts and offsets from those counts, and the per-point position, radius and
 * colour in vertex order. Strand k's points therefore begin where the counts of the strands before
 * it end.
 */
#include "GroomBuilder.h"

#include "HairDescription.h"

DEFINE_LOG_CATEGORY(LogHairStrands);

bool FGroomBuilder::BuildHairDescriptionGroups(
	const FHairDescription& HairDescription, FHairDescriptionGroups& Out, bool bAllowAddEndControlPoint)
{
	checkf(bAllowAddEndControlPoint, TEXT("The groom builder stand-in only builds with end control points allowed"));
	checkf(!HairDescription.StrandAttributes().HasAttribute(TEXT("GroupID")),
		TEXT("The groom builder stand-in puts every strand in group 0"));
	// Out is emptied first, so every false return leaves it with no group.
	Out.HairGroups.Reset();
	const int32 NumStrands = HairDescription.GetNumStrands();
	const int32 NumVertices = HairDescription.GetNumVertices();
	if (NumStrands == 0)
	{
		return false;
	}

	const TStrandAttributesConstRef<int> VertexCounts =
		HairDescription.StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount);
	const TVertexAttributesConstRef<FVector3f> Positions =
		HairDescription.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	if (!VertexCounts.IsValid() || !Positions.IsValid())
	{
		UE_LOG(LogHairStrands, Error, TEXT("A hair description without strand vertex counts or positions"));
		return false;
	}
	// Counts are summed in int64 so that many large strands cannot wrap around before the
	// comparison.
	int64 CountedVertices = 0;
	for (int32 Strand = 0; Strand < NumStrands; ++Strand)
	{
		const int Count = VertexCounts[FStrandID(Strand)];
		// A strand with no vertices would break the offset scheme, so it fails the build.
		if (Count < 1)
		{
			UE_LOG(LogHairStrands, Error, TEXT("Hair strand %d has %d vertices"), Strand, Count);
			return false;
		}
		CountedVertices += Count;
	}
	// Counts of 3 and 4 need exactly 7 vertices in the description; any other total fails.
	if (CountedVertices != NumVertices)
	{
		UE_LOG(LogHairStrands, Error, TEXT("The hair strands count %lld vertices, the description holds %d"),
			CountedVertices, NumVertices);
		return false;
	}

	const TVertexAttributesConstRef<float> Widths =
		HairDescription.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Width);
	const TVertexAttributesConstRef<FVector3f> Colors =
		HairDescription.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color);

	FHairDescriptionGroup& Group = Out.HairGroups.AddDefaulted_GetRef();
	FHairStrandsPoints& Points = Group.Strands.StrandsPoints;
	FHairStrandsCurves& Curves = Group.Strands.StrandsCurves;
	Curves.CurvesCount.Reserve(NumStrands);
	Curves.CurvesOffset.Reserve(NumStrands);
	Points.PointsPosition.Reserve(NumVertices);
	Points.PointsRadius.Reserve(NumVertices);
	Points.PointsBaseColor.Reserve(NumVertices);
	// Offset stays within int32 because the counts were checked to sum to NumVertices.
	int32 Offset = 0;
	for (int32 Strand = 0; Strand < NumStrands; ++Strand)
	{
		const int Count = VertexCounts[FStrandID(Strand)];
		Curves.CurvesCount.Add(Count);
		Curves.CurvesOffset.Add(Offset);
		Offset += Count;
	}
	for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		const FVertexID ID(Vertex);
		Points.PointsPosition.Add(Positions[ID]);
		// The Width attribute is halved into a radius: a width of 0.02 gives a radius of 0.01.
		Points.PointsRadius.Add(Widths.IsValid() ? Widths[ID] * 0.5f : 0.0f);
		const FVector3f Color = Colors.IsValid() ? Colors[ID] : FVector3f::ZeroVector;
		// Colours are stored fully opaque.
		Points.PointsBaseColor.Add(FLinearColor(Color.X, Color.Y, Color.Z, 1.0f));
	}
	return true;
}
