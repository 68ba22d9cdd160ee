// The editor's per-object metadata that a package holds.

#include "ObjectTestFixture.h"
#include "UObject/MetaData.h"

namespace
{
// Adds nothing to the base fixture except its own suite name, which the base SetUp puts into the
// package name.
class FMetaDataTest : public FObjectTest
{
};

TEST_F(FMetaDataTest, AnObjectHasNoMapUntilAValueIsSetForIt)
{
	UObject* Tagged = NewObject<UObject>(Package, FName(TEXT("Tagged")));
	UObject* Other = NewObject<UObject>(Package, FName(TEXT("Other")));
	// FindMetaData only looks and returns nullptr here, unlike GetMetaData below.
	EXPECT_EQ(UMetaData::GetMapForObject(Tagged), nullptr);
	EXPECT_EQ(Package->FindMetaData(), nullptr);

	// GetMetaData creates the package's metadata object on first use. Setting a value creates a
	// map for Tagged only, not for Other.
	Package->GetMetaData()->SetValue(Tagged, FName(TEXT("MHAssetVersion")), TEXT("1.3"));

	TMap<FName, FString>* Values = UMetaData::GetMapForObject(Tagged);
	ASSERT_NE(Values, nullptr);
	ASSERT_NE(Values->Find(FName(TEXT("MHAssetVersion"))), nullptr);
	EXPECT_EQ(*Values->Find(FName(TEXT("MHAssetVersion"))), TEXT("1.3"));
	EXPECT_EQ(UMetaData::GetMapForObject(Other), nullptr);
	EXPECT_EQ(UMetaData::GetMapForObject(nullptr), nullptr);
}

TEST_F(FMetaDataTest, APackageHasOneMetaDataObject)
{
	UObject* Tagged = NewObject<UObject>(Package, FName(TEXT("Tagged")));
	UMetaData* MetaData = Package->GetMetaData();
	EXPECT_EQ(Package->GetMetaData(), MetaData);
	EXPECT_EQ(Package->FindMetaData(), MetaData);
	MetaData->SetValue(Tagged, FName(TEXT("Key")), TEXT("A"));
	EXPECT_TRUE(MetaData->HasValue(Tagged, FName(TEXT("Key"))));
	EXPECT_EQ(MetaData->GetValue(Tagged, FName(TEXT("Key"))), TEXT("A"));
	// Once the key is removed, GetValue is expected to return an empty string rather than fail.
	MetaData->RemoveValue(Tagged, FName(TEXT("Key")));
	EXPECT_FALSE(MetaData->HasValue(Tagged, FName(TEXT("Key"))));
	EXPECT_EQ(MetaData->GetValue(Tagged, FName(TEXT("Key"))), TEXT(""));
}
} // namespace
