// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

namespace UE::ZEVWeftaMisc
{
/**
 * Whether PackagePath lies in the engine's own content, at or below the mount point "/Engine"
 * (compared without regard to case). A project folder that merely holds the word, such as
 * "/Game/Cars/EngineParts", is the user's content.
 */
bool IsEngineContentPath(const FString& PackagePath);

struct FZEVSubstanceAssetNames
{
	FString GraphInstanceName;
	FString MaterialName;
};

/**
 * The names of one graph's instance and material: BaseName + "_INST" and BaseName + "_MAT",
 * made unique under PackagePath by the asset tools, except in engine content, where they are
 * taken as they are.
 */
FZEVSubstanceAssetNames MakeSubstanceAssetNames(const FString& PackagePath, const FString& BaseName);
} // namespace UE::ZEVWeftaMisc
