#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "UObject/ObjectPtr.h"
#include "MeshComponent.generated.h"

// A primitive drawn from a mesh, whose material slots the component may override. Setting a slot
// past the last override grows the overrides (the slots between stay unset); an unset override
// falls back to the mesh's material, which subclasses supply.
UCLASS(Abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	// Slots of the mesh (GetMeshMaterial) or of the overrides, whichever are more.
	int32 GetNumMaterials() const override;
	// The override of the slot, else the mesh's material of the slot, else null.
	UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	// A negative slot stops.
	void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) override;

	// GetMaterial of every slot, in slot order (null where neither the override nor the mesh has one).
	virtual TArray<UMaterialInterface*> GetMaterials() const;

	int32 GetNumOverrideMaterials() const { return OverrideMaterials.Num(); }

protected:
	// The mesh's own slots and their materials; a mesh component without a mesh has none.
	virtual int32 GetNumMeshMaterials() const { return 0; }
	virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const
	{
		(void)ElementIndex;
		return nullptr;
	}

private:
	UPROPERTY()
	TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;
};
