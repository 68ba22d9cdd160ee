/*
 * Resolves editor asset paths to object paths, then either checks that an asset exists or loads
 * it. Both entry points first pass the path through ToObjectPath, and they log its reason and fail
 * when the path names no asset. DoesAssetExist looks in memory before the package file. LoadAsset
 * hands the object path to StaticLoadObject.
 */
#include "EditorAssetLibrary.h"

#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorScripting, Log, All);

namespace
{
// The object path an asset path means; false (with the reason) for one that names no asset.
bool ToObjectPath(const FString& AssetPath, FString& OutObjectPath, FString& OutReason)
{
	const FString PackageName = FPackageName::ObjectPathToPackageName(AssetPath);
	FText Reason;
	if (!FPackageName::IsValidLongPackageName(PackageName, false, &Reason))
	{
		OutReason = Reason.ToString();
		return false;
	}
	// Equal lengths mean the path had no object part, so the object named like the package is
	// meant: /Game/A/B becomes /Game/A/B.B.
	if (PackageName.Len() == AssetPath.Len())
	{
		OutObjectPath = AssetPath + TEXT(".") + FPackageName::GetShortName(AssetPath);
		return true;
	}
	if (FPackageName::ObjectPathToObjectName(AssetPath).IsEmpty())
	{
		OutReason = FString::Printf(TEXT("'%s' has no object name"), *AssetPath);
		return false;
	}
	OutObjectPath = AssetPath;
	return true;
}
}

bool UEditorAssetLibrary::DoesAssetExist(const FString& AssetPath)
{
	FString ObjectPath;
	FString Reason;
	if (!ToObjectPath(AssetPath, ObjectPath, Reason))
	{
		UE_LOG(LogEditorScripting, Error, TEXT("DoesAssetExist. Failed to convert the path. %s"), *Reason);
		return false;
	}
	if (const UObject* InMemory = StaticFindObject(nullptr, nullptr, *ObjectPath))
	{
		// An object found in the transient package counts as absent, and its package file is then
		// not consulted.
		return !InMemory->IsIn(GetTransientPackage());
	}
	return UE::CoreUObject::DoesPackageFileContainObject(ObjectPath);
}

UObject* UEditorAssetLibrary::LoadAsset(const FString& AssetPath)
{
	FString ObjectPath;
	FString Reason;
	if (!ToObjectPath(AssetPath, ObjectPath, Reason))
	{
		UE_LOG(LogEditorScripting, Error, TEXT("LoadAsset. Failed to convert the path. %s"), *Reason);
		return nullptr;
	}
	UObject* Asset = StaticLoadObject(UObject::StaticClass(), nullptr, *ObjectPath, nullptr, LOAD_NoWarn);
	if (Asset == nullptr)
	{
		UE_LOG(LogEditorScripting, Error, TEXT("LoadAsset. Failed to find the asset '%s'."), *ObjectPath);
	}
	return Asset;
}

IMPLEMENT_MODULE(FDefaultModuleImpl, EditorScriptingUtilities)
