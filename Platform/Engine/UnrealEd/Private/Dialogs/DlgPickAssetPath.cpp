// Copyright ZEV. All Rights Reserved.

#include "Dialogs/DlgPickAssetPath.h"

#include "Misc/ModalResponder.h"
#include "Misc/PackageName.h"
#include "UObject/NameTypes.h"

namespace
{
// A name the dialog's name box accepts: it becomes both the package's last element and the asset's
// object name.
bool IsAcceptedAssetName(const FString& Name, const FString& Folder)
{
	// Walks the null-terminated list of forbidden characters; any one of them found in the name
	// rejects it.
	for (const TCHAR* Invalid = INVALID_OBJECTNAME_CHARACTERS; *Invalid; ++Invalid)
	{
		int32 Ignored = INDEX_NONE;
		if (Name.FindChar(*Invalid, Ignored))
		{
			return false;
		}
	}
	// The joined path must then be a valid long package name, e.g. folder /Game/Props and name
	// Chair are checked as /Game/Props/Chair.
	return FPackageName::IsValidLongPackageName(Folder + TEXT("/") + Name);
}
}

void SDlgPickAssetPath::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	// The default path is split at its last slash into folder and name.
	SetFromFullPath(InArgs._DefaultAssetPath.ToString());
}

EAppReturnType::Type SDlgPickAssetPath::ShowModal()
{
	FModalRequest Request;
	Request.Kind = FName(TEXT("PickAssetPath"));
	Request.Title = Title.ToString();
	Request.Message = GetFullAssetPath().ToString();
	Request.MessageType = EAppMsgType::OkCancel;
	const FModalAnswer Answer = FModalResponder::Ask(Request);

	// Anything but Ok, such as Yes or No, is stored as Cancel.
	UserResponse = Answer.ReturnType == EAppReturnType::Ok ? EAppReturnType::Ok : EAppReturnType::Cancel;
	if (UserResponse == EAppReturnType::Ok)
	{
		// The answer text is the full path chosen, and it replaces both folder and name.
		SetFromFullPath(Answer.Text);
		FText Reason;
		// The picker offers a content root such as /Game itself as a folder, besides the folders under it.
		const bool bContentRoot = FPackageName::MountPointExists(AssetPath.ToString() + TEXT("/"));
		checkf(bContentRoot || FPackageName::IsValidLongPackageName(AssetPath.ToString(), false, &Reason),
			TEXT("The asset-path dialog cannot offer the folder '%s': %s"), *AssetPath.ToString(), *Reason.ToString());
		// An empty name passes; a non-empty one must meet the same rules as the name box.
		checkf(AssetName.IsEmpty() || IsAcceptedAssetName(AssetName.ToString(), AssetPath.ToString()),
			TEXT("The asset-path dialog does not accept the name '%s'"), *AssetName.ToString());
	}
	return UserResponse;
}

FText SDlgPickAssetPath::GetAssetPath()
{
	return AssetPath;
}

const FText& SDlgPickAssetPath::GetAssetName()
{
	return AssetName;
}

FText SDlgPickAssetPath::GetFullAssetPath()
{
	return FText::FromString(AssetPath.ToString() + TEXT("/") + AssetName.ToString());
}

void SDlgPickAssetPath::SetFromFullPath(const FString& FullPath)
{
	int32 LastSlash = INDEX_NONE;
	FullPath.FindLastChar(TEXT('/'), LastSlash);
	// Example: /Game/Props/Chair gives folder /Game/Props and name Chair, while Chair alone gives
	// an empty folder and name Chair.
	AssetPath = FText::FromString(LastSlash == INDEX_NONE ? FString() : FullPath.Left(LastSlash));
	AssetName = FText::FromString(LastSlash == INDEX_NONE ? FullPath : FullPath.Mid(LastSlash + 1));
}
