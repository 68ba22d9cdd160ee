// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/MessageDialog.h"
#include "Widgets/SCompoundWidget.h"

// The editor's dialog that asks for a folder and a name for a new asset. Headless, ShowModal asks
// the modal responder: the request's kind is "PickAssetPath", its title the dialog's title, its
// message the default asset path and its buttons Ok and Cancel. A confirming answer gives the
// chosen asset as its text, "<folder>/<name>" ("/Game/Garments/Shirt"); an empty name after the
// last '/' stands for a name box the user cleared. The folder must be one the picker could offer,
// a valid long package path under a mounted root, and a name must be valid for an asset: anything
// else is a script error, since the real dialog refuses to close on it.
class UNREALED_API SDlgPickAssetPath : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SDlgPickAssetPath)
		: _AllowReadOnlyFolders(false)
	{
	}
	SLATE_ARGUMENT(FText, Title)
	// The full path of the proposed asset: its folder fills the path picker, the rest the name box.
	SLATE_ARGUMENT(FText, DefaultAssetPath)
	SLATE_ARGUMENT(bool, AllowReadOnlyFolders)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Ok when the user confirmed, Cancel otherwise.
	EAppReturnType::Type ShowModal();

	// The chosen folder, without a trailing '/'.
	FText GetAssetPath();
	// The chosen name; empty when the user cleared it.
	const FText& GetAssetName();
	// Folder and name joined with '/'.
	FText GetFullAssetPath();

private:
	void SetFromFullPath(const FString& FullPath);

	FText Title;
	FText AssetPath;
	FText AssetName;
	EAppReturnType::Type UserResponse = EAppReturnType::Cancel;
};
