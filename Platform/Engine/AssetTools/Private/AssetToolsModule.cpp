/*
 * Picks unused package and asset names for new assets and serves them through the AssetTools
 * module. CreateUniqueAssetName puts the base name plus suffix in the base package's folder. It
 * then asks IsPackageNameTaken, which checks both loaded packages and saved package files, and
 * adds "_1", "_2", ... until a name is free. Get hands out one function-local FAssetTools, and
 * GetModule loads the module by name before calling Get.
 */
#include "AssetToolsModule.h"

#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A package in memory or a saved one that a later load would bring back.
bool IsPackageNameTaken(const FString& PackageName)
{
	return FindPackage(nullptr, *PackageName) != nullptr || FPackageName::DoesPackageExist(PackageName);
}

class FAssetTools final : public IAssetTools
{
public:
	void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName,
		FString& OutAssetName) const override
	{
		const FString Folder = FPackageName::GetLongPackagePath(InBasePackageName);
		const FString BaseName = FPackageName::GetShortName(InBasePackageName) + InSuffix;
		OutAssetName = BaseName;
		OutPackageName = Folder + TEXT("/") + OutAssetName;
		// Each number is appended to BaseName, not to the last try. With "/Game/Garments/Shirt"
		// and suffix "_Mat", the names tried are "/Game/Garments/Shirt_Mat", then "Shirt_Mat_1",
		// then "Shirt_Mat_2" in the same folder.
		for (int32 Number = 1; IsPackageNameTaken(OutPackageName); ++Number)
		{
			OutAssetName = FString::Printf(TEXT("%s_%d"), *BaseName, Number);
			OutPackageName = Folder + TEXT("/") + OutAssetName;
		}
	}
};
} // namespace

IAssetTools& FAssetToolsModule::Get() const
{
	static FAssetTools AssetTools;
	return AssetTools;
}

IAssetTools& FAssetToolsModule::GetModule()
{
	return FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
}

IMPLEMENT_MODULE(FAssetToolsModule, AssetTools)
