/*
 * NewTriangleComponent gives each test a transient UDynamicMeshComponent holding one triangle. The
 * tests then move it, edit its mesh or attach to it, and read back the world-space bounds or the
 * material slots. The groom test builds a hair asset from raw strand arrays and attaches a groom
 * component to such a triangle component.
 */
#include "Components/DynamicMeshComponent.h"
#include "CoreMinimal.h"
#include "GroomComponent.h"
#include "Materials/Material.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace UE::Geometry;

namespace
{
UDynamicMeshComponent* NewTriangleComponent()
{
	UDynamicMeshComponent* Component = NewObject<UDynamicMeshComponent>(GetTransientPackage(), FName(), RF_Transient);
	FDynamicMesh3 Mesh;
	const int32 A = Mesh.AppendVertex(FVector3d(0.0, 0.0, 0.0));
	const int32 B = Mesh.AppendVertex(FVector3d(10.0, 0.0, 0.0));
	const int32 C = Mesh.AppendVertex(FVector3d(0.0, 20.0, 4.0));
	Mesh.AppendTriangle(A, B, C);
	// The mesh is moved into the component, so later edits have to go through GetMesh.
	Component->SetMesh(MoveTemp(Mesh));
	return Component;
}
}

TEST(MeshComponentTest, DynamicMeshBoundsFollowTheMeshAndThePlacement)
{
	UDynamicMeshComponent* Component = NewTriangleComponent();
	EXPECT_EQ(Component->GetDynamicMesh()->GetFName(), FName(TEXT("DynamicMesh")));
	EXPECT_EQ(Component->GetMesh()->TriangleCount(), 1);
	// The box is the per-axis minimum and maximum of the three corners, which gives (0,0,0) to
	// (10,20,4).
	EXPECT_EQ(Component->Bounds.GetBox(), FBox(FVector(0.0, 0.0, 0.0), FVector(10.0, 20.0, 4.0)));

	Component->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
	// Moving the component by 100 along X shifts both corners of the box by 100 in X.
	EXPECT_EQ(Component->Bounds.GetBox(), FBox(FVector(100.0, 0.0, 0.0), FVector(110.0, 20.0, 4.0)));

	// An edit in place shows in the bounds once notified.
	Component->GetMesh()->AppendVertex(FVector3d(0.0, 0.0, -6.0));
	// The new vertex at Z = -6 lies below the triangle's lowest point at 0, so Min.Z drops only
	// after the notification.
	EXPECT_EQ(Component->Bounds.GetBox().Min.Z, 0.0);
	Component->NotifyMeshUpdated();
	EXPECT_EQ(Component->Bounds.GetBox().Min.Z, -6.0);
}

TEST(MeshComponentTest, SettingASlotPastTheLastGrowsTheSlots)
{
	UDynamicMeshComponent* Component = NewTriangleComponent();
	UMaterial* First = NewObject<UMaterial>(GetTransientPackage(), FName(), RF_Transient);
	UMaterial* Third = NewObject<UMaterial>(GetTransientPackage(), FName(), RF_Transient);
	EXPECT_EQ(Component->GetNumMaterials(), 0);

	Component->SetMaterial(0, First);
	// Setting slot 2 grows the slots to three. Slot 1 was never set and stays null, and reading
	// slot 3, past the end, also gives null.
	Component->SetMaterial(2, Third);

	EXPECT_EQ(Component->GetNumMaterials(), 3);
	EXPECT_EQ(Component->GetMaterial(0), First);
	EXPECT_EQ(Component->GetMaterial(1), nullptr);
	EXPECT_EQ(Component->GetMaterial(2), Third);
	EXPECT_EQ(Component->GetMaterial(3), nullptr);
}

TEST(MeshComponentTest, GroomBoundsHoldEveryStrandPointAndFollowTheParent)
{
	FHairDescriptionGroups Groups;
	FHairDescriptionGroup& Group = Groups.HairGroups.AddDefaulted_GetRef();
	// These are two strands of two points each. CurvesCount gives the number of points per curve
	// and CurvesOffset the index of each curve's first point, so curve 0 uses points 0 and 1 and
	// curve 1 uses points 2 and 3.
	Group.Strands.StrandsPoints.PointsPosition = {FVector3f(1.0f, 1.0f, 0.0f), FVector3f(1.0f, 1.0f, 5.0f),
		FVector3f(-2.0f, 3.0f, 0.0f), FVector3f(-2.0f, 3.0f, 7.0f)};
	Group.Strands.StrandsPoints.PointsRadius = {0.1f, 0.1f, 0.1f, 0.1f};
	Group.Strands.StrandsCurves.CurvesCount = {2, 2};
	Group.Strands.StrandsCurves.CurvesOffset = {0, 2};
	UGroomAsset* Groom = NewObject<UGroomAsset>(GetTransientPackage(), FName(), RF_Transient);
	Groom->InitHairGroups(MoveTemp(Groups), TArray<FHairGroupsInterpolation>{FHairGroupsInterpolation()});

	UDynamicMeshComponent* Parent = NewTriangleComponent();
	UGroomComponent* GroomComponent = NewObject<UGroomComponent>(GetTransientPackage(), FName(), RF_Transient);
	GroomComponent->SetGroomAsset(Groom);
	EXPECT_TRUE(GroomComponent->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_EQ(GroomComponent->GetAttachParent(), Parent);
	// The box spans the four point positions: X from -2 to 1, Y from 1 to 3 and Z from 0 to 7. The
	// 0.1 radii do not widen it.
	EXPECT_EQ(GroomComponent->Bounds.GetBox(), FBox(FVector(-2.0, 1.0, 0.0), FVector(1.0, 3.0, 7.0)));

	Parent->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	// Raising the parent by 50 lifts the attached groom's box by 50 in Z, because the attachment
	// kept the relative transform.
	EXPECT_EQ(GroomComponent->Bounds.GetBox(), FBox(FVector(-2.0, 1.0, 50.0), FVector(1.0, 3.0, 57.0)));
}
