// Copyright ZEV. All Rights Reserved.

// Writes the plug-in's template materials as package files into a content folder:
//
//     GenerateTemplateMaterials <plug-in Content folder>
//
// The build's target "generate-template-materials" runs it on the checkout's Content folder;
// the files it writes there are committed.

#include "CoreMinimal.h"
#include "Materials/Material.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <cstdio>

#include "TemplateMaterialTable.h"

int main(int Argc, char** Argv)
{
	if (Argc != 2)
	{
		std::fprintf(stderr, "usage: GenerateTemplateMaterials <plug-in Content folder>\n");
		return 2;
	}
	const FString ContentFolder(UTF8_TO_TCHAR(Argv[1]));
	FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), ContentFolder);

	TArray<UMaterial*> Materials;
	for (const FString& AssetName : ZEVTemplateMaterials::GetTemplateAssetNames())
	{
		Materials.Add(ZEVTemplateMaterials::MakeTemplateMaterial(AssetName));
	}
	Materials.Add(ZEVTemplateMaterials::MakeSubstanceTemplateMaterial());

	int32 Failures = 0;
	for (UMaterial* Material : Materials)
	{
		UPackage* Package = Material->GetOutermost();
		const FString Filename =
			FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		if (UPackage::SavePackage(Package, Material, *Filename, Args))
		{
			std::printf("%s\n", TCHAR_TO_UTF8(*Filename));
		}
		else
		{
			std::fprintf(stderr, "could not save %s\n", TCHAR_TO_UTF8(*Package->GetName()));
			++Failures;
		}
	}
	return Failures == 0 ? 0 : 1;
}
