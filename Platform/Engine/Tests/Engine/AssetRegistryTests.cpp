/*
 * Checks the in-memory side of the asset registry: AssetCreated adds objects, lookups by object
 * path, path and class find them, and AssetDeleted removes them. The tests share the global
 * registry and have no fixture, so each works under its own "/Game/Registry/..." path and scopes
 * its path queries to it. MakeAsset creates and registers in one step, and ObjectPaths reduces
 * results to sorted object paths for comparison. The class queries are not scoped by path, so
 * their checks use Contains or compare two lists rather than expecting exact contents.
 */
#include "CoreMinimal.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// RF_Public and RF_Standalone make the object qualify as an asset and keep it through garbage
// collection. It is registered at once, so queries see it without a scan.
template <class T>
T* MakeAsset(const TCHAR* PackageName, const TCHAR* AssetName)
{
	T* Asset = NewObject<T>(CreatePackage(PackageName), FName(AssetName), RF_Public | RF_Standalone);
	FAssetRegistryModule::AssetCreated(Asset);
	return Asset;
}

// Sorted, so comparisons do not depend on the order the registry returns.
TArray<FString> ObjectPaths(const TArray<FAssetData>& Assets)
{
	TArray<FString> Paths;
	for (const FAssetData& Asset : Assets)
	{
		Paths.Add(Asset.GetObjectPathString());
	}
	Paths.Sort();
	return Paths;
}
}

TEST(AssetRegistry, RecordsCreatedAssets)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	UTexture2D* Texture = MakeAsset<UTexture2D>(TEXT("/Game/Registry/Record/T_Wool"), TEXT("T_Wool"));

	const FAssetData Data = Registry.GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Registry/Record/T_Wool.T_Wool")));
	ASSERT_TRUE(Data.IsValid());
	EXPECT_EQ(Data.PackageName, FName(TEXT("/Game/Registry/Record/T_Wool")));
	EXPECT_EQ(Data.PackagePath, FName(TEXT("/Game/Registry/Record")));
	EXPECT_EQ(Data.AssetName, FName(TEXT("T_Wool")));
	EXPECT_EQ(Data.AssetClassPath.ToString(), TEXT("/Script/Engine.Texture2D"));
	// The full name is the class name, a space, then the object path.
	EXPECT_EQ(Data.GetFullName(), TEXT("Texture2D /Game/Registry/Record/T_Wool.T_Wool"));
	EXPECT_TRUE(Data.IsAssetLoaded());
	EXPECT_EQ(Data.GetAsset(), Texture);
	EXPECT_EQ(Data.GetAsset<UTexture>(), Texture);
	// Asking for an unrelated class yields null rather than a cast of the texture.
	EXPECT_EQ(Data.GetAsset<UStaticMesh>(), nullptr);
}

// Three kinds of object are rejected: one in the transient package, a non-public object in a
// package, and a public object whose outer is another object rather than the package.
TEST(AssetRegistry, IgnoresObjectsThatAreNotAssets)
{
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	UTexture2D* Preview =
		NewObject<UTexture2D>(GetTransientPackage(), FName(TEXT("T_Preview")), RF_Public | RF_Standalone);
	FAssetRegistryModule::AssetCreated(Preview);
	UPackage* Package = CreatePackage(TEXT("/Game/Registry/NotAssets/Holder"));
	UTexture2D* Private = NewObject<UTexture2D>(Package, FName(TEXT("Private")));
	FAssetRegistryModule::AssetCreated(Private);
	UTexture2D* Inner = NewObject<UTexture2D>(Private, FName(TEXT("Inner")), RF_Public);
	FAssetRegistryModule::AssetCreated(Inner);

	TArray<FAssetData> Assets;
	Registry.GetAllAssets(Assets);
	for (const FAssetData& Asset : Assets)
	{
		// Every registered asset is checked, because any of the three rejected objects would show
		// up under one of these two package names.
		EXPECT_FALSE(Asset.PackageName == GetTransientPackage()->GetFName());
		EXPECT_FALSE(Asset.PackageName == Package->GetFName());
	}
	// Clearing RF_Standalone lets Preview be collected later. Holder's objects were created
	// without RF_Standalone.
	Preview->ClearFlags(RF_Standalone);
}

TEST(AssetRegistry, FindsAssetsByPathAndClassAndForgetsDeletedOnes)
{
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	MakeAsset<UTexture2D>(TEXT("/Game/Registry/Query/T_A"), TEXT("T_A"));
	MakeAsset<UStaticMesh>(TEXT("/Game/Registry/Query/SM_B"), TEXT("SM_B"));
	UTexture2D* Deep = MakeAsset<UTexture2D>(TEXT("/Game/Registry/Query/Sub/T_C"), TEXT("T_C"));

	TArray<FAssetData> Direct;
	// Non-recursive by default, so T_C in Sub is excluded. Sorted, SM_B comes before T_A.
	Registry.GetAssetsByPath(FName(TEXT("/Game/Registry/Query")), Direct);
	EXPECT_EQ(ObjectPaths(Direct),
		TArray<FString>({TEXT("/Game/Registry/Query/SM_B.SM_B"), TEXT("/Game/Registry/Query/T_A.T_A")}));

	TArray<FAssetData> Recursive;
	Registry.GetAssetsByPath(FName(TEXT("/Game/Registry/Query")), Recursive, true);
	// 3 = T_A, SM_B and T_C from Sub.
	EXPECT_EQ(Recursive.Num(), 3);

	TArray<FAssetData> Textures;
	Registry.GetAssetsByClass(UTexture2D::StaticClass()->GetClassPathName(), Textures);
	TArray<FAssetData> TextureBases;
	Registry.GetAssetsByClass(UTexture::StaticClass()->GetClassPathName(), TextureBases);
	TArray<FAssetData> WithSubclasses;
	Registry.GetAssetsByClass(UTexture::StaticClass()->GetClassPathName(), WithSubclasses, true);
	EXPECT_TRUE(ObjectPaths(Textures).Contains(TEXT("/Game/Registry/Query/Sub/T_C.T_C")));
	// No registered asset has exactly the class UTexture.
	EXPECT_TRUE(TextureBases.IsEmpty()) << "only exact classes without bSearchSubClasses";
	// With subclasses included, the UTexture list equals the UTexture2D list, so every
	// UTexture-derived asset registered is a UTexture2D.
	EXPECT_EQ(ObjectPaths(WithSubclasses), ObjectPaths(Textures));

	FAssetRegistryModule::AssetDeleted(Deep);
	// The path is taken from the object still in memory; AssetDeleted removed only its
	// registration.
	EXPECT_FALSE(Registry.GetAssetByObjectPath(FSoftObjectPath(Deep)).IsValid());
	TArray<FAssetData> AfterDelete;
	Registry.GetAssetsByPath(FName(TEXT("/Game/Registry/Query")), AfterDelete, true);
	// 2 = T_A and SM_B left after T_C's removal.
	EXPECT_EQ(AfterDelete.Num(), 2);
}
