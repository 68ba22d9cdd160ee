// Copyright ZEV. All Rights Reserved.

// The skeletal-mesh export dialog on its own: its options shown read-only and kept from garbage
// collection only while it is open, the checks before an export with their messages, and the
// animation's preview mesh given back after an export that could not be sent.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "UObject/GarbageCollection.h"
#include "Components/SkeletalMeshComponent.h"
#include "Export/SkeletalMeshWeftaExportDialog.h"
#include "Export/ZEVWeftaExportOptions.h"
#include "Framework/Application/HeadlessUI.h"
#include "IAnimationEditor.h"
#include "UObject/Package.h"
#include "Widgets/SWindow.h"

using namespace ZEVWeftaExportTests;

namespace
{
class FSkeletalMeshExportDialogTest : public FAnimationExportTest
{
protected:
	// Builds the dialog with the title the recorded dialogs are matched against, so this title and
	// those expectations change together. Passing nullptr for the skeleton or animation, or no
	// components, sets up the stop cases.
	TSharedRef<SkeletalMeshWeftaExportDialog> MakeDialog(USkeleton* BaseSkeleton, UAnimationAsset* Animation,
		const TArray<USkeletalMeshComponent*>& Components = TArray<USkeletalMeshComponent*>())
	{
		return SNew(SkeletalMeshWeftaExportDialog)
			.Title(FText::FromString(TEXT("ZEVWefta Exporter")))
			.BaseSkeleton(BaseSkeleton)
			.AnimationAsset(Animation)
			.TargetComponents(Components);
	}

	USkeletalMeshComponent* MakeComponent(USkeletalMesh* Mesh)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Package);
		Component->SetSkeletalMesh(Mesh);
		return Component;
	}
};

// Reads five option rows by tag while the dialog is modal, then presses Cancel, yet ShowModal is
// still expected to return Ok. Only three rows have their value pinned; the other two are checked
// just for the read-only mark.
TEST_F(FSkeletalMeshExportDialogTest, ShowsEveryOptionReadOnly)
{
	std::vector<std::string> Rows;
	OnModalWindow = [&Rows](const TSharedRef<SWindow>& Window) {
		for (const TCHAR* Name : {TEXT("refSkeleton"), TEXT("baseSkeleton"), TEXT("targetComponents"),
				 TEXT("previewSkelMeshComponent"), TEXT("animationAsset")})
		{
			// Property names print as their name was first spelt in the process; the case is not ours.
			Rows.push_back(Readable(FHeadlessUI::FindOneByTag(Window, Name)->GetReadableText().ToLower()));
		}
		Press(Window, TEXT("Cancel"));
	};
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog = MakeDialog(Skeleton, MakeSequence(TEXT("Walk"), 2));

	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Ok);
	ASSERT_EQ(Rows.size(), 5u);
	// No ref skeleton is passed to the dialog, so that row shows none; the others carry the
	// lowercased names of the fixture's skeleton and of the Walk sequence.
	EXPECT_EQ(Rows[0], "refskeleton: none (read-only)");
	EXPECT_EQ(Rows[1], "baseskeleton: skeleton (read-only)");
	EXPECT_EQ(Rows[4], "animationasset: walk (read-only)");
	for (const std::string& Row : Rows)
	{
		EXPECT_NE(Row.find("(read-only)"), std::string::npos) << Row;
	}
	EXPECT_EQ(Readable(Dialog->GetTitle().ToString()), "ZEVWefta Exporter");
	EXPECT_EQ(Dialog->GetSizingRule(), ESizingRule::Autosized);
}

// How the window is closed: by a button, or by its title bar (the responder presses nothing).
struct FCloseCase
{
	const char* Name;
	const TCHAR* Button;
};

class FExportOptionLifetimeTest : public FSkeletalMeshExportDialogTest, public testing::WithParamInterface<FCloseCase>
{
};

// The option is sampled inside the responder while the window is open, and again after ShowModal
// returns; each of the three close paths must leave it rooted then and unrooted after.
TEST_P(FExportOptionLifetimeTest, TheOptionsAreRootedOnlyWhileTheWindowIsOpen)
{
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog = MakeDialog(Skeleton, MakeSequence(TEXT("Walk"), 2));
	UZEVSkeletalMeshWeftaExportOption* Option = Dialog->GetExportOption();
	bool bRootedWhileOpen = false;
	OnModalWindow = [&bRootedWhileOpen, Option](const TSharedRef<SWindow>& Window) {
		bRootedWhileOpen = Option->IsRooted();
		// GetParam is static in gtest's WithParamInterface, so the lambda reaches the case without
		// capturing this.
		if (GetParam().Button)
		{
			Press(Window, GetParam().Button);
		}
	};

	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Ok);

	EXPECT_TRUE(bRootedWhileOpen);
	EXPECT_FALSE(Option->IsRooted());
}

INSTANTIATE_TEST_SUITE_P(Closes, FExportOptionLifetimeTest,
	testing::Values(
		FCloseCase{"Export", TEXT("Export")}, FCloseCase{"Cancel", TEXT("Cancel")}, FCloseCase{"TitleBar", nullptr}),
	[](const testing::TestParamInfo<FCloseCase>& Info) {
	return std::string(Info.param.Name);
});

// The dialog is dropped at the end of the inner block without ever being shown; a full collection
// must then reclaim its option object.
TEST_F(FSkeletalMeshExportDialogTest, ADialogThatNeverOpenedLetsItsOptionsGo)
{
	TWeakObjectPtr<UZEVSkeletalMeshWeftaExportOption> Option;
	{
		const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog = MakeDialog(Skeleton, MakeSequence(TEXT("Walk"), 2));
		Option = Dialog->GetExportOption();
	}
	// RF_NoFlags keeps nothing by flag, so only references could keep the option alive through
	// this collection.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Option.IsValid());
}

// A dialog whose export stops with a message before anything can be sent.
struct FStopCase
{
	const char* Name;
	// bAnimation and bSkeleton choose between the fixture's asset and nullptr; NumComponents is
	// how many target components are built; Message is the text the stop must show.
	bool bAnimation;
	bool bSkeleton;
	int32 NumComponents;
	const char* Message;
};

class FExportStopTest : public FSkeletalMeshExportDialogTest, public testing::WithParamInterface<FStopCase>
{
};

// Each case expects two recorded dialogs, the export window and then a message with an empty
// title, an Ok from ShowModal, Walk's preview mesh back on the fixture's PreviewMesh and the
// dialog's destruction requested.
TEST_P(FExportStopTest, ShowsItsMessageAndGivesThePreviewMeshBack)
{
	const FStopCase& Case = GetParam();
	UAnimSequence* Walk = MakeSequence(TEXT("Walk"), 2);
	TArray<USkeletalMeshComponent*> Components;
	for (int32 Index = 0; Index < Case.NumComponents; ++Index)
	{
		// Part0, Part1 and so on keep the mesh names distinct in the package; the last argument is
		// 10 times the index, so 0 and then 10.
		Components.Add(MakeComponent(MakeMesh(*FString::Printf(TEXT("Part%d"), Index), 1, 10.0f * Index)));
	}
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog =
		MakeDialog(Case.bSkeleton ? Skeleton : nullptr, Case.bAnimation ? Walk : nullptr, Components);

	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Ok);

	const std::vector<std::string> Asked = TakeDialogs();
	ASSERT_EQ(Asked.size(), 2u);
	EXPECT_EQ(Asked[0], "ModalWindow|ZEVWefta Exporter|");
	EXPECT_EQ(Asked[1], std::string("MessageDialog||") + Case.Message);
	EXPECT_EQ(Walk->GetPreviewMesh(), PreviewMesh);
	EXPECT_TRUE(Dialog->IsDestroyRequested());
}

// The stops in order of what is missing; the last case has animation, skeleton and two components,
// so its message comes from the check for an open Wefta editor window.
INSTANTIATE_TEST_SUITE_P(Stops, FExportStopTest,
	testing::Values(FStopCase{"NoAnimation", false, true, 1, "Unable to export. Source Animation is Null."},
		FStopCase{"NoSkeleton", true, false, 1, "Unable to export. Source BaseSkeleton is Null."},
		FStopCase{"NoAdditionalMeshes", true, true, 0,
			"Unable to export. Please check [Preview Scene Setting]->[Additional Meshes]->[Skeletal Meshes] elements"},
		FStopCase{"NoWeftaEditorWindow", true, true, 2, "Unable to export. Please open WeftaEditor."}),
	[](const testing::TestParamInfo<FStopCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
