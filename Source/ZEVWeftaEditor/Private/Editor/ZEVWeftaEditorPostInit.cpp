// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Engine/AssetGuideline.h"
#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/MessageDialog.h"
#include "Modules/ModuleManager.h"
#include "Toolkits/IToolkitHost.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace
{
// Section read for the OIT key in PostInitAssetEditor and used as the section of every entry
// OfferRendererSettings builds.
const TCHAR* RendererSettingsSection = TEXT("/Script/Engine.RendererSettings");
// Section read for the project's default Windows graphics RHI.
const TCHAR* WindowsTargetSettingsSection = TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings");

// What skinned garments and avatars with many bone influences need from the renderer.
struct FRendererSetting
{
	// Name of the setting as it appears under the renderer section of the ini file.
	const TCHAR* Key;
	// Value as ini text; "True" and "0" are written as given.
	const TCHAR* Value;
};
// Each row becomes one DefaultEngine.ini entry under the renderer section when
// OfferRendererSettings runs.
const FRendererSetting RendererSettings[] = {
	{TEXT("r.GPUSkin.Support16BitBoneIndex"), TEXT("True")},
	{TEXT("r.GPUSkin.UnlimitedBoneInfluences"), TEXT("True")},
	{TEXT("r.SkinCache.CompileShaders"), TEXT("True")},
	{TEXT("r.SkinCache.DefaultBehavior"), TEXT("0")},
	{TEXT("SkeletalMesh.UseExperimentalChunking"), TEXT("1")},
};

// Verb is inserted into the sentence as given; PostInitAssetEditor passes "enable" or "install".
FText SubstanceAdvice(const TCHAR* Verb)
{
	return FText::FromString(FString::Printf(TEXT("Please %s 'Substance 3D for Unreal Engine' plugin to use Substance "
												  "materials applied to ZEV garments, otherwise default materials will "
												  "be applied to garments."),
		Verb));
}
}

void FZEVWeftaEditor::OfferRendererSettings()
{
	// Outered to the transient package, so the guideline is not saved with any asset.
	UAssetGuideline* Guideline = NewObject<UAssetGuideline>(GetTransientPackage());
	for (const FRendererSetting& Setting : RendererSettings)
	{
		FIniStringValue Entry;
		Entry.Section = RendererSettingsSection;
		Entry.Key = Setting.Key;
		Entry.Value = Setting.Value;
		// Every entry targets the project's DefaultEngine.ini, not the user's engine ini.
		Entry.Filename = TEXT("/Config/DefaultEngine.ini");
		Guideline->ProjectSettings.Add(Entry);
	}
	// The guideline compares the settings with the project and offers the missing ones itself.
	Guideline->PostLoad();
}

void FZEVWeftaEditor::PostInitAssetEditor()
{
	// The window is looked up from the toolkit host's parent widget, so the editor must already
	// have a host when this runs.
	HostWindow = FSlateApplication::Get().FindWidgetWindow(GetToolkitHost()->GetParentWidget());
	// Toasts raised from now on are placed on this window.
	SetNotificationWindow(HostWindow);

	// A missing key reads as false, so a project that never set OIT gets the advice.
	const bool bSortedPixels =
		GConfig->GetBoolOrDefault(RendererSettingsSection, TEXT("r.OIT.SortedPixels"), false, GEngineIni);
	// A missing key gives an empty string, which does not match DX11, so that paragraph is added
	// too.
	const FString GraphicsRHI =
		GConfig->GetStringOrDefault(WindowsTargetSettingsSection, TEXT("DefaultGraphicsRHI"), FString(), GEngineIni);

	// The first sentence only introduces the paragraphs below; alone it is not worth a notification.
	FString Advice = TEXT("It is recommended to enable the OIT to see accurate transparency results.\n");
	bool bAdvised = false;
	// Case-insensitive, so a differently cased value still counts as DX11.
	if (!GraphicsRHI.Equals(TEXT("DefaultGraphicsRHI_DX11"), ESearchCase::IgnoreCase))
	{
		Advice +=
			TEXT("\nMake sure to use DirectX 11\n[ProjectSettings/Platforms-Windows/Targeted RHIs/Default RHI]\n");
		bAdvised = true;
	}
	if (!bSortedPixels)
	{
		Advice +=
			TEXT("\nMake sure to enable OIT\n[ProjectSettings/Engine-Rendering/Enable Order Independent Transparency]");
		bAdvised = true;
	}
	if (bAdvised)
	{
		// Shown for 10 seconds; with both checks failing the toast holds the intro and both
		// paragraphs.
		ShowTransientNotification(FText::FromString(Advice), 10.0f);
	}

	const bool bSubstanceInstalled = IPluginManager::Get().FindPlugin(TEXT("Substance")).IsValid();
	// Enabled needs both the plugin found and its SubstanceCore module loaded; a found plugin
	// whose module is not loaded counts as installed but not enabled.
	const bool bSubstanceEnabled = bSubstanceInstalled && FModuleManager::Get().IsModuleLoaded(TEXT("SubstanceCore"));
	// The status is recorded before any dialog, whichever branch follows.
	ZEVEditorUtils::UpdateSubstanceStatus(bSubstanceInstalled, bSubstanceEnabled);
	if (bSubstanceInstalled && bSubstanceEnabled)
	{
		return;
	}
	// Not installed gives "install"; installed but not loaded gives "enable". The dialog is modal
	// with a single OK button.
	FMessageDialog::Open(EAppMsgType::Ok, SubstanceAdvice(bSubstanceInstalled ? TEXT("enable") : TEXT("install")),
		FText::FromString(TEXT("Substance Required")));
}
