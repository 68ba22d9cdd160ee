// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "IDetailsView.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class SVerticalBox;

// The headless details view: rows of text rebuilt whenever the shown objects change.
class SDetailsView : public IDetailsView
{
public:
	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs);

	void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh, bool bOverrideLock) override;
	void SetObject(UObject* InObject, bool bForceRefresh) override;
	const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return SelectedObjects; }
	void SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly InIsPropertyReadOnly) override;
	bool IsPropertyEditable(const FProperty& Property) const override;
	bool SetPropertyValueFromText(const FName PropertyName, const FString& Text) override;
	FNotifyHook* GetNotifyHook() const override { return Args.NotifyHook; }

private:
	void Refresh();
	// The property of that name that every shown object has and the view lists; null otherwise.
	FProperty* FindShownProperty(const FName PropertyName) const;

	FDetailsViewArgs Args;
	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
	FIsPropertyReadOnly IsPropertyReadOnlyDelegate;
	TSharedPtr<SVerticalBox> Rows;
};
