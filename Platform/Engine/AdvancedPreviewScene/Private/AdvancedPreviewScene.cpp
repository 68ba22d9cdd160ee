#include "AdvancedPreviewScene.h"

#include "Editor/EditorPerProjectUserSettings.h"

FAdvancedPreviewScene::FAdvancedPreviewScene(ConstructionValues CVS, float InFloorOffset)
	: FPreviewScene(CVS)
	, FloorOffset(InFloorOffset)
	, CurrentProfileIndex(GetDefault<UEditorPerProjectUserSettings>()->AssetViewerProfileIndex)
{
}
