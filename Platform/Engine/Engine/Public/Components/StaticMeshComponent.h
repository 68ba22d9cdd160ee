#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "UObject/ObjectPtr.h"
#include "StaticMeshComponent.generated.h"

class UStaticMesh;

// Shows a static mesh; the mesh's material slots are the component's. Headless the renderer does
// not draw it.
UCLASS()
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	// Assigns the mesh; false when it was already the component's.
	bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	// The mesh's bounds placed by LocalToWorld; a point without a mesh.
	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

protected:
	int32 GetNumMeshMaterials() const override;
	UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;

private:
	UPROPERTY()
	TObjectPtr<UStaticMesh> StaticMesh;
};
