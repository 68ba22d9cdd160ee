/*
 * Tests FHairDescription's element ids and its typed, named attributes. Strand ids and vertex ids
 * are handed out in separate sequences. Each attribute keeps one value per element of its kind and
 * gives new elements its default. A reference resolves only for the registered name, type and
 * element kind.
 */
#include "HairDescription.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
TEST(HairDescriptionTest, StrandsAndVerticesTakeTheNextIds)
{
	FHairDescription Description;
	// Strand and vertex ids count independently from 0, so adding vertices does not advance the
	// next strand id.
	EXPECT_EQ(Description.AddStrand(), FStrandID(0));
	EXPECT_EQ(Description.AddVertex(), FVertexID(0));
	EXPECT_EQ(Description.AddVertex(), FVertexID(1));
	EXPECT_EQ(Description.AddStrand(), FStrandID(1));
	EXPECT_EQ(Description.GetNumStrands(), 2);
	EXPECT_EQ(Description.GetNumVertices(), 2);
}

TEST(HairDescriptionTest, AttributesHoldAValuePerElementAndDefaultsForNewOnes)
{
	FHairDescription Description;
	Description.AddVertex();
	Description.VertexAttributes().RegisterAttribute<float>(HairAttribute::Vertex::Width, 1, 0.5f);
	const TVertexAttributesRef<float> Widths =
		Description.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Width);
	ASSERT_TRUE(Widths.IsValid());
	EXPECT_EQ(Widths[FVertexID(0)], 0.5f);

	Widths[FVertexID(0)] = 2.0f;
	// Adding an element after registration grows the attribute with the default 0.5, and the
	// Widths reference taken earlier sees the new element.
	const FVertexID Second = Description.AddVertex();
	EXPECT_EQ(Widths.GetNumElements(), 2);
	EXPECT_EQ(Widths[FVertexID(0)], 2.0f);
	EXPECT_EQ(Widths[Second], 0.5f);

	// Registering again keeps the values.
	Description.VertexAttributes().RegisterAttribute<float>(HairAttribute::Vertex::Width, 1, 9.0f);
	EXPECT_EQ(Widths[FVertexID(0)], 2.0f);
}

TEST(HairDescriptionTest, SettersRegisterTheAttributeOnFirstUse)
{
	FHairDescription Description;
	const FStrandID Strand = Description.AddStrand();
	const FVertexID Vertex = Description.AddVertex();
	SetHairStrandAttribute(Description, Strand, HairAttribute::Strand::VertexCount, 1);
	SetHairVertexAttribute(Description, Vertex, HairAttribute::Vertex::Color, FVector3f(1.0f, 0.0f, 0.5f));

	// Reading through a const description checks that values written by the set helpers are also
	// visible through the const accessors.
	const FHairDescription& Read = std::as_const(Description);
	EXPECT_EQ(Read.StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount)[Strand], 1);
	EXPECT_EQ(Read.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color)[Vertex],
		FVector3f(1.0f, 0.0f, 0.5f));
}

TEST(HairDescriptionTest, AReferenceOfAnotherTypeOrNameIsInvalid)
{
	FHairDescription Description;
	Description.VertexAttributes().RegisterAttribute<FVector3f>(HairAttribute::Vertex::Position);
	EXPECT_TRUE(Description.VertexAttributes().HasAttribute(HairAttribute::Vertex::Position));
	// Position exists as FVector3f, so asking for it as float yields an invalid reference rather
	// than a reinterpretation of the data.
	EXPECT_FALSE(Description.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Position).IsValid());
	EXPECT_FALSE(Description.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color).IsValid());
	// Strand and vertex attributes are kept apart: a vertex attribute name is not found among the
	// strand attributes.
	EXPECT_FALSE(Description.StrandAttributes().HasAttribute(HairAttribute::Vertex::Position));
}

TEST(HairDescriptionTest, ReservingAddsNoElements)
{
	FHairDescription Description;
	Description.VertexAttributes().RegisterAttribute<float>(HairAttribute::Vertex::Width);
	// Reserving only prepares capacity; element counts and attribute sizes stay at 0.
	Description.ReserveNewStrands(10);
	Description.ReserveNewVertices(100);
	EXPECT_EQ(Description.GetNumStrands(), 0);
	EXPECT_EQ(Description.GetNumVertices(), 0);
	EXPECT_EQ(Description.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Width).GetNumElements(), 0);
}
} // namespace
