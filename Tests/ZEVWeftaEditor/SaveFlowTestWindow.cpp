// Copyright ZEV. All Rights Reserved.

#include "SaveFlowTestWindow.h"

#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Framework/Application/HeadlessUI.h"
#include "Misc/ModalResponder.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectIterator.h"
#include "Widgets/Docking/SDockTab.h"

using namespace ZevWeftaCore;

namespace ZEVWeftaEditorTests
{
// This returns a copy of the list that ShowSample stored for the type, or an empty array for a
// type never shown. Select reads its components through this override.
TArray<USceneComponent*> FSaveFlowWindow::GetComponentsOfType(int32 ObjectType) const
{
	const TArray<USceneComponent*>* Components = Shown.Find(ObjectType);
	return Components ? *Components : TArray<USceneComponent*>();
}

FZEVWeftaObjectStats FSaveFlowWindow::GetObjectStats(int32 ObjectType)
{
	// A type that a test has not set in ShownStats answers with default-constructed stats.
	const FZEVWeftaObjectStats* Stats = ShownStats.Find(ObjectType);
	return Stats ? *Stats : FZEVWeftaObjectStats();
}

void FSaveFlowWindow::ShowSample(const FSamplePreview& Preview)
{
	// Add replaces any earlier entry of the same type, so showing a sample again leaves one
	// component per type. The tree is rebuilt afterwards so its rows follow the new map.
	Shown.Add(int32(WeftaObjectType::Garment), {Preview.Garment});
	Shown.Add(int32(WeftaObjectType::Avatar), {Preview.Avatar});
	GetWeftaTree()->RebuildTree();
}

void FSaveFlowWindow::Select(const std::vector<WeftaObjectType>& Types)
{
	// The predicate answers true for a row whose preview component is among the shown components
	// of any listed type. With an empty Types it answers false for every row.
	GetWeftaTree()->SelectItemsByPredicate([&](const TSharedRef<IZEVWeftaTreeItem>& Item, bool&) {
		for (const WeftaObjectType Type : Types)
		{
			if (GetComponentsOfType(int32(Type)).Contains(Item->GetPreviewSceneComponent()))
			{
				return true;
			}
		}
		return false;
	});
}

void FSaveFlowWindow::OpenSaveMenu()
{
	// The Save button is found by its tooltip among the owner tab's widgets. The check stops the
	// run unless exactly one widget matches. The second click closes the menu the first click
	// opened.
	const TSharedRef<SWidget> Content = GetTabManager()->GetOwnerTab()->GetContent();
	const TArray<TSharedRef<SWidget>> Found = FHeadlessUI::FindAll(Content, [](const SWidget& Widget) {
		return Widget.GetToolTipText().ToString() == TEXT("Save Selected Object");
	});
	check(Found.Num() == 1);
	FHeadlessUI::Click(Found[0]);
	FHeadlessUI::Click(Found[0]);
}

bool FSaveFlowWindow::CanRun(const TSharedPtr<FUICommandInfo>& Command)
{
	return GetToolkitCommands()->CanExecuteAction(Command.ToSharedRef());
}

bool FSaveFlowWindow::Run(const TSharedPtr<FUICommandInfo>& Command)
{
	return GetToolkitCommands()->TryExecuteAction(Command.ToSharedRef());
}

std::string DescribeProgress()
{
	const FZEVWeftaProgressNotification* Current =
		UE::ZEVWeftaEditor::ProgressNotification::GetCurrentProgressNotification();
	// This answers "none" both when there is no record and when the record has finished, since a
	// finished record's handle is -1.
	if (!Current || Current->NotificationHandle == -1)
	{
		return "none";
	}
	return std::string(TCHAR_TO_UTF8(*Current->Text.ToString())) + " " + std::to_string(Current->CompletedWork) + "/" +
		std::to_string(Current->TotalWork);
}

void AnswerDialogs(const TCHAR* Chosen, EAppReturnType::Type WarningAnswer)
{
	const FString Answer = Chosen ? FString(Chosen) : FString();
	const bool bConfirm = Chosen != nullptr;
	// The lambda captures Answer as an FString by value, so the responder does not depend on the
	// caller's Chosen pointer after this call returns.
	FModalResponder::Set([Answer, bConfirm, WarningAnswer](const FModalRequest& Request) {
		FModalAnswer Reply;
		// Ok is the reply to every request that is neither the asset-path picker nor a Yes/No box.
		Reply.ReturnType = EAppReturnType::Ok;
		if (Request.Kind == FName(TEXT("PickAssetPath")))
		{
			Reply.ReturnType = bConfirm ? EAppReturnType::Ok : EAppReturnType::Cancel;
			Reply.Text = Answer;
		}
		else if (Request.MessageType == EAppMsgType::YesNo)
		{
			Reply.ReturnType = WarningAnswer;
		}
		return Reply;
	});
}

void ForgetSavedAssets()
{
	for (TObjectIterator<UObject> It; It; ++It)
	{
		// Objects are matched by the name of their outermost package. Clearing Standalone and
		// Public before marking them as garbage lets the collection below remove them.
		if (It->GetOutermost()->GetName().StartsWith(TEXT("/Game/")))
		{
			It->ClearFlags(RF_Standalone | RF_Public);
			It->MarkAsGarbage();
		}
	}
	CollectGarbage(RF_NoFlags);
}
} // namespace ZEVWeftaEditorTests
