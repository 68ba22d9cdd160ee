// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceAssetNaming.h"

#include "AssetToolsModule.h"
#include "Modules/ModuleManager.h"

namespace UE::ZEVWeftaMisc
{
namespace
{
const TCHAR* EngineMountPoint = TEXT("/Engine");

FString MakeUniqueAssetName(const FString& PackagePath, const FString& AssetName)
{
	const IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	FString UniquePackageName;
	FString UniqueAssetName;
	// CreateUniqueAssetName gets an empty suffix and checks PackagePath/AssetName against what
	// already exists. Only the asset part of its answer is kept, because callers build the package
	// from PackagePath and this name. When "Coat_MAT" is taken, they get a numbered variant
	// instead.
	AssetTools.CreateUniqueAssetName(
		PackagePath + TEXT("/") + AssetName, FString(), UniquePackageName, UniqueAssetName);
	return UniqueAssetName;
}
} // namespace

bool IsEngineContentPath(const FString& PackagePath)
{
	// The slash in the prefix test is what keeps "/EngineParts" out while "/Engine/Foo" is in.
	// Equals covers the bare mount point "/Engine", which the prefix test would miss.
	return PackagePath.Equals(EngineMountPoint, ESearchCase::IgnoreCase) ||
		PackagePath.StartsWith(FString(EngineMountPoint) + TEXT("/"), ESearchCase::IgnoreCase);
}

FZEVSubstanceAssetNames MakeSubstanceAssetNames(const FString& PackagePath, const FString& BaseName)
{
	FZEVSubstanceAssetNames Names{BaseName + TEXT("_INST"), BaseName + TEXT("_MAT")};
	// In engine content the plain names are kept, so a repeated export there asks for the same
	// package names again.
	if (!IsEngineContentPath(PackagePath))
	{
		Names.GraphInstanceName = MakeUniqueAssetName(PackagePath, Names.GraphInstanceName);
		Names.MaterialName = MakeUniqueAssetName(PackagePath, Names.MaterialName);
	}
	return Names;
}
} // namespace UE::ZEVWeftaMisc
