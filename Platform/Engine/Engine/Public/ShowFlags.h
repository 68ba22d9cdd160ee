#pragma once

#include "CoreMinimal.h"

// What a view shows. Only the flags the editor's viewports use exist. The advanced features
// (post processing and the effects it carries) are switched on and off together.
struct FEngineShowFlags
{
	bool Grid = true;
	bool Snap = true;
	bool SelectionOutline = true;
	bool CompositeEditorPrimitives = false;
	bool SeparateTranslucency = true;
	bool PostProcessing = true;
	bool Lighting = true;

	void SetGrid(bool bValue) { Grid = bValue; }
	void SetSnap(bool bValue) { Snap = bValue; }
	void SetSelectionOutline(bool bValue) { SelectionOutline = bValue; }
	void SetCompositeEditorPrimitives(bool bValue) { CompositeEditorPrimitives = bValue; }
	void SetSeparateTranslucency(bool bValue) { SeparateTranslucency = bValue; }
	void SetPostProcessing(bool bValue) { PostProcessing = bValue; }
	void SetLighting(bool bValue) { Lighting = bValue; }

	void EnableAdvancedFeatures() { PostProcessing = true; }
	void DisableAdvancedFeatures() { PostProcessing = false; }
};

// How a view shades the scene. Lit is the only mode the stand-in's renderer draws.
enum EViewModeIndex : int
{
	VMI_BrushWireframe = 0,
	VMI_Wireframe = 1,
	VMI_Unlit = 2,
	VMI_Lit = 3,
	VMI_Max,
};
