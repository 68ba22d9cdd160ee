// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SBox;
class SToolTip;
class SWindow;

// A tab: its label, icon and content, the extra content at the right of its tab well, and the
// callbacks asked before and told after it closes. It lives in a tab stack of its tab manager.
class SLATE_API SDockTab : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTabClosedCallback, TSharedRef<SDockTab>);
	DECLARE_DELEGATE_RetVal(bool, FCanCloseTab);

	SLATE_BEGIN_ARGS(SDockTab)
		: _ContentPadding(FMargin(0.0f))
		, _TabRole(ETabRole::PanelTab)
		, _TabColorScale(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f))
		, _ShouldAutosize(false)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ARGUMENT(ETabRole, TabRole)
	SLATE_ATTRIBUTE(FText, Label)
	SLATE_ATTRIBUTE(FText, LabelSuffix)
	SLATE_ATTRIBUTE(FLinearColor, TabColorScale)
	SLATE_ARGUMENT(TSharedPtr<SToolTip>, ToolTip)
	SLATE_EVENT(FOnTabClosedCallback, OnTabClosed)
	SLATE_EVENT(FCanCloseTab, OnCanCloseTab)
	// The tab takes the size of its content instead of a share of its stack (kept, not laid out).
	SLATE_ARGUMENT(bool, ShouldAutosize)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent);
	TSharedRef<SWidget> GetContent() const;
	void SetRightContent(const TSharedRef<SWidget>& InRightContent);
	TSharedRef<SWidget> GetRightContent() const;

	FText GetTabLabel() const { return TabLabel.Get(FText::GetEmpty()); }
	FText GetTabLabelSuffix() const { return TabLabelSuffix.Get(FText::GetEmpty()); }
	void SetLabel(const TAttribute<FText>& InTabLabel) { TabLabel = InTabLabel; }
	const FSlateBrush* GetTabIcon() const { return TabIcon.Get(nullptr); }
	void SetTabIcon(const TAttribute<const FSlateBrush*> InTabIcon) { TabIcon = InTabIcon; }
	FLinearColor GetTabColorScale() const { return TabColorScale.Get(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f)); }
	TSharedPtr<SToolTip> GetTabToolTip() const { return TabToolTip; }
	ETabRole GetTabRole() const { return TabRole; }
	bool ShouldAutosize() const { return bShouldAutosize; }
	FString GetReadableText() const override;

	const FTabId& GetLayoutIdentifier() const { return LayoutIdentifier; }
	TSharedPtr<FTabManager> GetTabManagerPtr() const { return TabManagerPtr.Pin(); }
	// Headless tabs have no window.
	TSharedPtr<SWindow> GetParentWindow() const { return nullptr; }

	void SetCanCloseTab(const FCanCloseTab& InOnTabClosing) { OnCanCloseTab = InOnTabClosing; }
	void SetOnTabClosed(const FOnTabClosedCallback& InDelegate) { OnTabClosed = InDelegate; }
	bool CanCloseTab() const { return !OnCanCloseTab.IsBound() || OnCanCloseTab.Execute(); }
	// Asks the can-close callback; when it agrees, takes the tab out of its stack and tells the
	// tab-closed callback and the tab manager. Returns whether the tab closed.
	bool RequestCloseTab();
	bool IsOpen() const { return bIsOpen; }

	void ActivateInParent();
	double GetLastActivationTime() const { return LastActivationTime; }
	// Whether the stack of this tab holds another tab of that id; an instance number of
	// INDEX_NONE matches every instance when treated as a wildcard, else only INDEX_NONE.
	bool HasSiblingTab(const FTabId& SiblingTabId, const bool bTreatIndexNoneAsWildcard = true) const;

	// Set by the tab manager that spawns or places the tab.
	void SetLayoutIdentifier(const FTabId& InLayoutIdentifier) { LayoutIdentifier = InLayoutIdentifier; }
	void SetTabManager(const TSharedPtr<FTabManager>& InTabManager) { TabManagerPtr = InTabManager; }
	void MarkOpen() { bIsOpen = true; }

private:
	TSharedPtr<SBox> ContentBox;
	TSharedPtr<SBox> RightContentBox;
	TAttribute<FText> TabLabel;
	TAttribute<FText> TabLabelSuffix;
	TAttribute<const FSlateBrush*> TabIcon;
	TAttribute<FLinearColor> TabColorScale;
	TSharedPtr<SToolTip> TabToolTip;
	ETabRole TabRole = ETabRole::PanelTab;
	bool bShouldAutosize = false;
	FOnTabClosedCallback OnTabClosed;
	FCanCloseTab OnCanCloseTab;
	FTabId LayoutIdentifier;
	TWeakPtr<FTabManager> TabManagerPtr;
	double LastActivationTime = 0.0;
	bool bIsOpen = false;
};
