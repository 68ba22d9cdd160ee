// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"
#include "Types/SlateEnums.h"
#include "Widgets/SCompoundWidget.h"

class FAdvancedPreviewScene;
class IPinnedCommandList;
class IZEVWeftaEditor;

// Raised with the tree's selection and what changed it.
DECLARE_MULTICAST_DELEGATE_TwoParams(
	FOnZEVWeftaTreeSelectionChangedMulticast, const TArray<TSharedPtr<IZEVWeftaTreeItem>>&, ESelectInfo::Type);
typedef FOnZEVWeftaTreeSelectionChangedMulticast::FDelegate FOnZEVWeftaTreeSelectionChanged;

// The Wefta tree as the window and its save flows use it.
class ZEVWEFTAEDITOR_API IZEVWeftaTree : public SCompoundWidget
{
public:
	// Rebuilds every item from the window's components, keeping the selection.
	virtual void RebuildTree() = 0;
	virtual void ReapplyFilter() = 0;
	virtual TWeakPtr<FAdvancedPreviewScene> GetPreviewScene() const = 0;
	virtual TWeakPtr<IZEVWeftaEditor> GetEditor() const = 0;
	// Selects every listed item with that row name.
	virtual void SelectItemsByName(const FName& Name, ESelectInfo::Type SelectInfo = ESelectInfo::Direct) = 0;
	virtual void DeselectAll() = 0;
	virtual TArray<TSharedPtr<IZEVWeftaTreeItem>> GetSelectedItems() const = 0;
	// Selects exactly the listed items the predicate accepts; it may ask for the item to be expanded.
	virtual void SelectItemsByPredicate(
		TFunctionRef<bool(const TSharedRef<IZEVWeftaTreeItem>& Item, bool& bInOutExpand)> Predicate) const = 0;
	virtual FDelegateHandle RegisterOnSelectionChanged(const FOnZEVWeftaTreeSelectionChanged& Delegate) = 0;
	virtual void UnregisterOnSelectionChanged(FDelegateHandle DelegateHandle) = 0;
	virtual TSharedPtr<SWidget> GetSearchWidget() const = 0;
	virtual TSharedPtr<IPinnedCommandList> GetPinnedCommandList() const = 0;
};
