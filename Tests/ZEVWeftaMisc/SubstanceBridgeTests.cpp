// Copyright ZEV. All Rights Reserved.

// The bridge makes an instance factory per archive, and per graph a graph instance with rendered
// outputs and a material instance; archives that cannot be read or hold no graph make nothing
// that stays.

#include "SubstanceBridgeFixture.h"

#include <utime.h>

namespace ZEVWeftaMiscTests
{
namespace
{
TEST_F(FSubstanceBridgeTest, AnArchiveThatCannotBeLoadedMakesNothing)
{
	// Appending ".missing" names a file that was never written, while the real archive exists
	// beside it.
	const FString Missing = WriteArchive(OneGraphArchive) + TEXT(".missing");
	EXPECT_FALSE(Create(Missing, ProjectPath, TEXT("Ds_Shirt_1")));
	// Not even the factory's package is created.
	EXPECT_EQ(FindPackage(nullptr, *(ProjectPath + TEXT("/Ds_Shirt_1"))), nullptr);
	EXPECT_FALSE(Material.IsValid());
}

TEST_F(FSubstanceBridgeTest, AnArchiveWithoutGraphsLeavesItsFactoryToGarbageCollection)
{
	// A header with no graph and text that is not an archive both leave the bridge without a
	// graph.
	for (const std::string& Text : {std::string("sbsar-zev 1\n"), std::string("not an archive")})
	{
		EXPECT_FALSE(Create(WriteArchive(Text), ProjectPath, TEXT("Ds_Shirt_1"))) << Text;
		const TWeakObjectPtr<USubstanceInstanceFactory> Factory =
			Find<USubstanceInstanceFactory>(ProjectPath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1"));
		// The factory exists and is public, but without RF_Standalone the next collection frees
		// it.
		ASSERT_TRUE(Factory.IsValid()) << Text;
		EXPECT_TRUE(Factory->HasAnyFlags(RF_Public)) << Text;
		EXPECT_FALSE(Factory->HasAnyFlags(RF_Standalone)) << Text;
		EXPECT_EQ(
			Find<USubstanceGraphInstance>(ProjectPath + TEXT("/Ds_Shirt_1_INST"), TEXT("Ds_Shirt_1_INST")), nullptr);

		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		EXPECT_FALSE(Factory.IsValid()) << Text;
	}
}

TEST_F(FSubstanceBridgeTest, EveryGraphGetsAnInstanceWithRenderedOutputsAndTheLastMaterialIsHandedBack)
{
	ASSERT_TRUE(Create(WriteArchive(TwoGraphArchive), ProjectPath, TEXT("Ds_Shirt_1")));

	USubstanceInstanceFactory* Factory =
		Find<USubstanceInstanceFactory>(ProjectPath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1"));
	ASSERT_NE(Factory, nullptr);
	// With graphs, the factory keeps RF_Standalone and so survives collection.
	EXPECT_TRUE(Factory->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_EQ(Factory->GetGraphDescs().Num(), 2);

	// The second graph's assets get the "_1" suffix, because the first graph already holds the
	// plain names.
	const TCHAR* InstanceNames[] = {TEXT("Ds_Shirt_1_INST"), TEXT("Ds_Shirt_1_INST_1")};
	const TCHAR* MaterialNames[] = {TEXT("Ds_Shirt_1_MAT"), TEXT("Ds_Shirt_1_MAT_1")};
	const TCHAR* GraphNames[] = {TEXT("Wool"), TEXT("Denim")};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		USubstanceGraphInstance* Instance =
			Find<USubstanceGraphInstance>(ProjectPath + TEXT("/") + InstanceNames[Index], InstanceNames[Index]);
		ASSERT_NE(Instance, nullptr) << Index;
		EXPECT_TRUE(Instance->HasAllFlags(RF_Public | RF_Standalone));
		EXPECT_EQ(Instance->Instance->GetDesc().Identifier, GraphNames[Index]);
		EXPECT_EQ(Instance->ParentFactory, Factory);
		EXPECT_EQ(Instance->ParentMaterial, Template);
		EXPECT_EQ(Instance->Instance->GetRenderCount(), 1);
		// Wool has one output and Denim two, so graph Index has Index + 1 textures.
		ASSERT_EQ(Instance->OutputTextures.Num(), Index + 1);
		for (const UTexture2D* Texture : Instance->OutputTextures)
		{
			EXPECT_EQ(Texture->Source.GetSizeX(), 16) << "the settings' default width is 2^4";
			EXPECT_EQ(Texture->Source.GetSizeY(), 8) << "the settings' default height is 2^3";
			EXPECT_TRUE(Texture->HasAllFlags(RF_Public | RF_Standalone));
			// The packages are marked dirty, so the editor lists them as unsaved.
			EXPECT_TRUE(Texture->GetOutermost()->IsDirty());
		}
		UMaterialInstance* Made =
			Find<UMaterialInstance>(ProjectPath + TEXT("/") + MaterialNames[Index], MaterialNames[Index]);
		ASSERT_NE(Made, nullptr) << Index;
		EXPECT_EQ(Instance->CreatedMaterial, Made);
		EXPECT_TRUE(Made->GetOutermost()->IsDirty());
	}
	EXPECT_EQ(
		Material.Get(), Find<UMaterialInstance>(ProjectPath + TEXT("/Ds_Shirt_1_MAT_1"), TEXT("Ds_Shirt_1_MAT_1")))
		<< "the last graph's material is handed back";
}

TEST_F(FSubstanceBridgeTest, TheFactoryRecordsItsArchiveAndTheArchivesTimeStamp)
{
	const FString Archive = WriteArchive(OneGraphArchive);
	// utimbuf holds access and modification times in seconds since the epoch. The factory records
	// the modification time as the formatted text checked below.
	const utimbuf Times{1'000'000'000, 1'000'000'000};
	ASSERT_EQ(utime(TCHAR_TO_UTF8(*Archive), &Times), 0);

	ASSERT_TRUE(Create(Archive, ProjectPath, TEXT("Ds_Shirt_1")));
	const USubstanceInstanceFactory* Factory =
		Find<USubstanceInstanceFactory>(ProjectPath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1"));
	ASSERT_NE(Factory, nullptr);
	EXPECT_EQ(Factory->SourceFilePath, Archive);
	EXPECT_EQ(Factory->SourceFileTimestamp, TEXT("2001.09.09-01.46.40"));
}

TEST_F(FSubstanceBridgeTest, ASecondCallReplacesTheFactoryAndMakesNewUniquelyNamedAssets)
{
	const FString Archive = WriteArchive(OneGraphArchive);
	ASSERT_TRUE(Create(Archive, ProjectPath, TEXT("Ds_Shirt_1")));
	const TWeakObjectPtr<UMaterialInstance> First = Material;
	ASSERT_TRUE(First.IsValid());

	// The first call's assets still hold the plain names, so the second material becomes
	// "Ds_Shirt_1_MAT_1".
	ASSERT_TRUE(Create(Archive, ProjectPath, TEXT("Ds_Shirt_1")));
	ASSERT_TRUE(Material.IsValid());
	EXPECT_NE(Material.Get(), First.Get());
	EXPECT_EQ(Material->GetName(), TEXT("Ds_Shirt_1_MAT_1"));
	EXPECT_TRUE(First.IsValid()) << "the first call's material stays";

	UPackage* FactoryPackage = FindPackage(nullptr, *(ProjectPath + TEXT("/Ds_Shirt_1")));
	ASSERT_NE(FactoryPackage, nullptr);
	TArray<UObject*> Factories;
	// Counts every object whose outer is the factory package.
	ForEachObjectWithOuter(FactoryPackage, [&Factories](UObject* Object) {
		Factories.Add(Object);
	});
	// The second call leaves one object there: the new factory replaces the old one.
	ASSERT_EQ(Factories.Num(), 1) << "one factory under the name";
	USubstanceGraphInstance* Second =
		Find<USubstanceGraphInstance>(ProjectPath + TEXT("/Ds_Shirt_1_INST_1"), TEXT("Ds_Shirt_1_INST_1"));
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->ParentFactory, Factories[0]);
	EXPECT_TRUE(Factories[0]->HasAllFlags(RF_Public | RF_Standalone));
}

TEST_F(FSubstanceBridgeTest, AFactoryNameHeldByAnAssetInUseMakesNothing)
{
	// The texture takes the factory's name and is referenced by another asset, so the bridge makes
	// nothing and leaves the texture in place.
	UTexture2D* Held = NewObject<UTexture2D>(
		CreatePackage(*(ProjectPath + TEXT("/Ds_Shirt_1"))), TEXT("Ds_Shirt_1"), RF_Public | RF_Standalone);
	USubstanceGraphInstance* User = NewObject<USubstanceGraphInstance>(
		CreatePackage(*(ProjectPath + TEXT("/User"))), TEXT("User"), RF_Public | RF_Standalone);
	User->OutputTextures.Add(Held);

	EXPECT_FALSE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1")));
	EXPECT_EQ(Find<UTexture2D>(ProjectPath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1")), Held);
	EXPECT_EQ(Find<USubstanceGraphInstance>(ProjectPath + TEXT("/Ds_Shirt_1_INST"), TEXT("Ds_Shirt_1_INST")), nullptr);
}

TEST_F(FSubstanceBridgeTest, AFactoryNameHeldByAnUnusedAssetOfAnotherClassIsFreedFirst)
{
	// Nothing references this texture, so the bridge removes it to free the name; the weak pointer
	// shows it is gone.
	TWeakObjectPtr<UTexture2D> Held = NewObject<UTexture2D>(
		CreatePackage(*(ProjectPath + TEXT("/Ds_Shirt_1"))), TEXT("Ds_Shirt_1"), RF_Public | RF_Standalone);

	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1")));
	EXPECT_FALSE(Held.IsValid());
	EXPECT_NE(Find<USubstanceInstanceFactory>(ProjectPath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1")), nullptr);
}
} // namespace
} // namespace ZEVWeftaMiscTests
