// Copyright ZEV. All Rights Reserved.

#include "Widgets/Docking/SDockTab.h"

#include "Framework/Docking/SDockingNode.h"
#include "HAL/PlatformTime.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SToolTip.h"
#include "Widgets/Layout/SBox.h"

// Copies the arguments, then builds a vertical box with two parts: an auto-height box for right
// content on top, and a box below it that fills the remaining height with the padded content.
void SDockTab::Construct(const FArguments& InArgs)
{
	TabLabel = InArgs._Label;
	TabLabelSuffix = InArgs._LabelSuffix;
	TabColorScale = InArgs._TabColorScale;
	TabToolTip = InArgs._ToolTip;
	TabRole = InArgs._TabRole;
	bShouldAutosize = InArgs._ShouldAutosize;
	OnTabClosed = InArgs._OnTabClosed;
	OnCanCloseTab = InArgs._OnCanCloseTab;
	ChildSlot[SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[SAssignNew(RightContentBox, SBox)] +
		SVerticalBox::Slot().FillHeight(
			1.0f)[SAssignNew(ContentBox, SBox).Padding(InArgs._ContentPadding)[InArgs._Content.Widget]]];
}

void SDockTab::SetContent(const TSharedRef<SWidget>& InContent)
{
	ContentBox->SetContent(InContent);
}

TSharedRef<SWidget> SDockTab::GetContent() const
{
	// Returns the single child of ContentBox, which is whatever SetContent or Construct placed
	// there last.
	return ContentBox->GetChildren()->GetChildAt(0);
}

void SDockTab::SetRightContent(const TSharedRef<SWidget>& InRightContent)
{
	RightContentBox->SetContent(InRightContent);
}

TSharedRef<SWidget> SDockTab::GetRightContent() const
{
	return RightContentBox->GetChildren()->GetChildAt(0);
}

FString SDockTab::GetReadableText() const
{
	return GetTabLabel().ToString() + GetTabLabelSuffix().ToString();
}

// Closes only a tab that is open and allowed to close. Otherwise it returns false, so a repeated
// call does nothing. Self keeps the tab alive while it is removed from its parent stack.
bool SDockTab::RequestCloseTab()
{
	if (!bIsOpen || !CanCloseTab())
	{
		return false;
	}
	TSharedRef<SDockTab> Self = StaticCastSharedRef<SDockTab>(AsShared());
	// Marked closed before any notification, so FindExistingLiveTab stops returning it during the
	// callbacks.
	bIsOpen = false;
	// The parent is recognized by its widget type name. A tab outside a docking stack closes
	// without any stack bookkeeping.
	if (TSharedPtr<SWidget> Parent = GetParentWidget();
		Parent.IsValid() && Parent->GetType() == FName(TEXT("SDockingTabStack")))
	{
		StaticCastSharedPtr<SDockingTabStack>(Parent)->RemoveTab(Self);
		// Remembering the id in this stack lets a later TryInvokeTab reopen the tab in the same
		// stack.
		StaticCastSharedPtr<SDockingTabStack>(Parent)->ClosedTabIds.AddUnique(LayoutIdentifier);
	}
	// The tab's own delegate runs before the manager drops the tab from its live list.
	OnTabClosed.ExecuteIfBound(Self);
	if (TSharedPtr<FTabManager> Manager = TabManagerPtr.Pin())
	{
		Manager->OnTabClosed(Self);
	}
	return true;
}

void SDockTab::ActivateInParent()
{
	// Strictly increasing, so that the last activated tab is always the latest.
	static double LastStamp = 0.0;
	// Example: two activations at the same clock reading of 5.0 get 5.0 and 5.000001. The later
	// activation therefore wins when GetActiveMajorOrNomadTab compares times.
	LastStamp = FMath::Max(FPlatformTime::Seconds(), LastStamp + 1.0e-6);
	LastActivationTime = LastStamp;
}

// True when another tab in the same stack has the same type and either the same instance id, or,
// with the wildcard flag set, a sought instance of INDEX_NONE. The tab itself is skipped. A tab
// outside a docking stack has no siblings.
bool SDockTab::HasSiblingTab(const FTabId& SiblingTabId, const bool bTreatIndexNoneAsWildcard) const
{
	TSharedPtr<SWidget> Parent = GetParentWidget();
	if (!Parent.IsValid() || Parent->GetType() != FName(TEXT("SDockingTabStack")))
	{
		return false;
	}
	for (const TSharedRef<SDockTab>& Tab : StaticCastSharedPtr<SDockingTabStack>(Parent)->GetTabs())
	{
		const FTabId& Id = Tab->GetLayoutIdentifier();
		if (&Tab.Get() == this || Id.TabType != SiblingTabId.TabType)
		{
			continue;
		}
		if (Id.InstanceId == SiblingTabId.InstanceId ||
			(bTreatIndexNoneAsWildcard && SiblingTabId.InstanceId == INDEX_NONE))
		{
			return true;
		}
	}
	return false;
}

void SToolTip::Construct(const FArguments& InArgs)
{
	TextContent = InArgs._Text;
	ChildSlot[InArgs._Content.Widget];
}
