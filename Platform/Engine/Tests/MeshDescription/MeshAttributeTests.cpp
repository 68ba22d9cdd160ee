/*
 * Each test builds an FMeshDescription, calls Register on an FStaticMeshAttributes over it,
 * creates elements, and then reads or writes values through the typed references that the
 * attributes object hands out. Elements created after registration get a slot in every registered
 * attribute. The references and the description's attribute sets share the same storage. The last
 * test uses TMeshAttributeArray directly: it shrinks the array, grows it again and checks what the
 * new slots hold.
 */
#include "CoreMinimal.h"
#include "MeshDescription.h"
#include "StaticMeshAttributes.h"

#include <gtest/gtest.h>

#include <cstring>

// The attributes of a static mesh's description: registered with their defaults, one value per
// element and channel, copied with the description, and found only under their name and type.

TEST(StaticMeshAttributes, NewElementsTakeTheDefaultsOfTheRegisteredAttributes)
{
	FMeshDescription Mesh;
	FStaticMeshAttributes Attributes(Mesh);
	// Before Register, the getter returns a reference that reports itself invalid, so Register has
	// to run before any element value is read or written.
	EXPECT_FALSE(Attributes.GetVertexPositions().IsValid()) << "nothing is registered before Register";
	Attributes.Register();

	const FVertexID Vertex = Mesh.CreateVertex();
	const FVertexInstanceID Instance = Mesh.CreateVertexInstance(Vertex);
	const FPolygonGroupID Group = Mesh.CreatePolygonGroup();

	// Each registered attribute fills a new element's slot with its own default. Positions,
	// normals, tangents and the binormal sign start at zero, colours at opaque white, material
	// slot names at NAME_None, and the UVs have one channel that starts at zero.
	EXPECT_EQ(Attributes.GetVertexPositions()[Vertex], FVector3f::ZeroVector);
	EXPECT_EQ(Attributes.GetVertexInstanceNormals()[Instance], FVector3f::ZeroVector);
	EXPECT_EQ(Attributes.GetVertexInstanceTangents()[Instance], FVector3f::ZeroVector);
	EXPECT_EQ(Attributes.GetVertexInstanceBinormalSigns()[Instance], 0.0f);
	EXPECT_EQ(Attributes.GetVertexInstanceColors()[Instance], FVector4f(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_EQ(Attributes.GetVertexInstanceUVs().GetNumChannels(), 1);
	EXPECT_EQ(Attributes.GetVertexInstanceUVs().Get(Instance, 0), FVector2f::ZeroVector);
	EXPECT_EQ(Attributes.GetPolygonGroupMaterialSlotNames()[Group], NAME_None);
	// One vertex instance was created, so the normals attribute holds exactly one element.
	EXPECT_EQ(Attributes.GetVertexInstanceNormals().GetNumElements(), 1);
}

TEST(StaticMeshAttributes, UVsHoldOneValuePerChannelAndNewChannelsStartAtTheDefault)
{
	FMeshDescription Mesh;
	FStaticMeshAttributes Attributes(Mesh);
	Attributes.Register();
	const FVertexInstanceID First = Mesh.CreateVertexInstance(Mesh.CreateVertex());
	TVertexInstanceAttributesRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	UVs.Set(First, 0, FVector2f(0.25f, 0.5f));

	// Grows the texture coordinates from one channel to three. The count is read back by name from
	// the description's attribute set, which shows that the reference and the set see the same
	// storage.
	UVs.SetNumChannels(3);
	EXPECT_EQ(
		Mesh.VertexInstanceAttributes().GetAttributeChannelCount(MeshAttribute::VertexInstance::TextureCoordinate), 3);
	UVs.Set(First, 2, FVector2f(1.0f, 2.0f));
	// This instance is created after the channel count changed, so all three of its channels must
	// start at the default.
	const FVertexInstanceID Second = Mesh.CreateVertexInstance(Mesh.CreateVertex());

	EXPECT_EQ(UVs.Get(First, 0), FVector2f(0.25f, 0.5f)) << "existing values stay when channels are added";
	EXPECT_EQ(UVs.Get(First, 1), FVector2f::ZeroVector);
	EXPECT_EQ(UVs.Get(First, 2), FVector2f(1.0f, 2.0f));
	for (int32 Channel = 0; Channel < 3; ++Channel)
	{
		EXPECT_EQ(UVs.Get(Second, Channel), FVector2f::ZeroVector) << "channel " << Channel;
	}
	// Channel 3 of three is out of range, and so is element 2 when only elements 0 and 1 exist.
	// Each stops the process with a message that names both the index and the count.
	EXPECT_DEATH(UVs.Get(First, 3), "channel 3 of 3");
	EXPECT_DEATH(UVs.Get(FVertexInstanceID(2), 0), "element 2, but only 2 exist");
}

TEST(StaticMeshAttributes, ACopiedDescriptionHasValuesOfItsOwn)
{
	FMeshDescription Original;
	FStaticMeshAttributes OriginalAttributes(Original);
	OriginalAttributes.Register();
	const FVertexID Vertex = Original.CreateVertex();
	OriginalAttributes.GetVertexPositions()[Vertex] = FVector3f(1.0f, 2.0f, 3.0f);

	// The copy carries the registered attributes and their values. A new FStaticMeshAttributes
	// over it finds them by name without calling Register again, and writes to the copy leave the
	// original's values alone.
	FMeshDescription Copy = Original;
	FStaticMeshAttributes CopyAttributes(Copy);
	CopyAttributes.GetVertexPositions()[Vertex] = FVector3f(9.0f, 9.0f, 9.0f);
	// Adding a vertex to the copy grows only the copy's arrays, to two elements. The original
	// still has one vertex.
	Copy.CreateVertex();

	EXPECT_EQ(OriginalAttributes.GetVertexPositions()[Vertex], FVector3f(1.0f, 2.0f, 3.0f));
	EXPECT_EQ(Original.Vertices().Num(), 1);
	EXPECT_EQ(CopyAttributes.GetVertexPositions()[Vertex], FVector3f(9.0f, 9.0f, 9.0f));
	EXPECT_EQ(CopyAttributes.GetVertexPositions().GetNumElements(), 2);
}

TEST(StaticMeshAttributes, AnAttributeIsFoundOnlyUnderItsNameAndType)
{
	FMeshDescription Mesh;
	FStaticMeshAttributes(Mesh).Register();
	TAttributesSet<FVertexInstanceID>& Instances = Mesh.VertexInstanceAttributes();
	// A lookup must match both name and value type. Asking for the normals as FVector2f, or for an
	// unknown name, gives an invalid reference, and registering the normal name again as float
	// stops the process.
	EXPECT_TRUE(Instances.GetAttributesRef<FVector3f>(MeshAttribute::VertexInstance::Normal).IsValid());
	EXPECT_FALSE(Instances.GetAttributesRef<FVector2f>(MeshAttribute::VertexInstance::Normal).IsValid());
	EXPECT_FALSE(Instances.GetAttributesRef<FVector3f>(FName(TEXT("Unknown"))).IsValid());
	EXPECT_DEATH(
		Instances.RegisterAttribute<float>(MeshAttribute::VertexInstance::Normal), "registered with another type");

	// After unregistering, a fresh FStaticMeshAttributes on the same description gets an invalid
	// normals reference, and using that reference stops with "not registered".
	Instances.UnregisterAttribute(MeshAttribute::VertexInstance::Normal);
	EXPECT_FALSE(FStaticMeshAttributes(Mesh).GetVertexInstanceNormals().IsValid());
	EXPECT_DEATH(FStaticMeshAttributes(Mesh).GetVertexInstanceNormals().GetNumChannels(), "not registered");
}

// Grown elements get the default bit for bit, also where the channel held other values before it
// shrank: a zero default and one that only compares equal to zero are written differently.
TEST(MeshAttributeArray, GrownElementsTakeTheDefaultBitForBit)
{
	struct FDefaultCase
	{
		const char* Name;
		float Default;
	};
	for (const FDefaultCase& Case :
		{FDefaultCase{"Zero", 0.0f}, FDefaultCase{"NegativeZero", -0.0f}, FDefaultCase{"One", 1.0f}})
	{
		// Each case writes 7 into every slot of four elements, shrinks the array to one element,
		// then grows it back to four. Element 0 keeps its 7, while elements 1 to 3 must hold the
		// default again instead of the old 7.
		TMeshAttributeArray<float> Array(2, Case.Default, 0);
		Array.SetNumElements(4);
		for (int32 Channel = 0; Channel < 2; ++Channel)
		{
			for (int32 Element = 0; Element < 4; ++Element)
			{
				Array.GetValue(Element, Channel) = 7.0f;
			}
		}
		Array.SetNumElements(1);
		Array.SetNumElements(4);
		for (int32 Channel = 0; Channel < 2; ++Channel)
		{
			EXPECT_EQ(Array.GetValue(0, Channel), 7.0f) << Case.Name;
			for (int32 Element = 1; Element < 4; ++Element)
			{
				const float Value = Array.GetValue(Element, Channel);
				// A byte comparison is used because -0.0f == 0.0f is true. Only memcmp can tell
				// the NegativeZero case apart from the Zero case.
				EXPECT_EQ(std::memcmp(&Value, &Case.Default, sizeof(float)), 0)
					<< Case.Name << ": element " << Element << " of channel " << Channel << " is " << Value;
			}
		}
	}
}
