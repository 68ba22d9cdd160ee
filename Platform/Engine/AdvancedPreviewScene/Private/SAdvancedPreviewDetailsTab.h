// Copyright ZEV. All Rights Reserved.

#pragma once

#include "AdvancedPreviewSceneModule.h"
#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class STextBlock;

// The preview scene's settings panel: what the scene shows, read each time the panel is read.
class SAdvancedPreviewDetailsTab : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SAdvancedPreviewDetailsTab)
		: _AdditionalSettings(nullptr)
	{
	}
	SLATE_ARGUMENT(UObject*, AdditionalSettings)
	SLATE_ARGUMENT(TArray<FAdvancedPreviewSceneModule::FDetailDelegates>, Delegates)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<FAdvancedPreviewScene>& InPreviewScene);

	TSharedPtr<FAdvancedPreviewScene> GetPreviewScene() const { return PreviewScene.Pin(); }

private:
	FText GetProfileText() const;
	FText GetFloorText() const;
	void OnPreviewSceneChanged(TSharedRef<FAdvancedPreviewScene> NewScene);

	TWeakPtr<FAdvancedPreviewScene> PreviewScene;
	FString AdditionalSettingsName;
};
