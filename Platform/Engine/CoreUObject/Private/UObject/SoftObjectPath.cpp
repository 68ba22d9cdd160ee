/*
 * Parses and prints soft object paths of the form "/Package.Asset", optionally followed by a
 * sub-object path. A path splits into a top-level asset path (package name plus asset name) and a
 * sub-path string. ToString rebuilds the full string with ':' before the sub-path, and
 * ResolveObject and TryLoad look objects up by that string.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FTopLevelAssetPath::FTopLevelAssetPath(const UObject* Object)
{
	// Only an object whose outer is a package gets a path; anything nested deeper leaves both
	// names empty.
	if (Object && Object->GetOuter() && Object->GetOuter()->IsA(UPackage::StaticClass()))
	{
		PackageName = Object->GetOuter()->GetFName();
		AssetName = Object->GetFName();
	}
}

bool FTopLevelAssetPath::TrySetPath(const FString& Path)
{
	Reset();
	int32 Dot = INDEX_NONE;
	// Reset runs first, so a rejected path leaves the value null. Example "/Game/A.B": the first
	// '.' is at 7, giving package "/Game/A" and asset "B"; "/Game/A.B.C" is rejected by the later
	// check.
	if (!Path.StartsWith(TEXT("/")) || !Path.FindChar(TEXT('.'), Dot) || Path.Contains(TEXT(":")))
	{
		return false;
	}
	const FString Asset = Path.RightChop(Dot + 1);
	if (Dot == 0 || Asset.IsEmpty() || Asset.Contains(TEXT(".")))
	{
		return false;
	}
	PackageName = FName(Path.Left(Dot));
	AssetName = FName(Asset);
	return true;
}

FString FTopLevelAssetPath::ToString() const
{
	if (IsNull())
	{
		return FString();
	}
	return PackageName.ToString() + TEXT(".") + AssetName.ToString();
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object)
	{
		SetPath(Object->GetPathName());
	}
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	Reset();
	// The text "None" is read the same as an empty path.
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		return;
	}
	// "/Pkg.Asset:Sub.Object": the first ':' (or a second '.') starts the sub-path.
	int32 Dot = INDEX_NONE;
	if (!Path.FindChar(TEXT('.'), Dot))
	{
		// A path with no '.' is taken as a bare package name, which ToString later prints on its
		// own.
		AssetPath = FTopLevelAssetPath(FName(Path), NAME_None);
		return;
	}
	int32 SubStart = INDEX_NONE;
	// The sub-path starts at the first ':' or '.' after the asset dot. Example "/Game/A.B:C.D":
	// the dot is at 7 and SubStart at 9, giving asset "/Game/A.B" and sub-path "C.D".
	for (int32 Index = Dot + 1; Index < Path.Len(); ++Index)
	{
		if (Path[Index] == TEXT(':') || Path[Index] == TEXT('.'))
		{
			SubStart = Index;
			break;
		}
	}
	const FString Asset = SubStart == INDEX_NONE ? Path.Left(Path.Len()) : Path.Left(SubStart);
	AssetPath.TrySetPath(Asset);
	if (SubStart != INDEX_NONE)
	{
		SubPathString = Path.RightChop(SubStart + 1);
	}
}

void FSoftObjectPath::Reset()
{
	AssetPath.Reset();
	SubPathString.Empty();
}

FString FSoftObjectPath::ToString() const
{
	if (AssetPath.GetAssetName().IsNone())
	{
		return AssetPath.GetPackageName().IsNone() ? FString() : AssetPath.GetPackageName().ToString();
	}
	// The sub-path is always printed after ':', so a parsed "/Game/A.B.C" comes back as
	// "/Game/A.B:C".
	return SubPathString.IsEmpty() ? AssetPath.ToString() : AssetPath.ToString() + TEXT(":") + SubPathString;
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull())
	{
		return nullptr;
	}
	UObject* Found = ResolveObject();
	// An object already in memory is returned without loading; StaticLoadObject runs only when the
	// lookup finds nothing.
	return Found ? Found : StaticLoadObject(UObject::StaticClass(), nullptr, *ToString());
}
