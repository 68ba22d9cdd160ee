// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "Engine/AssetGuideline.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "Widgets/Notifications/SNotificationList.h"

#include <gtest/gtest.h>

namespace
{
// Section name stamped on every setting made by Add. It matches the bracketed section that SetUp
// writes, so the guideline's entries are compared against that section of the project's
// DefaultEngine.ini.
const TCHAR* const RendererSection = TEXT("/Script/Engine.RendererSettings");

// A project whose engine configuration already holds one setting of the guideline and another with
// a different value; the UI application shows the offer.
class AssetGuidelineTest : public ::testing::Test
{
protected:
	// The order matters. The ini file must exist and the project path must point into the test
	// folder before InitializeConfigSystem reads configuration, and Slate must exist before any
	// notification can be shown.
	void SetUp() override
	{
		// CompileShaders=True matches the guideline and DefaultBehavior=1 differs from its 0.
		// UnlimitedBoneInfluences is absent, so MakeGuideline yields one matching, one differing
		// and one missing setting.
		Project.WriteFile(TEXT("Config/DefaultEngine.ini"),
			TEXT("[/Script/Engine.RendererSettings]\n") TEXT("r.SkinCache.CompileShaders=True\n")
				TEXT("r.SkinCache.DefaultBehavior=1\n"));
		FPaths::SetProjectFilePath(FPaths::Combine(Project.GetPath(), TEXT("Test.uproject")));
		FConfigCacheIni::InitializeConfigSystem();
		FSlateApplication::Create();
	}

	// Notifications are expired and 10 simulated seconds are ticked so their fade-outs finish
	// before Slate shuts down. GConfig is deleted and nulled so the next SetUp builds a fresh
	// config, and collection frees the guidelines left in the transient package.
	void TearDown() override
	{
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetShownNotifications())
		{
			Item->ExpireAndFadeout();
		}
		Advance(10.0);
		FSlateApplication::Shutdown();
		delete GConfig;
		GConfig = nullptr;
		CollectGarbage(RF_NoFlags);
	}

	// Time moves in 0.125 s steps, each followed by one Slate tick, so Advance(10.0) runs 80
	// ticks. A length that is not a multiple of 0.125 gets one extra step, because the loop runs
	// while Done < Seconds.
	static void Advance(double Seconds)
	{
		for (double Done = 0.0; Done < Seconds; Done += 0.125)
		{
			FApp::SetCurrentTime(FApp::GetCurrentTime() + 0.125);
			FSlateApplication::Get().Tick();
		}
	}

	// The filename written here is the one the offer's subtext shows after "in".
	static void Add(UAssetGuideline* Guideline, const TCHAR* Key, const TCHAR* Value)
	{
		FIniStringValue Setting;
		Setting.Section = RendererSection;
		Setting.Key = Key;
		Setting.Value = Value;
		Setting.Filename = TEXT("/Config/DefaultEngine.ini");
		Guideline->ProjectSettings.Add(Setting);
	}

	// The three settings are in this order, and the expected subtext lists the offered ones in the
	// same order.
	static UAssetGuideline* MakeGuideline()
	{
		UAssetGuideline* Guideline = NewObject<UAssetGuideline>(GetTransientPackage());
		Add(Guideline, TEXT("r.SkinCache.CompileShaders"), TEXT("True"));
		Add(Guideline, TEXT("r.SkinCache.DefaultBehavior"), TEXT("0"));
		Add(Guideline, TEXT("r.GPUSkin.UnlimitedBoneInfluences"), TEXT("True"));
		return Guideline;
	}

	// Only items titled MissingSettingsTitle that are not fading out are counted. A dismissed or
	// expiring offer therefore drops out at once, even while it is still on screen.
	static TArray<TSharedRef<SNotificationItem>> Offers()
	{
		return FSlateNotificationManager::Get().GetShownNotifications().FilterByPredicate(
			[](const TSharedRef<SNotificationItem>& Item) {
			return Item->GetText().ToString() == UAssetGuideline::MissingSettingsTitle && !Item->IsFadingOut();
		});
	}

	// Reads the file from disk rather than the config cache, so tests see exactly what Apply
	// wrote.
	FString ReadDefaultEngine() const
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *(Project.GetPath() / TEXT("Config/DefaultEngine.ini")));
		return Text;
	}

	// The text widget is found by its label and its parent is clicked, because the clickable
	// button wraps the text. A failed ASSERT_TRUE here returns only from this helper, not from the
	// calling test.
	static void ClickButton(const TSharedRef<SNotificationItem>& Offer, const TCHAR* Label)
	{
		ASSERT_TRUE(FHeadlessUI::Click(FHeadlessUI::FindOneByText(Offer, Label)->GetParentWidget().ToSharedRef()));
	}

	// Temporary folder used as the project directory for the lifetime of one test.
	FTestDirectory Project;
};

TEST_F(AssetGuidelineTest, PostLoadOffersTheSettingsThatAreMissingOrDifferent)
{
	// DefaultBehavior (1 in the file, 0 wanted) and UnlimitedBoneInfluences (absent) appear one
	// per line. CompileShaders is left out because it already matches.
	MakeGuideline()->PostLoad();
	const TArray<TSharedRef<SNotificationItem>> Shown = Offers();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0]->GetSubText().ToString(),
		FString(TEXT("r.SkinCache.DefaultBehavior=0 [/Script/Engine.RendererSettings] in /Config/DefaultEngine.ini\n"
					 "r.GPUSkin.UnlimitedBoneInfluences=True [/Script/Engine.RendererSettings] in "
					 "/Config/DefaultEngine.ini")));
	// The offer waits for an answer.
	Advance(30.0);
	// After 240 ticks the offer is still shown, so it has no expiry of its own.
	EXPECT_EQ(Offers().Num(), 1);
}

TEST_F(AssetGuidelineTest, ApplyWritesTheSettingsIntoTheirFile)
{
	MakeGuideline()->PostLoad();
	ASSERT_EQ(Offers().Num(), 1);
	// The item is held directly, so its text and state can still be checked after the click
	// changes its title and Offers no longer returns it.
	const TSharedRef<SNotificationItem> Offer = Offers()[0];
	ClickButton(Offer, TEXT("Apply"));

	EXPECT_EQ(Offer->GetText().ToString(), UAssetGuideline::AppliedSettingsText);
	EXPECT_EQ(Offer->GetCompletionState(), SNotificationItem::CS_Success);
	// CompileShaders must still be present, which shows that applying keeps the entries already in
	// the file.
	const FString Written = ReadDefaultEngine();
	EXPECT_TRUE(Written.Contains(TEXT("r.SkinCache.DefaultBehavior=0"))) << TCHAR_TO_UTF8(*Written);
	EXPECT_TRUE(Written.Contains(TEXT("r.GPUSkin.UnlimitedBoneInfluences=True"))) << TCHAR_TO_UTF8(*Written);
	EXPECT_TRUE(Written.Contains(TEXT("r.SkinCache.CompileShaders=True"))) << TCHAR_TO_UTF8(*Written);

	// The next start finds everything in place and offers nothing.
	FConfigCacheIni::InitializeConfigSystem();
	// The config system was re-initialised just before this, so it rereads the file Apply wrote,
	// as on a fresh start, and the new guideline finds nothing to offer.
	MakeGuideline()->PostLoad();
	EXPECT_EQ(Offers().Num(), 0);
}

TEST_F(AssetGuidelineTest, DismissLeavesTheProjectAlone)
{
	// Snapshot taken before PostLoad, so the comparison covers anything the offer might have
	// written.
	const FString Before = ReadDefaultEngine();
	MakeGuideline()->PostLoad();
	ASSERT_EQ(Offers().Num(), 1);
	ClickButton(Offers()[0], TEXT("Dismiss"));
	// Offers skips fading items, so no ticks are needed after the click.
	EXPECT_EQ(Offers().Num(), 0);
	EXPECT_EQ(ReadDefaultEngine(), Before);
}

TEST_F(AssetGuidelineTest, NothingIsOfferedWhenEverySettingIsInPlace)
{
	// The single setting matches the file exactly. The check covers every shown notification, not
	// only those with the offer's title.
	UAssetGuideline* Guideline = NewObject<UAssetGuideline>(GetTransientPackage());
	Add(Guideline, TEXT("r.SkinCache.CompileShaders"), TEXT("True"));
	Guideline->PostLoad();
	EXPECT_EQ(FSlateNotificationManager::Get().GetShownNotifications().Num(), 0);
}
}
