// Copyright ZEV. All Rights Reserved.

// Archives are read into package descriptions; an archive that cannot be read describes no graph.

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirPackage.h"

#include <gtest/gtest.h>

#include "SubstanceTestArchives.h"

namespace SubstanceTests
{
namespace
{
using SubstanceAir::EInputType;
using SubstanceAir::FGraphDesc;
using SubstanceAir::FPackageDesc;

// Tests reading archive text through SubstanceAir::ReadPackage. Read turns each text into the
// bytes a file reader gives, ending in a zero, and each test checks the package description that
// comes back. Well-formed archives keep their graphs, inputs and outputs in order. The
// parameterized suite feeds texts that each break one rule and expects a description with no
// graphs, while no bytes at all give no description.
TSharedPtr<FPackageDesc> Read(const std::string& Text)
{
	const TArray<uint8> Bytes = ToArchiveBytes(Text);
	return SubstanceAir::ReadPackage(Bytes.GetData(), Bytes.Num());
}

// FabricArchive lists two inputs, and the third, "$outputsize", is added by the reader with the
// default 8,8. Integer defaults are stored as floats, so 3 becomes 3.0f.
TEST(SubstanceArchive, AGraphKeepsItsInputsAndOutputsInOrderAndGainsTheOutputSize)
{
	const TSharedPtr<FPackageDesc> Package = Read(FabricArchive);
	ASSERT_TRUE(Package);
	ASSERT_EQ(Package->Graphs.Num(), 1);
	const FGraphDesc& Graph = Package->Graphs[0];
	EXPECT_EQ(Graph.Identifier, TEXT("Fabric"));
	ASSERT_EQ(Graph.Inputs.Num(), 3);
	EXPECT_EQ(Graph.Inputs[0].Identifier, TEXT("Roughness"));
	EXPECT_EQ(Graph.Inputs[0].Type, EInputType::Float);
	EXPECT_EQ(Graph.Inputs[0].DefaultValue, TArray<float>({0.5f}));
	EXPECT_EQ(Graph.Inputs[1].Type, EInputType::Integer);
	EXPECT_EQ(Graph.Inputs[1].DefaultValue, TArray<float>({3.0f}));
	EXPECT_EQ(Graph.Inputs[2].Identifier, TEXT("$outputsize"));
	EXPECT_EQ(Graph.Inputs[2].DefaultValue, TArray<float>({8.0f, 8.0f}));
	ASSERT_EQ(Graph.Outputs.Num(), 2);
	EXPECT_EQ(Graph.Outputs[1].Identifier, TEXT("normal"));
}

// When the archive lists "$outputsize" itself, no second one is added and the listed 4 and 5
// replace 8,8.
TEST(SubstanceArchive, AnOutputSizeTheArchiveListsKeepsItsDefault)
{
	const TSharedPtr<FPackageDesc> Package = Read("sbsar-zev 1\ngraph G\ninput $outputsize int 4 5\nend\n");
	ASSERT_TRUE(Package);
	ASSERT_EQ(Package->Graphs.Num(), 1);
	ASSERT_EQ(Package->Graphs[0].Inputs.Num(), 1);
	EXPECT_EQ(Package->Graphs[0].Inputs[0].DefaultValue, TArray<float>({4.0f, 5.0f}));
}

// The zero pushed after graph B ends the text for the reader, so graph C is never read.
// ToArchiveBytes still appends its own zero after C. Graph B has no outputs and is still kept.
TEST(SubstanceArchive, TwoGraphsComeInArchiveOrderAndTheTextEndsAtTheFirstZero)
{
	std::string Text = "sbsar-zev 1\ngraph A\noutput o\nend\ngraph B\nend\n";
	Text.push_back('\0');
	Text += "graph C\nend\n";
	const TSharedPtr<FPackageDesc> Package = Read(Text);
	ASSERT_TRUE(Package);
	ASSERT_EQ(Package->Graphs.Num(), 2);
	EXPECT_EQ(Package->Graphs[0].Identifier, TEXT("A"));
	EXPECT_EQ(Package->Graphs[1].Identifier, TEXT("B"));
}

struct FUnreadableCase
{
	const char* Name;
	std::string Text;
};

// Lets googletest print a case by its name rather than by the bytes of its text.
void PrintTo(const FUnreadableCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class SubstanceUnreadableArchive : public testing::TestWithParam<FUnreadableCase>
{
};

TEST_P(SubstanceUnreadableArchive, DescribesNoGraph)
{
	const TSharedPtr<FPackageDesc> Package = Read(GetParam().Text);
	// An unreadable text gives an empty description rather than a null pointer, unlike the null
	// input tested last.
	ASSERT_TRUE(Package) << "an archive that cannot be read still gives a description";
	EXPECT_EQ(Package->Graphs.Num(), 0);
}

// Each case breaks one rule: no graph, bytes that are not archive text, another version, a graph
// left open, an input with no value, of unknown type or declared twice, and an output before any
// graph.
INSTANTIATE_TEST_SUITE_P(Cases, SubstanceUnreadableArchive,
	testing::Values(FUnreadableCase{"NoGraphs", "sbsar-zev 1\n"},
		FUnreadableCase{"NotAnArchive", std::string("\x89PNG\r\n\x1a\n", 8)},
		FUnreadableCase{"OtherVersion", "sbsar-zev 2\ngraph A\nend\n"},
		FUnreadableCase{"GraphWithoutEnd", "sbsar-zev 1\ngraph A\noutput o\n"},
		FUnreadableCase{"InputWithoutValue", "sbsar-zev 1\ngraph A\ninput x float\nend\n"},
		FUnreadableCase{"InputOfUnknownType", "sbsar-zev 1\ngraph A\ninput x bool 1\nend\n"},
		FUnreadableCase{"InputTwice", "sbsar-zev 1\ngraph A\ninput x int 1\ninput x int 2\nend\n"},
		FUnreadableCase{"OutputOutsideAGraph", "sbsar-zev 1\noutput o\n"}),
	[](const testing::TestParamInfo<FUnreadableCase>& Info) {
	// The name becomes part of the test's name, so it must stay letters and digits.
	return std::string(Info.param.Name);
});

TEST(SubstanceArchive, NoBytesGiveNoDescription)
{
	// A null pointer with count 0 gives no description at all.
	EXPECT_FALSE(SubstanceAir::ReadPackage(nullptr, 0));
}
} // namespace
} // namespace SubstanceTests
