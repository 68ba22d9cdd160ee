// Copyright ZEV. All Rights Reserved.

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Dialogs/DlgPickAssetPath.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Misc/MessageDialog.h"
#include "Modules/ModuleManager.h"

// Returns an EAppReturnType value as an int32. CreateUniqueAssetName proposes a free package and
// asset name under "/Game/" followed by AssetTypeName, and the dialog opens with that package as
// its default path. OutPath and OutName are written only when the result is Ok.
int32 FZEVWeftaEditor::PickAssetPath(
	const FString& AssetTypeName, const FString& NameKey, const FString& Title, FString& OutPath, FString& OutName)
{
	FString UniquePackageName;
	FString UniqueAssetName;
	FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools"))
		.Get()
		.CreateUniqueAssetName(FString(TEXT("/Game/")) + AssetTypeName, FString(), UniquePackageName, UniqueAssetName);

	// The name key only gives translators a key of their own per dialog; the title is what shows.
	const FText DialogTitle =
		FText::Format(NSLOCTEXT("ZEVWeftaEditor", "{0}", "{1}"), FText::FromString(NameKey), FText::FromString(Title));
	const TSharedRef<SDlgPickAssetPath> Dialog =
		SNew(SDlgPickAssetPath).Title(DialogTitle).DefaultAssetPath(FText::FromString(UniquePackageName));
	// Any close other than Ok counts as a cancel, and the out parameters are left as the caller
	// passed them.
	if (Dialog->ShowModal() != EAppReturnType::Ok)
	{
		return EAppReturnType::Cancel;
	}

	FString Path = Dialog->GetAssetPath().ToString();
	FString Name = Dialog->GetAssetName().ToString();
	// A cleared name box still saves, under the name the dialog proposed.
	if (Name.IsEmpty())
	{
		Path = TEXT("/Game/");
		Name = UniqueAssetName;
	}
	OutPath = Path;
	OutName = Name;

	TArray<FAssetData> ExistingAssets;
	FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"))
		.Get()
		.GetAssetsByPath(FName(*(Path / Name)), ExistingAssets);
	return EAppReturnType::Ok;
}

// Opens a modal OK-only message box under a fixed title and returns once the user closes it.
void FZEVWeftaEditor::ShowAssetSaveError(const TCHAR* Message)
{
	FMessageDialog::Open(
		EAppMsgType::Ok, FText::FromString(Message), FText::FromString(TEXT("Wefta Asset Save Error")));
}

void FZEVWeftaEditor::ShowNothingSelectedError()
{
	ShowAssetSaveError(TEXT("Nothing is selected; please select garment or avatar in Wefta tree."));
}

// Returns an empty list while the tree tab is closed, so callers treat a missing tree the same as
// an empty selection.
TArray<TSharedPtr<IZEVWeftaTreeItem>> FZEVWeftaEditor::GetSelectedTreeItems() const
{
	return WeftaTreeWidget ? WeftaTreeWidget->GetSelectedItems() : TArray<TSharedPtr<IZEVWeftaTreeItem>>();
}

// Opens a five-step progress notification at step 1 and fills OutSelected from the tree. On an
// empty selection it shows the error, ends the notification itself and returns false, so the
// caller must not end it again. On true, the caller is responsible for ending it, for example
// through SaveWherePicked.
bool FZEVWeftaEditor::BeginSelectionSave(
	const TCHAR* ProgressText, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutSelected) const
{
	BeginProgressNotification(5, FText::FromString(ProgressText), true);
	SetProgressNotification(FText::FromString(TEXT("Preparing ZEVMesh")), 1, -1);
	OutSelected = GetSelectedTreeItems();
	if (OutSelected.IsEmpty())
	{
		ShowNothingSelectedError();
		EndProgressNotification();
		return false;
	}
	return true;
}

// Ends the progress notification whether or not a path was picked. Save runs synchronously and
// only after an Ok, which is why a TFunctionRef is enough here.
void FZEVWeftaEditor::SaveWherePicked(const TCHAR* AssetTypeName, const TCHAR* NameKey, const TCHAR* Title,
	TFunctionRef<void(const FString& Path, const FString& Name)> Save)
{
	FString Path;
	FString Name;
	if (PickAssetPath(AssetTypeName, NameKey, Title, Path, Name) == EAppReturnType::Ok)
	{
		Save(Path, Name);
	}
	EndProgressNotification();
}
