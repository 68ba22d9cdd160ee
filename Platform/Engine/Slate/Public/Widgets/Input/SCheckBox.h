// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/SCompoundWidget.h"

// A check box: a click toggles it (an undetermined box becomes checked) and reports the new state.
// When IsChecked is bound, the box shows what the binding says; otherwise it keeps its own state.
class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox)
		: _IsChecked(ECheckBoxState::Unchecked)
	{
	}
	SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
	SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	ECheckBoxState GetCheckedState() const;
	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	void SetIsChecked(const TAttribute<ECheckBoxState>& InIsChecked) { IsCheckboxChecked = InIsChecked; }
	void ToggleCheckedState();

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	bool GetReadableCheckState(ECheckBoxState& OutState) const override;

private:
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
};
