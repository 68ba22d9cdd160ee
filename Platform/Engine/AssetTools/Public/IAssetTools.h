#pragma once

#include "CoreMinimal.h"

// The editor's asset tools, reached through FAssetToolsModule.
class ASSETTOOLS_API IAssetTools
{
public:
	virtual ~IAssetTools() = default;

	/**
	 * A package and asset name for a new asset from InBasePackageName (a long package name whose
	 * last element is the asset's base name) and InSuffix appended to it. The name is taken as it
	 * is when no package of that name exists, in memory or saved in its content folder; otherwise
	 * "_1", "_2", ... is appended to the name until one is free.
	 */
	virtual void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix,
		FString& OutPackageName, FString& OutAssetName) const = 0;
};
