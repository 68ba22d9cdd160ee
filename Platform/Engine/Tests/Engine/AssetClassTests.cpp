/*
 * Checks that engine asset classes are registered with the expected parent class, class path and
 * abstract flag, and that their objects are created, found and cast like any engine object. The
 * first test walks a table, checking each field and that FindObject on the path returns the same
 * class. The second test creates a texture in its own package and ends by clearing its standalone
 * flag and collecting garbage.
 */
#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GeometryCache.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

// The asset classes carry the engine's names, paths and hierarchy: asset
// records, casts and NewObject depend on them.
TEST(EngineAssetClasses, NamesHierarchyAndAbstractness)
{
	// One row per class, holding its expected parent, full class path and abstract flag.
	struct FCase
	{
		UClass* Class;
		UClass* Super;
		const TCHAR* Path;
		bool bAbstract;
	};
	const FCase Cases[] = {
		{UTexture::StaticClass(), UStreamableRenderAsset::StaticClass(), TEXT("/Script/Engine.Texture"), true},
		{UTexture2D::StaticClass(), UTexture::StaticClass(), TEXT("/Script/Engine.Texture2D"), false},
		{UStaticMesh::StaticClass(), UStreamableRenderAsset::StaticClass(), TEXT("/Script/Engine.StaticMesh"), false},
		{USkeletalMesh::StaticClass(), USkinnedAsset::StaticClass(), TEXT("/Script/Engine.SkeletalMesh"), false},
		{USkeleton::StaticClass(), UObject::StaticClass(), TEXT("/Script/Engine.Skeleton"), false},
		{UMaterialInterface::StaticClass(), UObject::StaticClass(), TEXT("/Script/Engine.MaterialInterface"), true},
		{UMaterial::StaticClass(), UMaterialInterface::StaticClass(), TEXT("/Script/Engine.Material"), false},
		{UMaterialInstance::StaticClass(), UMaterialInterface::StaticClass(), TEXT("/Script/Engine.MaterialInstance"),
			true},
		{UMaterialInstanceConstant::StaticClass(), UMaterialInstance::StaticClass(),
			TEXT("/Script/Engine.MaterialInstanceConstant"), false},
		{UGeometryCache::StaticClass(), UObject::StaticClass(), TEXT("/Script/GeometryCache.GeometryCache"), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Class->GetSuperClass(), Case.Super) << TCHAR_TO_UTF8(Case.Path);
		EXPECT_EQ(Case.Class->GetClassPathName().ToString(), Case.Path);
		EXPECT_EQ(Case.Class->HasAnyClassFlags(CLASS_Abstract), Case.bAbstract) << TCHAR_TO_UTF8(Case.Path);
		// Looking up the path must return the same UClass object, so the path alone identifies the
		// class.
		EXPECT_EQ(FindObject<UClass>(nullptr, Case.Path), Case.Class);
	}
}

TEST(EngineAssetClasses, AssetsAreMadeAndCastLikeEngineObjects)
{
	UPackage* Package = CreatePackage(TEXT("/Game/EngineAssetClasses/T_Shirt"));
	UTexture2D* Texture = NewObject<UTexture2D>(Package, FName(TEXT("T_Shirt")), RF_Public | RF_Standalone);
	UObject* AsObject = Texture;
	EXPECT_EQ(Cast<UTexture>(AsObject), Texture);
	EXPECT_EQ(Cast<UStaticMesh>(AsObject), nullptr);
	// The texture is public and standalone at the top of its own package, and it reports itself as
	// an asset.
	EXPECT_TRUE(Texture->IsAsset());
	EXPECT_EQ(StaticFindObject(UTexture::StaticClass(), Package, TEXT("T_Shirt")), Texture);
	// The final true asks for an exact class match, so a search by the parent UTexture class
	// misses the UTexture2D.
	EXPECT_EQ(StaticFindObject(UTexture::StaticClass(), Package, TEXT("T_Shirt"), true), nullptr);
	// Creating an object of an abstract class must end the process with a message containing
	// "abstract".
	EXPECT_DEATH(NewObject<UMaterialInterface>(Package, UMaterialInterface::StaticClass()), "abstract");
	// Clearing RF_Standalone lets the collection with the default keep flags remove the texture.
	Texture->ClearFlags(RF_Standalone);
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
}
