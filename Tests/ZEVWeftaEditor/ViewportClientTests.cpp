// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "AnalyticsRecorder.h"
#include "AssetViewerSettings.h"
#include "Engine/World.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "Components/DynamicMeshComponent.h"
#include "CoreMinimal.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "EngineAnalytics.h"
#include "Framework/Application/HeadlessUI.h"
#include "GroomAsset.h"
#include "GroomComponent.h"
#include "Slate/SceneViewport.h"
#include "Styling/SlateStyle.h"
#include "UnrealClient.h"
#include "ViewportTestSession.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

using namespace ZEVWeftaEditorTests;

namespace
{
// Object-type keys for garments, avatars and outfits, used in the fake editor's ObjectStats,
// AddComponent, GetComponentsOfType and RemoveCalls.
constexpr int32 GarmentType = 2;
constexpr int32 AvatarType = 4;
constexpr int32 OutfitType = 8;

// Each test gets a fresh FViewportTestSession, which TearDown destroys before the next test.
class FViewportClientTest : public testing::Test
{
protected:
	void SetUp() override { Session = MakeUnique<FViewportTestSession>(); }
	void TearDown() override { Session.Reset(); }

	/** A groom of strands standing out of the square's centre towards the camera. */
	static UGroomAsset* MakeGroomToward(const FVector& Root, const FVector& Tip, int32 StrandCount)
	{
		// Each strand is a two-point curve from Root to Tip, shifted 0.5 along Y per strand.
		// CurvesOffset is the index of the strand's first point, e.g. strand 3 starts at point 6.
		FHairDescriptionGroups Groups;
		FHairDescriptionGroup& Group = Groups.HairGroups.AddDefaulted_GetRef();
		for (int32 Strand = 0; Strand < StrandCount; ++Strand)
		{
			const FVector3f Offset(0.0f, 0.5f * Strand, 0.0f);
			Group.Strands.StrandsPoints.PointsPosition.Add(FVector3f(Root) + Offset);
			Group.Strands.StrandsPoints.PointsPosition.Add(FVector3f(Tip) + Offset);
			Group.Strands.StrandsPoints.PointsRadius.Append({0.1f, 0.1f});
			Group.Strands.StrandsCurves.CurvesCount.Add(2);
			Group.Strands.StrandsCurves.CurvesOffset.Add(2 * Strand);
		}
		UGroomAsset* Groom = NewObject<UGroomAsset>(GetTransientPackage(), TEXT("Fur_0"), RF_Transient);
		// One interpolation setting, matching the single hair group.
		Groom->InitHairGroups(MoveTemp(Groups), TArray<FHairGroupsInterpolation>{FHairGroupsInterpolation()});
		return Groom;
	}

	/** An entry of the Show menu, opening the menu when it is closed. */
	TSharedRef<SWidget> FindShowMenuEntry(const TCHAR* Tag) const
	{
		// Searches inside the Show menu button and clicks it only when the entry is not yet found,
		// so a menu that is already open is not clicked again.
		const TSharedRef<SWidget> ShowMenuButton =
			FHeadlessUI::FindOneByTag(Session->Viewport.ToSharedRef(), TEXT("EditorViewportToolBar.ShowMenu"));
		if (FHeadlessUI::FindByTag(ShowMenuButton, Tag).IsEmpty())
		{
			FHeadlessUI::Click(ShowMenuButton);
		}
		return FHeadlessUI::FindOneByTag(ShowMenuButton, Tag);
	}

	const TArray<FRecordedAnalyticsEvent>& GetUsageEvents() const
	{
		return FEngineAnalytics::GetRecordingProvider().GetRecordedEvents();
	}

	TUniquePtr<FViewportTestSession> Session;
};

// Joins component names with ", " and writes "null" for null pointers, so failed comparisons print
// readable lists.
FString Describe(const TArray<USceneComponent*>& Components)
{
	TArray<FString> Names;
	for (const USceneComponent* Component : Components)
	{
		Names.Add(Component ? Component->GetName() : TEXT("null"));
	}
	return FString::Join(Names, TEXT(", "));
}

std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}
}

// The default camera sits at (512, 0, 512) with pitch -15 and yaw 180. It looks along (-cos 15°,
// 0, -sin 15°), about (-0.966, 0, -0.259). The widget mode is WM_Max, and translate and cycling
// are refused.
TEST_F(FViewportClientTest, ANewViewportStartsWithTheCameraAndFlagsOfALitOrbitingPreview)
{
	const FZEVWeftaEditorViewportClient& Client = Session->GetClient();
	EXPECT_EQ(Client.GetViewLocation(), FVector(512.0, 0.0, 512.0));
	EXPECT_EQ(Client.GetViewRotation(), FRotator(-15.0, 180.0, 0.0));
	EXPECT_TRUE(Client.GetViewRotation().Vector().Equals(
		FVector(-FMath::Cos(FMath::DegreesToRadians(15.0)), 0.0, -FMath::Sin(FMath::DegreesToRadians(15.0))), 1e-9));
	EXPECT_TRUE(Client.IsRealtime());
	EXPECT_FALSE(Client.bSetListenerPosition);
	EXPECT_TRUE(Client.bUsingOrbitCamera);
	EXPECT_FLOAT_EQ(Client.GetNearClipPlane(), 1.0f);
	EXPECT_EQ(Client.GetViewMode(), VMI_Lit);
	EXPECT_FALSE(Client.IsSetShowGridChecked());
	EXPECT_FALSE(Client.IsDrawNormalsChecked() || Client.IsDrawTangentsChecked() || Client.IsDrawBinormalsChecked());
	EXPECT_TRUE(Client.IsVisible());
	EXPECT_EQ(Client.GetWidgetMode(), UE::Widget::WM_Max);
	EXPECT_FALSE(Client.CanSetWidgetMode(UE::Widget::WM_Translate));
	EXPECT_FALSE(Client.CanCycleWidgetMode());
}

// Ten lines: the garment header, count, triangles and vertices, two blank lines, then the same
// four for avatars. Stats are listed as count, triangles, vertices, and values over 999 get comma
// groups, e.g. 1234567 becomes "1,234,567".
TEST_F(FViewportClientTest, OverlayShowsTenLinesWithGroupedCounts)
{
	struct FCase
	{
		const char* Name;
		FZEVWeftaObjectStats Garment;
		FZEVWeftaObjectStats Avatar;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{"nothing received", {}, {},
			{TEXT("[Garment]"), TEXT("Number of Complete Garment:  0"), TEXT("Triangles:  0"), TEXT("Vertices:  0"),
				TEXT(""), TEXT(""), TEXT("[Avatar]"), TEXT("Number of Avatar:  0"), TEXT("Triangles:  0"),
				TEXT("Vertices:  0")}},
		{"large counts", {2, 1234567, 999}, {1, 1000, 12345678},
			{TEXT("[Garment]"), TEXT("Number of Complete Garment:  2"), TEXT("Triangles:  1,234,567"),
				TEXT("Vertices:  999"), TEXT(""), TEXT(""), TEXT("[Avatar]"), TEXT("Number of Avatar:  1"),
				TEXT("Triangles:  1,000"), TEXT("Vertices:  12,345,678")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// ObjectStats is replaced whole, so nothing from the previous case remains.
		Session->Editor->ObjectStats = {{GarmentType, Case.Garment}, {AvatarType, Case.Avatar}};
		Session->Draw();
		EXPECT_EQ(Session->GetOverlayLines(), Case.Expected);
	}
	const TSharedRef<SWidget> FirstLine =
		FHeadlessUI::FindOneByText(Session->Viewport.ToSharedRef(), TEXT("[Garment]"));
	// Compared by address, so the first line must use the application style's ShadowedText object
	// itself.
	EXPECT_EQ(&StaticCastSharedRef<STextBlock>(FirstLine)->GetTextStyle(),
		&Session->ApplicationStyle->GetWidgetStyle<FTextBlockStyle>(TEXT("TextBlock.ShadowedText")));
}

TEST_F(FViewportClientTest, WithTheWindowGoneDrawingClicksAndKeysLeaveEverythingAsItWas)
{
	Session->Draw();
	ASSERT_EQ(Session->GetOverlayLines().Num(), 10);
	Session->Editor->ObjectStats.Add(GarmentType, FZEVWeftaObjectStats{5, 6, 7});
	// The weak pointer confirms that ReleaseEditor dropped the last reference to the editor.
	const TWeakPtr<FFakeWeftaEditor> WeakEditor = Session->Editor;
	Session->ReleaseEditor();
	ASSERT_FALSE(WeakEditor.IsValid());

	Session->Draw();
	Session->Click(10, 10);
	Session->PressAndRelease(EKeys::F);
	Session->PressAndRelease(EKeys::Platform_Delete);
	EXPECT_EQ(Session->GetOverlayLines()[1], TEXT("Number of Complete Garment:  0"));
	// The engine's own key handling still runs: F9 still asks for a screenshot.
	EXPECT_TRUE(Session->GetClient().InputKey(
		FInputKeyEventArgs(&Session->GetSceneViewport(), FInputDeviceId(), EKeys::F9, IE_Pressed)));
	EXPECT_TRUE(FScreenshotRequest::IsScreenshotRequested());
	FScreenshotRequest::Reset();
}

TEST_F(FViewportClientTest, ClicksSelectThroughTheHitProxiesUnderTheMouse)
{
	UMaterialInterface* Red = FViewportTestSession::MakeColorMaterial(FLinearColor::Red);
	UMaterialInterface* Blue = FViewportTestSession::MakeColorMaterial(FLinearColor::Blue);
	const FVector Forward = Session->GetClient().GetViewRotation().Vector();
	// Squares sit 400 ahead of the camera, 100 left and right along the view's Y axis. At 120
	// wide, their centres 200 apart leave an 80-wide gap between them.
	const FVector Centre = Session->GetClient().GetViewLocation() + Forward * 400.0;
	const FVector Right = FRotationMatrix(Session->GetClient().GetViewRotation()).GetScaledAxis(EAxis::Y);
	const FVector LeftCentre = Centre - Right * 100.0;
	// The fur stands in front of the left square, nearer the camera.
	UGroomAsset* Groom =
		MakeGroomToward(LeftCentre - Forward * 5.0, LeftCentre - Forward * 5.0 + FVector(0, 0, 40), 20);
	// The groom is attached to the left square, and the fur is taken as the square's first child
	// component.
	UDynamicMeshComponent* Left = Session->AddFacingSquare(LeftCentre, 120.0, Red, {Groom});
	UDynamicMeshComponent* RightSquare = Session->AddFacingSquare(Centre + Right * 100.0, 120.0, Blue);
	UGroomComponent* Fur = Cast<UGroomComponent>(Left->GetChildComponent(0));
	ASSERT_NE(Fur, nullptr);
	Session->Draw();
	FIntPoint LeftPixel;
	FIntPoint RightPixel;
	FIntPoint FurPixel;
	ASSERT_TRUE(Session->FindPixelOf(Left, LeftPixel));
	ASSERT_TRUE(Session->FindPixelOf(RightSquare, RightPixel));
	ASSERT_TRUE(Session->FindPixelOf(Fur, FurPixel));
	// Pixel (2, 2) must have no hit proxy, so it serves as empty space.
	const FIntPoint Empty(2, 2);
	ASSERT_EQ(Session->GetSceneViewport().GetHitProxy(Empty.X, Empty.Y), nullptr);

	struct FCase
	{
		const char* Name;
		TArray<USceneComponent*> Before;
		FIntPoint Pixel;
		bool bControl;
		TArray<USceneComponent*> After;
		FKey Button = EKeys::LeftMouseButton;
	};
	const FCase Cases[] = {
		{"click replaces the selection", {RightSquare}, LeftPixel, false, {Left}},
		{"control-click adds at the end", {RightSquare}, LeftPixel, true, {RightSquare, Left}},
		{"control-click on a selected one takes every occurrence out", {Left, RightSquare, Left}, LeftPixel, true,
			{RightSquare}},
		{"click on empty space clears", {Left, RightSquare}, Empty, false, {}},
		{"control-click on empty space clears too", {Left}, Empty, true, {}},
		{"a groom selects itself, not its garment", {}, FurPixel, false, {Fur}},
		{"the right button selects as well", {}, RightPixel, false, {RightSquare}, EKeys::RightMouseButton},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The selection is set directly and earlier calls are cleared, so each click is judged
		// alone and must make exactly one selection call with bSyncViewportAndTree set.
		Session->Editor->SelectedComponents = Case.Before;
		Session->Editor->SelectionCalls.Reset();
		Session->Click(Case.Pixel.X, Case.Pixel.Y, Case.bControl, Case.Button);
		ASSERT_EQ(Session->Editor->SelectionCalls.Num(), 1);
		EXPECT_TRUE(Session->Editor->SelectionCalls[0].bSyncViewportAndTree);
		EXPECT_EQ(ToUtf8(Describe(Session->Editor->SelectionCalls[0].Components)), ToUtf8(Describe(Case.After)));
	}
}

// Press, a move of 4 along MouseX, then release: with the mouse moved in between, no selection
// call is made.
TEST_F(FViewportClientTest, ADragIsNoClick)
{
	UDynamicMeshComponent* Square = Session->AddFacingSquare(
		Session->GetClient().GetViewLocation() + Session->GetClient().GetViewRotation().Vector() * 300.0, 200.0,
		FViewportTestSession::MakeColorMaterial(FLinearColor::Green));
	Session->Draw();
	FIntPoint Pixel;
	ASSERT_TRUE(Session->FindPixelOf(Square, Pixel));
	FSceneViewport& Viewport = Session->GetSceneViewport();
	Viewport.SetMousePosition(Pixel.X, Pixel.Y);
	Viewport.InputKey(EKeys::LeftMouseButton, IE_Pressed);
	Viewport.InputAxis(EKeys::MouseX, 4.0f, 0.1f);
	Viewport.InputKey(EKeys::LeftMouseButton, IE_Released);
	EXPECT_TRUE(Session->Editor->SelectionCalls.IsEmpty());
	// The drag orbits the camera about its look-at point.
	EXPECT_NE(Session->GetClient().GetViewRotation().Yaw, 180.0);
}

TEST_F(FViewportClientTest, FocusesOnEveryEventOfFAndRemovesOnceOnDelete)
{
	FFakeWeftaEditor& Editor = *Session->Editor;
	UMaterialInterface* Grey = FViewportTestSession::MakeColorMaterial(FLinearColor::Gray);
	const FVector Ahead =
		Session->GetClient().GetViewLocation() + Session->GetClient().GetViewRotation().Vector() * 300.0;
	USceneComponent* Garment = Session->AddFacingSquare(Ahead, 10.0, Grey);
	USceneComponent* OtherGarment = Session->AddFacingSquare(Ahead + FVector(0, 0, 30), 10.0, Grey);
	USceneComponent* Avatar = Session->AddFacingSquare(Ahead + FVector(0, 30, 0), 10.0, Grey);
	USceneComponent* Outfit = Session->AddFacingSquare(Ahead + FVector(0, -30, 0), 10.0, Grey);
	Editor.AddComponent(GarmentType, Garment);
	Editor.AddComponent(GarmentType, OtherGarment);
	Editor.AddComponent(AvatarType, Avatar);
	Editor.AddComponent(OutfitType, Outfit);
	Editor.SelectedComponents = {Outfit, Avatar, Garment};

	// Pressing and releasing F gives two events, and each one focuses, so FocusViewportsCount is
	// 2.
	Session->PressAndRelease(EKeys::F);
	EXPECT_EQ(Editor.FocusViewportsCount, 2);

	Session->PressAndRelease(EKeys::Platform_Delete);
	// Delete makes one remove call per selected garment or avatar, garment first and then avatar,
	// although the avatar was selected before it. The selected outfit stays, as does the
	// unselected OtherGarment.
	ASSERT_EQ(Editor.RemoveCalls.Num(), 2);
	EXPECT_EQ(Editor.RemoveCalls[0].ObjectType, GarmentType);
	EXPECT_EQ(Editor.RemoveCalls[0].Component, Garment);
	EXPECT_EQ(Editor.RemoveCalls[1].ObjectType, AvatarType);
	EXPECT_EQ(Editor.RemoveCalls[1].Component, Avatar);
	EXPECT_EQ(Editor.GetComponentsOfType(GarmentType), TArray<USceneComponent*>({OtherGarment}));
	EXPECT_EQ(Editor.GetComponentsOfType(OutfitType), TArray<USceneComponent*>({Outfit}));
	EXPECT_TRUE(Outfit->IsRegistered());
	EXPECT_FALSE(Garment->IsRegistered());
}

TEST_F(FViewportClientTest, ShowMenuListsGridThenTheThreeToggles)
{
	const TSharedRef<SWidget> Grid = FindShowMenuEntry(TEXT("SetShowGrid"));
	const TSharedPtr<SWidget> Menu = Grid->GetParentWidget();
	ASSERT_TRUE(Menu.IsValid());
	TArray<FString> Entries;
	// Walks the menu's direct children in order, recording each child's widget type and tag.
	for (int32 Index = 0; Index < Menu->GetChildren()->Num(); ++Index)
	{
		const TSharedRef<SWidget> Entry = Menu->GetChildren()->GetChildAt(Index);
		Entries.Add(Entry->GetTypeAsString() + TEXT(" ") + Entry->GetTag().ToString());
	}
	EXPECT_EQ(Entries,
		TArray<FString>({TEXT("SCheckBox SetShowGrid"), TEXT("SSpacer None"), TEXT("SCheckBox SetShowNormals"),
			TEXT("SCheckBox SetShowTangents"), TEXT("SCheckBox SetShowBinormals")}));
	EXPECT_EQ(FHeadlessUI::FindByText(Menu.ToSharedRef(), TEXT("Normals")).Num(), 1);
	// Starts Undetermined, so a failed read cannot pass as Unchecked.
	ECheckBoxState GridState = ECheckBoxState::Undetermined;
	ASSERT_TRUE(Grid->GetReadableCheckState(GridState));
	EXPECT_EQ(GridState, ECheckBoxState::Unchecked);
}

TEST_F(FViewportClientTest, EachToggleFollowsTheClientAndRecordsItsUsageEvent)
{
	struct FCase
	{
		const TCHAR* Tag;
		const TCHAR* Attribute;
		bool (FZEVWeftaEditorViewportClient::*IsChecked)() const;
	};
	const FCase Cases[] = {
		{TEXT("SetShowNormals"), TEXT("bDrawNormals"), &FZEVWeftaEditorViewportClient::IsDrawNormalsChecked},
		{TEXT("SetShowTangents"), TEXT("bDrawTangents"), &FZEVWeftaEditorViewportClient::IsDrawTangentsChecked},
		{TEXT("SetShowBinormals"), TEXT("bDrawBinormals"), &FZEVWeftaEditorViewportClient::IsDrawBinormalsChecked},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(Case.Tag));
		// Events are cleared per toggle. The two clicks check, then uncheck, each recording one
		// event: "True", then "False".
		FEngineAnalytics::GetRecordingProvider().ResetRecordedEvents();
		for (const bool bExpected : {true, false})
		{
			const TSharedRef<SWidget> Entry = FindShowMenuEntry(Case.Tag);
			FHeadlessUI::Click(Entry);
			EXPECT_EQ((Session->GetClient().*Case.IsChecked)(), bExpected);
			ECheckBoxState State = ECheckBoxState::Undetermined;
			Entry->GetReadableCheckState(State);
			EXPECT_EQ(State, bExpected ? ECheckBoxState::Checked : ECheckBoxState::Unchecked);
		}
		const TArray<FRecordedAnalyticsEvent>& Events = GetUsageEvents();
		ASSERT_EQ(Events.Num(), 2);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			EXPECT_EQ(Events[Index].EventName, TEXT("Editor.Usage.ZEV.Toolbar"));
			EXPECT_EQ(Events[Index].Attributes,
				TArray<FAnalyticsEventAttribute>(
					{FAnalyticsEventAttribute(Case.Attribute, Index == 0 ? TEXT("True") : TEXT("False"))}));
		}
	}
}

TEST_F(FViewportClientTest, TogglingNormalsRedrawsTheSamePicture)
{
	Session->AddFacingSquare(
		Session->GetClient().GetViewLocation() + Session->GetClient().GetViewRotation().Vector() * 300.0, 100.0,
		FViewportTestSession::MakeColorMaterial(FLinearColor::Yellow));
	Session->Draw();
	const TArray<FColor> Before = Session->GetSceneViewport().GetRenderTarget().Colors;
	// The redraw must invalidate the viewport, yet the colours must come out identical to the
	// snapshot.
	const int32 Invalidations = Session->GetSceneViewport().GetInvalidateCount();

	Session->GetClient().ToggleDrawNormals();
	EXPECT_GT(Session->GetSceneViewport().GetInvalidateCount(), Invalidations);
	Session->Draw();
	EXPECT_TRUE(Session->GetSceneViewport().GetRenderTarget().Colors == Before);
}

TEST_F(FViewportClientTest, GridEntryShowsTheGridWithoutAUsageEvent)
{
	Session->Draw();
	const TArray<FColor> WithoutGrid = Session->GetSceneViewport().GetRenderTarget().Colors;
	FHeadlessUI::Click(FindShowMenuEntry(TEXT("SetShowGrid")));

	EXPECT_TRUE(Session->GetClient().IsSetShowGridChecked());
	EXPECT_TRUE(GetUsageEvents().IsEmpty());
	Session->Draw();
	const TArray<FColor>& WithGrid = Session->GetSceneViewport().GetRenderTarget().Colors;
	int32 MinorLinePixels = 0;
	for (const FColor& Color : WithGrid)
	{
		// Counts pixels of exactly (128, 128, 128, 255). Clicking the grid entry must produce more
		// than 100 of them and change the picture.
		MinorLinePixels += Color == FColor(128, 128, 128, 255) ? 1 : 0;
	}
	EXPECT_GT(MinorLinePixels, 100);
	EXPECT_FALSE(WithGrid == WithoutGrid);
}

TEST_F(FViewportClientTest, SettersRecordTheirUsageEventsToo)
{
	FZEVWeftaEditorViewportClient& Client = Session->GetClient();
	// Calling the setters directly records events as menu clicks do. The grid's attribute is
	// "EngineShowFlags.Grid".
	Client.SetDrawTangents(true);
	Client.SetShowGrid(false);
	EXPECT_TRUE(Client.IsDrawTangentsChecked());
	EXPECT_FALSE(Client.EngineShowFlags.Grid);
	ASSERT_EQ(GetUsageEvents().Num(), 2);
	EXPECT_EQ(GetUsageEvents()[0].Attributes[0], FAnalyticsEventAttribute(TEXT("bDrawTangents"), TEXT("True")));
	EXPECT_EQ(GetUsageEvents()[1].Attributes[0], FAnalyticsEventAttribute(TEXT("EngineShowFlags.Grid"), TEXT("False")));
}

TEST_F(FViewportClientTest, PostProcessingFollowsTheCurrentProfileOnlyForItsOwnSetting)
{
	UAssetViewerSettings* Settings = UAssetViewerSettings::Get();
	FZEVWeftaEditorViewportClient& Client = Session->GetClient();
	ASSERT_TRUE(Client.EngineShowFlags.PostProcessing);
	Settings->Profiles[0].bPostProcessingEnabled = false;

	// A change named "ProfileName" leaves the flag alone, while "bPostProcessingEnabled" applies
	// it.
	Settings->NotifySettingsChanged(TEXT("ProfileName"));
	EXPECT_TRUE(Client.EngineShowFlags.PostProcessing);
	Settings->NotifySettingsChanged(TEXT("bPostProcessingEnabled"));
	EXPECT_FALSE(Client.EngineShowFlags.PostProcessing);

	Settings->Profiles[0].bPostProcessingEnabled = true;
	// With profile 0 turned back on and the scene on profile 3, a NAME_None change leaves
	// post-processing off. Switching back to profile 0 turns it on, so the flag follows the
	// scene's current profile.
	Session->PreviewScene->SetProfileIndex(3);
	Settings->NotifySettingsChanged(NAME_None);
	EXPECT_FALSE(Client.EngineShowFlags.PostProcessing);
	Session->PreviewScene->SetProfileIndex(0);
	Settings->NotifySettingsChanged(NAME_None);
	EXPECT_TRUE(Client.EngineShowFlags.PostProcessing);
}

TEST_F(FViewportClientTest, TickGlidesTheCameraAndTicksThePreviewWorld)
{
	FZEVWeftaEditorViewportClient& Client = Session->GetClient();
	const FBox Box(FVector(-60.0), FVector(60.0));
	// With bInstant false, only the desired location moves. One tick of 0.125 is not there yet,
	// and the second reaches it and puts the preview world's time at 0.25.
	Client.FocusViewportOnBox(Box, false);
	const FVector Target = Client.GetViewTransform().GetDesiredLocation();
	EXPECT_EQ(Client.GetViewLocation(), FVector(512.0, 0.0, 512.0));
	EXPECT_EQ(Client.GetLookAtLocation(), FVector::ZeroVector);

	Client.Tick(0.125f);
	EXPECT_FALSE(Client.GetViewLocation().Equals(Target, 1e-3));
	Client.Tick(0.125f);
	EXPECT_TRUE(Client.GetViewLocation().Equals(Target, 1e-6));
	EXPECT_DOUBLE_EQ(Session->PreviewScene->GetWorld()->GetTimeSeconds(), 0.25);
	// The box's bounding sphere fills the view from the same direction as before.
	EXPECT_TRUE((Box.GetCenter() - Target).GetSafeNormal().Equals(Client.GetViewRotation().Vector(), 1e-9));
}

TEST_F(FViewportClientTest, AViewportMadeBeforeTheWindowsCommandsRegistersThemForItsShowMenu)
{
	// Dropping both holders of the viewport and unregistering the commands comes before building a
	// new viewport. Constructing it must register the commands again for the Show menu to work.
	Session->Viewport.Reset();
	Session->Editor->PreviewViewport.Reset();
	FZEVWeftaEditorCommands::Unregister();
	Session->Viewport =
		SNew(SZEVWeftaEditorViewport, TWeakPtr<IZEVWeftaEditor>(StaticCastSharedPtr<IZEVWeftaEditor>(Session->Editor)),
			Session->PreviewScene.ToSharedPtr());

	EXPECT_TRUE(FZEVWeftaEditorCommands::IsRegistered());
	FHeadlessUI::Click(FindShowMenuEntry(TEXT("SetShowNormals")));
	EXPECT_TRUE(Session->GetClient().IsDrawNormalsChecked());
}
