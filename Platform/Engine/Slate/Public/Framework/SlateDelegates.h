// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

// SWidget is only forward-declared here, so these delegates can name it in TSharedRef without
// pulling in its header.
class SWidget;

// The handler returns an FReply, which tells the caller whether the click was handled.
DECLARE_DELEGATE_RetVal(FReply, FOnClicked);
DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);
// The handler builds and returns a widget each time it is called.
DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent);
DECLARE_DELEGATE_OneParam(FOnIsOpenChanged, bool);
DECLARE_DELEGATE(FOnComboBoxOpened);
DECLARE_DELEGATE(FSimpleDelegate);

class ITableRow;
class STableViewBase;

// The delegates of lists and trees, for one item type.
template <typename ArgumentType>
class TSlateDelegates
{
public:
	// Takes the item and the table view that owns the row, and returns the row widget made for
	// that item.
	typedef TDelegate<TSharedRef<ITableRow>(ArgumentType, const TSharedRef<STableViewBase>&)> FOnGenerateRow;
	// The handler appends the children of the given item to the array it is handed.
	typedef TDelegate<void(ArgumentType, TArray<ArgumentType>&)> FOnGetChildren;
	typedef TDelegate<void(ArgumentType, ESelectInfo::Type)> FOnSelectionChanged;
	typedef TDelegate<void(ArgumentType)> FOnMouseButtonDoubleClick;
	// Both this and FOnSetExpansionRecursive take the item and a bool expansion state.
	typedef TDelegate<void(ArgumentType, bool)> FOnExpansionChanged;
	typedef TDelegate<void(ArgumentType, bool)> FOnSetExpansionRecursive;
};
