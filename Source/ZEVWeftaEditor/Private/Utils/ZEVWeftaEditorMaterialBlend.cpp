// Copyright ZEV. All Rights Reserved.

#include "Materials/MaterialInstance.h"
#include "Misc/ConfigCacheIni.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"

namespace UE::ZEVWeftaEditor::Materials
{
namespace
{
/** Whether the project renders translucency with sorted pixels, where a translucent surface also looks right. */
bool SortsTranslucentPixels()
{
	bool bSortedPixels = false;
	GConfig->GetBool(TEXT("/Script/Engine.RendererSettings"), TEXT("r.OIT.SortedPixels"), bSortedPixels, GEngineIni);
	return bSortedPixels;
}
} // namespace

void OverrideBlendModeForOpacity(UMaterialInstance& Instance)
{
	Instance.BasePropertyOverrides.bOverride_BlendMode = true;
	Instance.BasePropertyOverrides.BlendMode = SortsTranslucentPixels() ? BLEND_Translucent : BLEND_Masked;
}
} // namespace UE::ZEVWeftaEditor::Materials
