/*
 * Tests UStaticMesh as an asset, without building it. One test roots the mesh and runs a single
 * garbage collection, so weak pointers show which materials stay alive through the slot list
 * alone. Other tests walk a source model's description through creation, re-creation and clearing,
 * and check the abort for an index with no source model. The death test checks that Build requires
 * exactly one source model.
 */
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "Materials/Material.h"
#include "MeshDescription.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

// A static mesh as an asset: its material slots hold their materials as references the garbage
// collection follows, and its source models own their descriptions.

TEST(StaticMeshAsset, MaterialSlotsKeepTheirMaterialsAlive)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	// Rooting keeps the mesh itself alive, so the kept material can survive only through its slot.
	Mesh->AddToRoot();
	UMaterial* Kept = NewObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Transient);
	const TWeakObjectPtr<UMaterial> WeakKept(Kept);
	// Only a weak pointer refers to this material, so nothing keeps it alive.
	const TWeakObjectPtr<UMaterial> WeakLoose(NewObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Transient));
	Mesh->GetStaticMaterials().Add(FStaticMaterial(Kept, TEXT("Body")));

	CollectGarbage(RF_NoFlags);

	EXPECT_TRUE(WeakKept.IsValid());
	EXPECT_FALSE(WeakLoose.IsValid()) << "a material in no slot is collected";
	EXPECT_EQ(Mesh->GetMaterial(0), Kept);
	// An index past the single slot gives null instead of failing.
	EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
	EXPECT_EQ(Mesh->GetMaterialIndex(TEXT("Body")), 0);
	EXPECT_EQ(Mesh->GetMaterialIndex(TEXT("Other")), INDEX_NONE);
	Mesh->RemoveFromRoot();
}

TEST(StaticMeshAsset, EachSourceModelOwnsTheDescriptionCreatedForIt)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	EXPECT_EQ(Mesh->GetNumSourceModels(), 0);
	EXPECT_EQ(Mesh->GetMeshDescription(0), nullptr);
	Mesh->AddSourceModel();
	// A new source model has no description until one is created.
	EXPECT_FALSE(Mesh->IsMeshDescriptionValid(0));

	FMeshDescription* First = Mesh->CreateMeshDescription(0);
	ASSERT_NE(First, nullptr);
	First->CreateVertex();
	EXPECT_EQ(Mesh->GetMeshDescription(0), First);
	FMeshDescription* Replaced = Mesh->CreateMeshDescription(0);
	// Creating again for the same index gives an empty description, even though First had a
	// vertex.
	EXPECT_TRUE(Replaced->IsEmpty()) << "creating again starts from an empty description";
	Mesh->ClearMeshDescription(0);
	EXPECT_FALSE(Mesh->IsMeshDescriptionValid(0));
	// Index 1 is out of range because only source model 0 exists.
	EXPECT_DEATH(Mesh->CreateMeshDescription(1), "has no source model 1");
}

TEST(StaticMeshAssetDeathTest, ABuildNeedsExactlyOneSourceModel)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	EXPECT_DEATH(Mesh->Build(), "exactly one source model, not 0");
	Mesh->AddSourceModel();
	Mesh->AddSourceModel();
	EXPECT_DEATH(Mesh->Build(), "exactly one source model, not 2");
}
