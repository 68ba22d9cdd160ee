// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaMaterialTypes.h"

class UMaterialInterface;
class UPackage;

namespace ZEVWeftaEditorTests
{
/** A Substance material of id Id with an archive, a preset and a UV transform. */
ZevWeftaCore::Material MakeSubstanceMaterial(int32 Id);

/**
 * Checks that Result is the default-material copy of a Substance material: a UMaterial named Name
 * in Package, not the engine's own, with copies of its nodes laid out so that none covers
 * another, kept, in a dirty package, and known to the asset registry.
 */
void ExpectDefaultMaterialCopy(UMaterialInterface* Result, UPackage* Package, const TCHAR* Name);
} // namespace ZEVWeftaEditorTests
