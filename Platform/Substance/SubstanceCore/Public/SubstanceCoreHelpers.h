#pragma once

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "SubstanceAir/SubstanceAirPackage.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UMaterialInstance;
class UMaterialInterface;
class UPackage;
class USubstanceGraphInstance;
class USubstanceInstanceFactory;

namespace Substance::Helpers
{
// Reads an archive's bytes into a package description (see SubstanceAir::ReadPackage).
SUBSTANCECORE_API TSharedPtr<SubstanceAir::FPackageDesc> InstantiatePackage(const uint8* Bytes, int32 ByteCount);

/**
 * Makes a graph instance asset of Graph named InstanceName in Outer, with an output texture per
 * output (each in its own package beside Outer, named InstanceName_<output>). The factory becomes
 * its parent, TemplateMaterial the parent of its material. With bCreateOutputs false no texture
 * is made. The graph instance's package is left dirty.
 */
SUBSTANCECORE_API USubstanceGraphInstance* InstantiateGraph(USubstanceInstanceFactory* Factory,
	const SubstanceAir::FGraphDesc& Graph, UObject* Outer, const FString& InstanceName, bool bCreateOutputs,
	EObjectFlags Flags, UMaterialInterface* TemplateMaterial = nullptr);

// Renders every output of the instance into its texture and returns when all are done. Only the
// synchronous render exists: bSync must be true.
SUBSTANCECORE_API void RenderSync(TSharedPtr<SubstanceAir::FGraphInstance> Instance, bool bSync = true);

/**
 * Makes a material instance of the graph instance's parent material named MaterialName in
 * Outer, with the output textures as its texture parameters, and records it in the graph
 * instance. Empty when the graph instance has no parent material or no rendered output.
 */
SUBSTANCECORE_API TWeakObjectPtr<UMaterialInstance> CreateMaterial(
	USubstanceGraphInstance* GraphInstance, const FString& MaterialName, UObject* Outer);
} // namespace Substance::Helpers
