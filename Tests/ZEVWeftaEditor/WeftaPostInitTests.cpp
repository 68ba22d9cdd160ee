// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditor.h"
#include "EditorTestEngine.h"
#include "Engine/AssetGuideline.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/ModalResponder.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "WeftaWindowTestFixture.h"

#include <optional>
#include <ostream>
#include <string>

using namespace ZEVWeftaEditorTests;

namespace
{
// Config sections whose keys the renderer advice reads; TearDown removes the keys the advice cases
// set.
const TCHAR* RendererSection = TEXT("/Script/Engine.RendererSettings");
const TCHAR* WindowsSection = TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings");

// The advice is this first sentence followed by one paragraph per missing setting, the DirectX
// paragraph before the OIT one.
const char* FirstSentence = "It is recommended to enable the OIT to see accurate transparency results.\n";
const char* DirectXParagraph =
	"\nMake sure to use DirectX 11\n[ProjectSettings/Platforms-Windows/Targeted RHIs/Default RHI]\n";
const char* OitParagraph =
	"\nMake sure to enable OIT\n[ProjectSettings/Engine-Rendering/Enable Order Independent Transparency]";

// The texts of the notifications shown since Before was taken.
std::string NewNotifications(const TArray<TSharedRef<SNotificationItem>>& Before)
{
	std::string Texts;
	for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetShownNotifications())
	{
		if (!Before.Contains(Item))
		{
			// Each text ends with "|", so two new notifications A and B give "A|B|" and none gives
			// an empty string.
			Texts += std::string(TCHAR_TO_UTF8(*Item->GetText().ToString())) + "|";
		}
	}
	return Texts;
}

// The notification with exactly that text shown since Before was taken, or null. Earlier windows of
// the same run may still be fading out the same advice.
TSharedPtr<SNotificationItem> FindNewNotification(
	const TArray<TSharedRef<SNotificationItem>>& Before, const std::string& Text)
{
	for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetShownNotifications())
	{
		// Only notifications absent from the snapshot count, so an earlier window's fading toast
		// with the same text is skipped.
		if (!Before.Contains(Item) && std::string(TCHAR_TO_UTF8(*Item->GetText().ToString())) == Text)
		{
			return Item;
		}
	}
	return nullptr;
}

class WeftaPostInitTest : public WeftaWindowTest
{
protected:
	void TearDown() override
	{
		// Removes the keys the advice cases set, so later tests start with neither setting.
		GConfig->RemoveKey(RendererSection, TEXT("r.OIT.SortedPixels"), GEngineIni);
		GConfig->RemoveKey(WindowsSection, TEXT("DefaultGraphicsRHI"), GEngineIni);
		// The guideline's offer waits for an answer; no later test should find it.
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetShownNotifications())
		{
			Item->ExpireAndFadeout();
		}
		// The base TearDown runs last, after the config and notifications this fixture touched are
		// reset.
		WeftaWindowTest::TearDown();
	}

	// Opens the window; the notifications it showed are in OutNotifications.
	TSharedRef<FZEVWeftaEditor> Open(std::string& OutNotifications)
	{
		// The snapshot taken before opening lets Open report only what this window showed; it is
		// kept for FindNewNotification.
		ShownBeforeOpening = FSlateNotificationManager::Get().GetShownNotifications();
		// Clears the dialog history too, so TakeDialogs sees only the dialogs the opening raised.
		FModalResponder::ClearHistory();
		const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
		OutNotifications = NewNotifications(ShownBeforeOpening);
		return Window;
	}

	TArray<TSharedRef<SNotificationItem>> ShownBeforeOpening;
};

struct FAdviceCase
{
	const char* Name;
	// An empty optional leaves the key unset, as in a project that never set it.
	std::optional<bool> SortedPixels;
	std::optional<const TCHAR*> GraphicsRHI;
	std::string Advice;
};

void PrintTo(const FAdviceCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaRendererAdviceTest : public WeftaPostInitTest, public testing::WithParamInterface<FAdviceCase>
{
};

TEST_P(WeftaRendererAdviceTest, TheAdviceNamesWhatTheProjectLacks)
{
	const FAdviceCase& Case = GetParam();
	if (Case.SortedPixels)
	{
		GConfig->SetBool(RendererSection, TEXT("r.OIT.SortedPixels"), *Case.SortedPixels, GEngineIni);
	}
	if (Case.GraphicsRHI)
	{
		GConfig->SetString(WindowsSection, TEXT("DefaultGraphicsRHI"), *Case.GraphicsRHI, GEngineIni);
	}
	std::string Shown;
	Open(Shown);

	// The guideline's offer may show as well, depending on other settings; its title is cut out so
	// only the advice is compared.
	const std::string Offer = std::string(TCHAR_TO_UTF8(UAssetGuideline::MissingSettingsTitle)) + "|";
	const size_t OfferAt = Shown.find(Offer);
	if (OfferAt != std::string::npos)
	{
		Shown.erase(OfferAt, Offer.size());
	}
	// With no advice expected, nothing new may show at all.
	EXPECT_EQ(Shown, Case.Advice.empty() ? "" : Case.Advice + "|");
	if (Case.Advice.empty())
	{
		return;
	}

	// The advice stays ten seconds.
	const TSharedPtr<SNotificationItem> Toast = FindNewNotification(ShownBeforeOpening, Case.Advice);
	ASSERT_TRUE(Toast.IsValid());
	// With a fixed step d the clock is advanced to 10 − d and the toast is not yet fading; one
	// more step reaches ten seconds and it starts to fade.
	FEditorTestEngine::AdvanceClock(10.0 - FEditorTestEngine::FixedDeltaTime);
	EXPECT_FALSE(Toast->IsFadingOut());
	FEditorTestEngine::AdvanceClock(FEditorTestEngine::FixedDeltaTime);
	EXPECT_TRUE(Toast->IsFadingOut());
}

// The cases show that DX11 with OIT on needs no advice, that the RHI value is matched ignoring
// case, and that each missing setting adds its own paragraph.
INSTANTIATE_TEST_SUITE_P(Settings, WeftaRendererAdviceTest,
	testing::Values(FAdviceCase{"OitOnAndDirectX11", true, TEXT("DefaultGraphicsRHI_DX11"), ""},
		FAdviceCase{
			"OitOnAndDirectX12", true, TEXT("DefaultGraphicsRHI_DX12"), std::string(FirstSentence) + DirectXParagraph},
		FAdviceCase{"OitOffAndDirectX11InLowerCase", false, TEXT("defaultgraphicsrhi_dx11"),
			std::string(FirstSentence) + OitParagraph},
		FAdviceCase{
			"NeitherSet", std::nullopt, std::nullopt, std::string(FirstSentence) + DirectXParagraph + OitParagraph}),
	[](const testing::TestParamInfo<FAdviceCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaPostInitTest, AnInstalledSubstanceWhoseModuleIsNotLoadedAsksToBeEnabled)
{
	// The module must not be loaded for this case; the plug-in itself is found, so
	// SubstanceInstalled is still set.
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("SubstanceCore")));
	std::string Shown;
	Open(Shown);
	EXPECT_EQ(TakeDialogs(),
		"MessageDialog|Substance Required|Please enable 'Substance 3D for Unreal Engine' plugin to use Substance "
		"materials applied to ZEV garments, otherwise default materials will be applied to garments.\n");
	EXPECT_TRUE(ZEVEditorUtils::SubstanceInstalled);
	EXPECT_FALSE(ZEVEditorUtils::SubstanceEnabled);
}

TEST_F(WeftaPostInitTest, AnEnabledSubstanceAsksNothing)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("SubstanceCore")), nullptr);
	std::string Shown;
	Open(Shown);
	EXPECT_EQ(TakeDialogs(), "");
	EXPECT_TRUE(ZEVEditorUtils::SubstanceInstalled);
	EXPECT_TRUE(ZEVEditorUtils::SubstanceEnabled);
	// Unloaded again so later tests find the module unloaded, as the previous test requires.
	FModuleManager::Get().UnloadModule(TEXT("SubstanceCore"));
}

TEST_F(WeftaPostInitTest, TheWindowOffersTheRendererSettingsTheProjectLacks)
{
	std::string Shown;
	Open(Shown);
	TSharedPtr<SNotificationItem> Offer;
	// Earlier windows may still show a fading offer; only a non-fading one is taken, the last such
	// in the list.
	for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetShownNotifications())
	{
		if (Item->GetText().ToString() == UAssetGuideline::MissingSettingsTitle && !Item->IsFadingOut())
		{
			Offer = Item;
		}
	}
	ASSERT_TRUE(Offer.IsValid()) << Shown;
	// Each offered setting is listed with its section and file, one per line.
	const FString File = TEXT(" [/Script/Engine.RendererSettings] in /Config/DefaultEngine.ini");
	EXPECT_EQ(Offer->GetSubText().ToString(),
		TEXT("r.GPUSkin.Support16BitBoneIndex=True") + File + TEXT("\nr.GPUSkin.UnlimitedBoneInfluences=True") + File +
			TEXT("\nr.SkinCache.CompileShaders=True") + File + TEXT("\nr.SkinCache.DefaultBehavior=0") + File +
			TEXT("\nSkeletalMesh.UseExperimentalChunking=1") + File);

	// Applied, the settings are in the project's engine configuration for the next start.
	const FString DefaultEngine = FPaths::ProjectConfigDir() / TEXT("DefaultEngine.ini");
	// The click goes to the parent of the Apply text, the widget that takes the click.
	ASSERT_TRUE(FHeadlessUI::Click(
		FHeadlessUI::FindOneByText(Offer.ToSharedRef(), TEXT("Apply"))->GetParentWidget().ToSharedRef()));
	FString Written;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Written, *DefaultEngine));
	EXPECT_TRUE(Written.Contains(TEXT("SkeletalMesh.UseExperimentalChunking=1"))) << TCHAR_TO_UTF8(*Written);
	EXPECT_TRUE(Written.Contains(TEXT("r.SkinCache.DefaultBehavior=0"))) << TCHAR_TO_UTF8(*Written);

	// Later windows of the project find nothing missing.
	CloseWindowTab(OpenWindow().ToSharedRef());
	// Opened again after the settings were written, this window must not show the offer.
	Open(Shown);
	EXPECT_EQ(Shown.find(TCHAR_TO_UTF8(UAssetGuideline::MissingSettingsTitle)), std::string::npos) << Shown;

	// Empties the renderer section and writes the file so the applied settings do not reach later
	// tests.
	GConfig->EmptySection(RendererSection, DefaultEngine);
	GConfig->Flush(false, DefaultEngine);
}
}
