// Copyright ZEV. All Rights Reserved.

// Engine content is recognised by its mount point, "/Engine": there the bridge takes its names as
// they are and leaves the packages clean. Everywhere else, including a project folder whose name
// holds the word, names are made unique and the packages are left for the user to save.

#include "SubstanceBridgeFixture.h"
#include "ZEVSubstanceAssetNaming.h"

namespace ZEVWeftaMiscTests
{
namespace
{
struct FPathCase
{
	const char* Name;
	const TCHAR* PackagePath;
	bool bEngineContent;
};

void PrintTo(const FPathCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

const FPathCase PathCases[] = {
	{"ProjectFolder", TEXT("/Game/Cars"), false},
	{"ProjectFolderNamedAfterEngine", TEXT("/Game/Cars/EngineParts"), false},
	{"ProjectFolderCalledEngine", TEXT("/Game/Engine"), false},
	{"MountPointThatStartsWithEngine", TEXT("/EngineParts/Cars"), false},
	{"EngineMountPoint", TEXT("/Engine"), true},
	{"EngineFolder", TEXT("/Engine/Substance"), true},
	{"EngineFolderInOtherCase", TEXT("/engine/Substance"), true},
};

auto CaseName = [](const testing::TestParamInfo<FPathCase>& Info) {
	return std::string(Info.param.Name);
};

class FEngineContentPath : public testing::TestWithParam<FPathCase>
{
};

TEST_P(FEngineContentPath, IsRecognisedByTheMountPoint)
{
	EXPECT_EQ(UE::ZEVWeftaMisc::IsEngineContentPath(GetParam().PackagePath), GetParam().bEngineContent);
}

INSTANTIATE_TEST_SUITE_P(Paths, FEngineContentPath, testing::ValuesIn(PathCases), CaseName);

class FSubstanceBridgeNaming : public FSubstanceBridgeTest, public testing::WithParamInterface<FPathCase>
{
};

TEST_P(FSubstanceBridgeNaming, NamesAreUniqueAndPackagesDirtyOutsideEngineContent)
{
	const FString PackagePath = FString(GetParam().PackagePath) + TEXT("/Bridge");
	const bool bEngine = GetParam().bEngineContent;
	// A graph instance and a material of the names the bridge would take are there already.
	CreatePackage(*(PackagePath + TEXT("/Ds_Shirt_1_INST")));
	CreatePackage(*(PackagePath + TEXT("/Ds_Shirt_1_MAT")));

	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), PackagePath, TEXT("Ds_Shirt_1")));

	const FString InstanceName = bEngine ? TEXT("Ds_Shirt_1_INST") : TEXT("Ds_Shirt_1_INST_1");
	const FString MaterialName = bEngine ? TEXT("Ds_Shirt_1_MAT") : TEXT("Ds_Shirt_1_MAT_1");
	USubstanceGraphInstance* Instance =
		Find<USubstanceGraphInstance>(PackagePath + TEXT("/") + InstanceName, InstanceName);
	ASSERT_NE(Instance, nullptr) << TCHAR_TO_UTF8(*InstanceName);
	ASSERT_TRUE(Material.IsValid());
	EXPECT_EQ(Material->GetName(), MaterialName);
	EXPECT_EQ(Material->GetOutermost()->GetName(), PackagePath + TEXT("/") + MaterialName);

	USubstanceInstanceFactory* Factory =
		Find<USubstanceInstanceFactory>(PackagePath + TEXT("/Ds_Shirt_1"), TEXT("Ds_Shirt_1"));
	ASSERT_NE(Factory, nullptr);
	EXPECT_EQ(Factory->GetOutermost()->IsDirty(), !bEngine);
	EXPECT_EQ(Instance->GetOutermost()->IsDirty(), !bEngine);
	EXPECT_EQ(Material->GetOutermost()->IsDirty(), !bEngine);
	ASSERT_EQ(Instance->OutputTextures.Num(), 2);
	for (const UTexture2D* Texture : Instance->OutputTextures)
	{
		EXPECT_EQ(Texture->GetOutermost()->IsDirty(), !bEngine) << TCHAR_TO_UTF8(*Texture->GetName());
	}
}

INSTANTIATE_TEST_SUITE_P(Paths, FSubstanceBridgeNaming, testing::ValuesIn(PathCases), CaseName);
} // namespace
} // namespace ZEVWeftaMiscTests
