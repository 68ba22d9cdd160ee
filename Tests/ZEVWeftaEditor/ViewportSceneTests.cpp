// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "GroomAsset.h"
#include "GroomComponent.h"
#include "LogCapture.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "ViewportTestSession.h"

#include <gtest/gtest.h>

using namespace ZEVWeftaEditorTests;

namespace
{
// Fixture that builds a fresh viewport session for each test and offers helpers that read the
// preview world and place things in front of the camera.
class FViewportSceneTest : public testing::Test
{
protected:
	void SetUp() override { Session = MakeUnique<FViewportTestSession>(); }
	// The session goes first, so that the viewport and the window's test double are released
	// before the editor's preview platform is restored to its default.
	void TearDown() override
	{
		Session.Reset();
		if (GEditor)
		{
			GEditor->PreviewPlatform = FPreviewPlatformInfo();
		}
	}

	// The preview scene's world is where the viewport spawns an actor for each mesh it adds, so
	// the tests inspect that world and not the editor's.
	UWorld* GetWorld() const { return Session->PreviewScene->GetWorld(); }

	// Collects the actors in the world's iteration order. The tests compare this order, by index,
	// with the order in which the meshes were added.
	TArray<AActor*> GetActors() const
	{
		TArray<AActor*> Actors;
		for (TActorIterator<AActor> It(GetWorld()); It; ++It)
		{
			Actors.Add(*It);
		}
		return Actors;
	}

	// A point Distance units along the view direction from the client's view location. For
	// example, Ahead(300.0) is 300 units straight ahead, so a square placed there is centred on
	// screen.
	FVector Ahead(double Distance) const
	{
		return Session->GetClient().GetViewLocation() + Session->GetClient().GetViewRotation().Vector() * Distance;
	}

	// Builds a transient groom with one group holding one strand: two points 10 units apart on Z,
	// each of radius 0.1. CurvesCount {2} with offset 0 makes one curve of both points. The single
	// interpolation entry matches the single group, and the asset's FName is Name, which the tests
	// compare with the groom component's name.
	static UGroomAsset* MakeGroom(const TCHAR* Name)
	{
		FHairDescriptionGroups Groups;
		FHairDescriptionGroup& Group = Groups.HairGroups.AddDefaulted_GetRef();
		Group.Strands.StrandsPoints.PointsPosition = {FVector3f(0.0f), FVector3f(0.0f, 0.0f, 10.0f)};
		Group.Strands.StrandsPoints.PointsRadius = {0.1f, 0.1f};
		Group.Strands.StrandsCurves.CurvesCount = {2};
		Group.Strands.StrandsCurves.CurvesOffset = {0};
		UGroomAsset* Groom = NewObject<UGroomAsset>(GetTransientPackage(), FName(Name), RF_Transient);
		Groom->InitHairGroups(MoveTemp(Groups), TArray<FHairGroupsInterpolation>{FHairGroupsInterpolation()});
		return Groom;
	}

	TUniquePtr<FViewportTestSession> Session;
};
}

// Each added square gets its own actor with the component as root. The component sits at the
// origin because MakeFacingSquare places the vertices in world space.
TEST_F(FViewportSceneTest, TwoGarmentsGetAnActorEachAndRemovingOneLeavesTheOther)
{
	UMaterialInterface* Material = FViewportTestSession::MakeColorMaterial(FLinearColor::White);
	UDynamicMeshComponent* First = Session->AddFacingSquare(Ahead(300.0), 50.0, Material);
	UDynamicMeshComponent* Second = Session->AddFacingSquare(Ahead(400.0), 50.0, Material);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);

	// Actors[0] and Actors[1] are expected to match First and Second in the order they were added.
	const TArray<AActor*> Actors = GetActors();
	ASSERT_EQ(Actors.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UDynamicMeshComponent* Component = Index == 0 ? First : Second;
		EXPECT_EQ(Component->GetFName(), FName(TEXT("DynamicMesh")));
		EXPECT_EQ(Component->GetOwner(), Actors[Index]);
		EXPECT_EQ(Actors[Index]->GetRootComponent(), Component);
		EXPECT_TRUE(Component->HasAnyFlags(RF_Transient));
		EXPECT_TRUE(Component->IsRegistered());
		EXPECT_EQ(Component->GetComponentTransform().GetLocation(), FVector::ZeroVector);
	}

	// Removal goes through the viewport. Afterwards only Second's actor remains, and the preview
	// scene's component list holds only Second.
	Session->Viewport->RemoveComponentFromScene(First);
	EXPECT_EQ(GetActors(), TArray<AActor*>({Actors[1]}));
	EXPECT_FALSE(First->IsRegistered());
	EXPECT_TRUE(Second->IsRegistered());
	EXPECT_EQ(Session->PreviewScene->GetComponents(), TArray<TObjectPtr<UActorComponent>>({Second}));
}

// Grooms become children of the garment in the order given. Each is named after its asset and
// owned by the garment's actor, and removing the garment takes them with it.
TEST_F(FViewportSceneTest, AGarmentsGroomsHangOnItsMeshAndGoWithItsActorDestroyedOnce)
{
	TArray<UGroomAsset*> Grooms = {
		MakeGroom(TEXT("Fur_Collar")), MakeGroom(TEXT("Fur_Cuff")), MakeGroom(TEXT("Fur_Hem"))};
	UDynamicMeshComponent* Garment = Session->AddFacingSquare(
		Ahead(300.0), 50.0, FViewportTestSession::MakeColorMaterial(FLinearColor::White), Grooms);
	ASSERT_NE(Garment, nullptr);
	AActor* Actor = Garment->GetOwner();
	ASSERT_EQ(GetActors(), TArray<AActor*>({Actor}));
	ASSERT_EQ(Garment->GetNumChildrenComponents(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const UGroomComponent* Groom = Cast<UGroomComponent>(Garment->GetChildComponent(Index));
		ASSERT_NE(Groom, nullptr);
		EXPECT_EQ(Groom->GetGroomAsset(), Grooms[Index]);
		EXPECT_EQ(Groom->GetFName(), Grooms[Index]->GetFName());
		EXPECT_EQ(Groom->GetOwner(), Actor);
		EXPECT_TRUE(Actor->GetComponents().Contains(Groom));
		EXPECT_TRUE(Groom->IsRegistered());
	}
	// 1 dynamic mesh + 3 grooms = 4 components registered with the preview scene.
	EXPECT_EQ(Session->PreviewScene->GetComponents().Num(), 4);

	int32 Destroyed = 0;
	// Counts actor-destroyed broadcasts, so the removal can be checked to destroy the shared actor
	// exactly once rather than once per component.
	GetWorld()->AddOnActorDestroyedHandler(UWorld::FOnActorDestroyed::FDelegate::CreateLambda([&Destroyed](AActor*) {
		++Destroyed;
	}));
	Session->Viewport->RemoveComponentFromScene(Garment);

	EXPECT_EQ(Destroyed, 1);
	EXPECT_TRUE(GetActors().IsEmpty());
	EXPECT_TRUE(Session->PreviewScene->GetComponents().IsEmpty());
	// The grooms are unregistered too, so the world is left with no registered components at all.
	EXPECT_TRUE(GetWorld()->GetRegisteredComponents().IsEmpty());
}

TEST_F(FViewportSceneTest, EveryGivenMaterialFillsItsSlotAndTheCallerKeepsItsMesh)
{
	TArray<UMaterialInterface*> Materials = {FViewportTestSession::MakeColorMaterial(FLinearColor::Red),
		FViewportTestSession::MakeColorMaterial(FLinearColor::Green),
		FViewportTestSession::MakeColorMaterial(FLinearColor::Blue)};
	// The mesh stays a local value that the caller owns and can keep changing after the add.
	UE::Geometry::FDynamicMesh3 Mesh = Session->MakeFacingSquare(Ahead(300.0), 50.0);
	UDynamicMeshComponent* Garment = Session->Viewport->AddDynamicMeshToScene(&Mesh, Materials, {});

	ASSERT_EQ(Garment->GetNumMaterials(), 3);
	for (int32 Slot = 0; Slot < 3; ++Slot)
	{
		EXPECT_EQ(Garment->GetMaterial(Slot), Materials[Slot]) << Slot;
	}
	EXPECT_EQ(Mesh.TriangleCount(), 2);
	// The caller's mesh gains a fifth vertex, yet the component still reports 4, so the component
	// holds its own copy of the mesh.
	Mesh.AppendVertex(FVector3d(1.0, 2.0, 3.0));
	EXPECT_EQ(Garment->GetMesh()->VertexCount(), 4);
	EXPECT_EQ(Garment->GetMesh()->TriangleCount(), 2);
	// The bounds are those of the placed mesh, so that focusing finds the garment.
	EXPECT_TRUE(Garment->Bounds.Origin.Equals(Ahead(300.0), 1e-6));
}

TEST_F(FViewportSceneTest, MobilityFollowsTheEditorsPreviewFeatureLevel)
{
	struct FCase
	{
		const char* Name;
		bool bPreviewActive;
		ERHIFeatureLevel::Type PreviewLevel;
		EComponentMobility::Type Avatar;
		EComponentMobility::Type Garment;
	};
	// Only an active preview at ES3_1 makes the garment Static. The avatar is Movable in all three
	// cases.
	const FCase Cases[] = {
		{"desktop", false, ERHIFeatureLevel::ES3_1, EComponentMobility::Movable, EComponentMobility::Movable},
		{"mobile preview", true, ERHIFeatureLevel::ES3_1, EComponentMobility::Movable, EComponentMobility::Static},
		{"desktop preview", true, ERHIFeatureLevel::SM6, EComponentMobility::Movable, EComponentMobility::Movable},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FPreviewPlatformInfo Platform;
		Platform.bPreviewFeatureLevelActive = Case.bPreviewActive;
		Platform.PreviewFeatureLevel = Case.PreviewLevel;
		GEditor->SetPreviewPlatform(Platform, false);
		// An empty skeletal mesh is enough, since the case checks only naming, ownership and
		// mobility.
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
		const USkeletalMeshComponent* Avatar = Session->Viewport->AddSkeletalMeshToScene(Mesh);
		const UDynamicMeshComponent* Garment = Session->AddFacingSquare(Ahead(300.0), 10.0, nullptr);
		ASSERT_NE(Avatar, nullptr);
		EXPECT_EQ(Avatar->GetFName(), FName(TEXT("SkeletalMesh")));
		EXPECT_EQ(Avatar->GetSkeletalMeshAsset(), Mesh);
		EXPECT_EQ(Avatar->GetOwner()->GetRootComponent(), Avatar);
		EXPECT_EQ(Avatar->GetMobility(), Case.Avatar);
		EXPECT_EQ(Garment->GetMobility(), Case.Garment);
		// The preview world follows the editor's preview level.
		EXPECT_EQ(GetWorld()->GetFeatureLevel(), Platform.GetEffectivePreviewFeatureLevel());
	}
}

TEST_F(FViewportSceneTest, ThePreviewWorldStopsFollowingTheEditorOnceTheViewportIsGone)
{
	// The fake editor also holds the viewport in PreviewViewport, so both references are dropped
	// before the preview platform changes.
	Session->Viewport.Reset();
	Session->Editor->PreviewViewport.Reset();
	FPreviewPlatformInfo Mobile;
	Mobile.bPreviewFeatureLevelActive = true;
	Mobile.PreviewFeatureLevel = ERHIFeatureLevel::ES3_1;
	GEditor->SetPreviewPlatform(Mobile, false);
	// The world stays at SM5 because nothing is left to pass the ES3_1 preview on to it.
	EXPECT_EQ(GetWorld()->GetFeatureLevel(), ERHIFeatureLevel::SM5);
}

TEST_F(FViewportSceneTest, ThePreviewWorldStartsAtTheEditorWorldsFeatureLevel)
{
	Session->Viewport.Reset();
	Session->Editor->PreviewViewport.Reset();
	// The editor world is changed before a new viewport is built, so the check sees a level taken
	// at construction and not one applied by a later preview change.
	GEditor->GetEditorWorldContext().World()->ChangeFeatureLevel(ERHIFeatureLevel::ES3_1);
	// Held in a local reference so the viewport is still alive when the level is checked.
	const TSharedRef<SZEVWeftaEditorViewport> Viewport =
		SNew(SZEVWeftaEditorViewport, TWeakPtr<IZEVWeftaEditor>(StaticCastSharedPtr<IZEVWeftaEditor>(Session->Editor)),
			Session->PreviewScene.ToSharedPtr());
	EXPECT_EQ(GetWorld()->GetFeatureLevel(), ERHIFeatureLevel::ES3_1);
}

TEST_F(FViewportSceneTest, MissingMeshesAndGroomsAreLoggedAndLeftOut)
{
	ZevWeftaCoreTests::FLogCapture Log(TEXT("LogTemp"));
	// Each null input returns null and spawns no actor.
	EXPECT_EQ(Session->Viewport->AddDynamicMeshToScene(nullptr, {}, {}), nullptr);
	EXPECT_EQ(Session->Viewport->AddSkeletalMeshToScene(nullptr), nullptr);
	Session->Viewport->RemoveComponentFromScene(nullptr);
	EXPECT_TRUE(GetActors().IsEmpty());

	UDynamicMeshComponent* Garment =
		Session->AddFacingSquare(Ahead(300.0), 10.0, nullptr, {nullptr, MakeGroom(TEXT("Fur_0"))});
	ASSERT_NE(Garment, nullptr);
	EXPECT_EQ(Garment->GetNumChildrenComponents(), 1);
	// The count of 4 matches the four null inputs given above.
	EXPECT_EQ(Log.GetLines().Num(), 4);
}
