#pragma once

#include "CoreMinimal.h"
#include "UObject/TopLevelAssetPath.h"

class UObject;

// The full path of an object, held as text: "/Package/Name.Asset:Sub.Object".
// It refers to the object without keeping it alive or loaded.
struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(std::nullptr_t) {}
	explicit FSoftObjectPath(const FString& Path) { SetPath(Path); }
	explicit FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(FTopLevelAssetPath InAssetPath, FString InSubPathString = FString())
		: AssetPath(InAssetPath)
		, SubPathString(MoveTemp(InSubPathString))
	{
	}
	FSoftObjectPath(const UObject* Object);

	void SetPath(const FString& Path);
	void Reset();

	FString ToString() const;
	FTopLevelAssetPath GetAssetPath() const { return AssetPath; }
	FString GetAssetPathString() const { return AssetPath.ToString(); }
	const FString& GetSubPathString() const { return SubPathString; }
	FName GetLongPackageFName() const { return AssetPath.GetPackageName(); }
	FString GetLongPackageName() const { return AssetPath.GetPackageName().ToString(); }
	FString GetAssetName() const { return AssetPath.GetAssetName().ToString(); }
	bool IsValid() const { return !AssetPath.IsNull(); }
	bool IsNull() const { return AssetPath.IsNull(); }
	bool IsAsset() const { return AssetPath.IsValid() && SubPathString.IsEmpty(); }

	// The object when it is in memory.
	UObject* ResolveObject() const;
	// The object, loading its package when it is not in memory.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const
	{
		return AssetPath == Other.AssetPath && SubPathString == Other.SubPathString;
	}
	friend uint32 GetTypeHash(const FSoftObjectPath& Path)
	{
		return HashCombineFast(GetTypeHash(Path.AssetPath), GetTypeHash(Path.SubPathString));
	}

private:
	FTopLevelAssetPath AssetPath;
	FString SubPathString;
};
