// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/SCompoundWidget.h"

namespace ETextCommit
{
enum Type
{
	Default,
	OnEnter,
	OnUserMovedFocus,
	OnCleared,
};
}

DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);

// A one-line text field: typed characters are appended, Backspace removes the last one, Enter
// commits, and losing focus commits too. When Text is bound, the field shows the binding until
// the user types.
class SLATE_API SEditableTextBox : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _IsReadOnly(false)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ATTRIBUTE(bool, IsReadOnly)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	FText GetText() const;
	void SetText(const TAttribute<FText>& InText);

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnFocusLost() override;
	FString GetReadableText() const override { return GetText().ToString(); }

private:
	void Edit(const FString& NewText);
	void Commit(ETextCommit::Type CommitType);

	TAttribute<FText> BoundText;
	TAttribute<bool> IsReadOnly;
	FString EditedText;
	bool bIsEditing = false;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
};
