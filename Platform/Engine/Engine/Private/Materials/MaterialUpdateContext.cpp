/*
 * Game-thread scope that collects changed materials and material instances, then refreshes the
 * overridable base properties of the affected instances when it ends. The affected set is every
 * instance added directly, plus every live instance whose GetMaterial result is among the added
 * materials. They are updated in order of how many instance ancestors each has.
 */
#include "MaterialShared.h"

#include "Materials/Material.h"
#include "Templates/Casts.h"
#include "Materials/MaterialInstance.h"
#include "UObject/UObjectIterator.h"

FMaterialUpdateContext::FMaterialUpdateContext(uint32 InOptions, EShaderPlatform InShaderPlatform)
	: Options(InOptions)
	, ShaderPlatform(InShaderPlatform)
{
	// Both ends of the scope must run on the game thread; the destructor walks every live
	// instance.
	check(IsInGameThread());
}

FMaterialUpdateContext::~FMaterialUpdateContext()
{
	check(IsInGameThread());
	// Works on a copy, so the added set itself is not changed by the sweep.
	TSet<UMaterialInstance*> ToUpdate = UpdatedInstances;
	if (UpdatedMaterials.Num() > 0)
	{
		// The sweep over all live instances is skipped when only instances were added.
		for (TObjectIterator<UMaterialInstance> It; It; ++It)
		{
			UMaterialInstance* Instance = *It;
			if (UpdatedMaterials.Contains(Instance->GetMaterial()))
			{
				ToUpdate.Add(Instance);
			}
		}
	}
	// A parent before its children, so that each child reads its parent's new values.
	TArray<UMaterialInstance*> Ordered = ToUpdate.Array();
	// Depth counts instance ancestors. An instance whose parent is a plain material, or null, has
	// depth 0, and one parented by such an instance has depth 1.
	const auto Depth = [](const UMaterialInstance* Instance) {
		int32 Result = 0;
		for (const UMaterialInstance* It = Cast<UMaterialInstance>(Instance->Parent.Get()); It;
			 It = Cast<UMaterialInstance>(It->Parent.Get()))
		{
			++Result;
		}
		return Result;
	};
	// Depth is recomputed on every comparison, and instances of equal depth keep no defined order
	// relative to each other.
	Ordered.Sort([&Depth](const UMaterialInstance& A, const UMaterialInstance& B) {
		return Depth(&A) < Depth(&B);
	});
	for (UMaterialInstance* Instance : Ordered)
	{
		Instance->UpdateOverridableBaseProperties();
	}
}

void FMaterialUpdateContext::AddMaterial(UMaterial* Material)
{
	if (Material)
	{
		UpdatedMaterials.Add(Material);
	}
}

void FMaterialUpdateContext::AddMaterialInstance(UMaterialInstance* Instance)
{
	if (Instance)
	{
		UpdatedInstances.Add(Instance);
	}
}

void FMaterialUpdateContext::AddMaterialInterface(UMaterialInterface* Interface)
{
	// Instances are tried first. Anything that is neither an instance nor a UMaterial, including
	// null, is ignored.
	if (UMaterialInstance* Instance = Cast<UMaterialInstance>(Interface))
	{
		AddMaterialInstance(Instance);
	}
	else if (UMaterial* Material = Cast<UMaterial>(Interface))
	{
		AddMaterial(Material);
	}
}
