// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVWeftaEditor.h"
#include "MeshSavingTestUtils.h"
#include "Misc/MessageDialog.h"
#include "WeftaTypes.h"

#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
/**
 * The Wefta editor window with the sample scene's preview components shown as if they had
 * arrived: the tree lists them through the same interface calls as received ones, and the
 * statistics of a type are what a test sets.
 */
class FSaveFlowWindow : public FZEVWeftaEditor
{
public:
	TArray<USceneComponent*> GetComponentsOfType(int32 ObjectType) const override;
	FZEVWeftaObjectStats GetObjectStats(int32 ObjectType) override;

	// Shows the garment and the avatar of Preview (which must be built) and lists them in the tree.
	void ShowSample(const FSamplePreview& Preview);
	// Selects the tree rows of the shown objects of these types.
	void Select(const std::vector<ZevWeftaCore::WeftaObjectType>& Types);
	// Opens and closes the toolbar's Save menu as the user does.
	void OpenSaveMenu();
	bool CanRun(const TSharedPtr<FUICommandInfo>& Command);
	bool Run(const TSharedPtr<FUICommandInfo>& Command);

	TMap<int32, TArray<USceneComponent*>> Shown;
	TMap<int32, FZEVWeftaObjectStats> ShownStats;
};

/** "Text completed/total" of the running progress notification, or "none". */
std::string DescribeProgress();

/**
 * The asset-path dialog answers with Chosen ("<folder>/<name>"), or is cancelled when Chosen is
 * null; a Yes/No box gets WarningAnswer; every other box Ok.
 */
void AnswerDialogs(const TCHAR* Chosen, EAppReturnType::Type WarningAnswer = EAppReturnType::Yes);

/** Drops every object of the project's /Game/ packages, so that the next test finds no asset. */
void ForgetSavedAssets();
} // namespace ZEVWeftaEditorTests
