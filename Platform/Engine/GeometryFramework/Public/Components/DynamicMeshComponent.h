#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Templates/Function.h"
#include "UDynamicMesh.h"
#include "UObject/ObjectPtr.h"
#include "DynamicMeshComponent.generated.h"

// A mesh component that shows a dynamic mesh of its own (a UDynamicMesh subobject).
UCLASS()
class GEOMETRYFRAMEWORK_API UDynamicMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UDynamicMeshComponent();

	UDynamicMesh* GetDynamicMesh() const { return MeshObject; }
	UE::Geometry::FDynamicMesh3* GetMesh() { return MeshObject->GetMeshPtr(); }
	const UE::Geometry::FDynamicMesh3* GetMesh() const { return MeshObject->GetMeshPtr(); }

	// Hands the component's mesh to ProcessFunc to read.
	void ProcessMesh(TFunctionRef<void(const UE::Geometry::FDynamicMesh3&)> ProcessFunc) const
	{
		ProcessFunc(*GetMesh());
	}

	// Replaces the component's mesh and notifies the change.
	void SetMesh(UE::Geometry::FDynamicMesh3&& MoveMesh);
	// To be called after the mesh was edited in place: recomputes the bounds.
	void NotifyMeshUpdated();
	int32 GetMeshUpdateCount() const { return MeshUpdateCount; }

	// The mesh's bounds placed by LocalToWorld; a point for a mesh without vertices.
	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	// Draws every triangle in the colour of the material slot its material id names (slot 0 when
	// the mesh has no material ids).
	FPrimitiveSceneProxy* CreateSceneProxy() override;

private:
	UPROPERTY()
	TObjectPtr<UDynamicMesh> MeshObject;

	int32 MeshUpdateCount = 0;
};
