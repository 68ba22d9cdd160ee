#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "UObject/Object.h"
#include "UDynamicMesh.generated.h"

// An engine object holding one dynamic mesh. The mesh is not a reflected property: duplicating
// or saving the object does not carry it.
UCLASS()
class GEOMETRYFRAMEWORK_API UDynamicMesh : public UObject
{
	GENERATED_BODY()

public:
	UE::Geometry::FDynamicMesh3& GetMeshRef() { return Mesh; }
	const UE::Geometry::FDynamicMesh3& GetMeshRef() const { return Mesh; }
	UE::Geometry::FDynamicMesh3* GetMeshPtr() { return &Mesh; }
	const UE::Geometry::FDynamicMesh3* GetMeshPtr() const { return &Mesh; }

	void SetMesh(const UE::Geometry::FDynamicMesh3& MoveMesh) { Mesh = MoveMesh; }
	void SetMesh(UE::Geometry::FDynamicMesh3&& MoveMesh) { Mesh = MoveTemp(MoveMesh); }
	void Reset() { Mesh = UE::Geometry::FDynamicMesh3(); }

private:
	UE::Geometry::FDynamicMesh3 Mesh;
};
