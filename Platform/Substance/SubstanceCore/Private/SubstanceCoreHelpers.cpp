/*
 * Turns a parsed archive into editor assets. InstantiateGraph creates a USubstanceGraphInstance
 * around an FGraphInstance made from one graph description and, when asked, one transient texture
 * per output. RenderSync renders them. CreateMaterial then builds a material instance of the
 * template material, binding each output's texture to the parameter of the same name.
 */
#include "SubstanceCoreHelpers.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/PackageName.h"
#include "SubstanceCoreLog.h"
#include "SubstanceGraphInstance.h"
#include "SubstanceInstanceFactory.h"
#include "UObject/Package.h"

namespace Substance::Helpers
{
namespace
{
UTexture2D* CreateOutputTexture(UObject* Outer, const FString& InstanceName, const FString& OutputIdentifier)
{
	// Each texture gets a package of its own beside the outer's package. An outer in
	// /Game/Mats/Brick with instance "Brick_Inst" and output "basecolor" gives
	// /Game/Mats/Brick_Inst_basecolor.
	const FString Folder = FPackageName::GetLongPackagePath(Outer->GetOutermost()->GetName());
	// PostLoad finds the textures again by the "_" plus identifier suffix, so this naming must
	// stay in step with it.
	const FString TextureName = InstanceName + TEXT("_") + OutputIdentifier;
	UPackage* Package = CreatePackage(*(Folder + TEXT("/") + TextureName));
	// Outputs stay transient until PrepareOutputsForSave makes them assets.
	UTexture2D* Texture = NewObject<UTexture2D>(Package, FName(*TextureName), RF_Public | RF_Transient);
	FAssetRegistryModule::AssetCreated(Texture);
	return Texture;
}
} // namespace

TSharedPtr<SubstanceAir::FPackageDesc> InstantiatePackage(const uint8* Bytes, int32 ByteCount)
{
	return SubstanceAir::ReadPackage(Bytes, ByteCount);
}

USubstanceGraphInstance* InstantiateGraph(USubstanceInstanceFactory* Factory, const SubstanceAir::FGraphDesc& Graph,
	UObject* Outer, const FString& InstanceName, bool bCreateOutputs, EObjectFlags Flags,
	UMaterialInterface* TemplateMaterial)
{
	check(Factory && Outer);
	USubstanceGraphInstance* GraphInstance = NewObject<USubstanceGraphInstance>(Outer, FName(*InstanceName), Flags);
	GraphInstance->ParentFactory = Factory;
	GraphInstance->ParentMaterial = TemplateMaterial;
	GraphInstance->Instance = MakeShared<SubstanceAir::FGraphInstance>(Graph);
	GraphInstance->MarkPackageDirty();
	if (bCreateOutputs)
	{
		for (SubstanceAir::FOutputInstance& Output : GraphInstance->Instance->GetOutputs())
		{
			UTexture2D* Texture = CreateOutputTexture(Outer, InstanceName, Output.Identifier);
			Output.Texture = Texture;
			// Each texture is kept in two places. Its output instance holds it for Render, and
			// OutputTextures holds it for CreateMaterial, the save functions and PostLoad.
			GraphInstance->OutputTextures.Add(Texture);
		}
	}
	return GraphInstance;
}

void RenderSync(TSharedPtr<SubstanceAir::FGraphInstance> Instance, bool bSync)
{
	// Only bSync true is accepted; the render runs on the calling thread before this returns.
	checkf(bSync, TEXT("Only synchronous rendering is supported"));
	check(Instance);
	Instance->Render();
}

TWeakObjectPtr<UMaterialInstance> CreateMaterial(
	USubstanceGraphInstance* GraphInstance, const FString& MaterialName, UObject* Outer)
{
	check(GraphInstance && Outer);
	// A texture's source becomes valid once Render has filled it, so at least one render with an
	// output texture must come first.
	const bool bAnyRendered = GraphInstance->OutputTextures.ContainsByPredicate([](const UTexture2D* Texture) {
		return Texture && Texture->Source.IsValid();
	});
	if (!GraphInstance->ParentMaterial || !bAnyRendered)
	{
		UE_LOG(LogSubstanceCore, Warning, TEXT("No material for %s: %s"), *GraphInstance->GetName(),
			GraphInstance->ParentMaterial ? TEXT("no output was rendered")
										  : TEXT("the graph instance has no parent material"));
		// Returns a null weak pointer after logging which piece is missing.
		return nullptr;
	}
	UMaterialInstanceConstant* Material =
		NewObject<UMaterialInstanceConstant>(Outer, FName(*MaterialName), RF_Public | RF_Standalone);
	Material->SetParentEditorOnly(GraphInstance->ParentMaterial);
	// Each output feeds the parent's texture parameter of the output's name.
	const TArray<SubstanceAir::FOutputInstance>& Outputs = GraphInstance->Instance->GetOutputs();
	for (const SubstanceAir::FOutputInstance& Output : Outputs)
	{
		if (UTexture2D* Texture = Output.Texture.Get())
		{
			Material->SetTextureParameterValueEditorOnly(FMaterialParameterInfo(*Output.Identifier), Texture);
		}
	}
	GraphInstance->CreatedMaterial = Material;
	FAssetRegistryModule::AssetCreated(Material);
	return Material;
}
} // namespace Substance::Helpers
