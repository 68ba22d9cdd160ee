// Copyright ZEV. All Rights Reserved.

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "EditorTestEngine.h"
#include "EditorViewportClient.h"
#include "EditorViewportTabContent.h"
#include "Framework/Application/HeadlessUI.h"
#include "IDetailsView.h"
#include "SEditorViewport.h"
#include "Selection.h"
#include "Widgets/Docking/SDockTab.h"
#include "WeftaWindowTestFixture.h"
#include "ZEVWeftaClientComponent.h"

#include <ostream>
#include <string>

using namespace ZEVWeftaEditorTests;
using namespace ZevWeftaCore;

namespace
{
// GetComponentsOfType and GetObjectStats take int32, so the two object types are cast once here.
const int32 Garment = int32(WeftaObjectType::Garment);
const int32 Avatar = int32(WeftaObjectType::Avatar);

class WeftaEditorPreviewTest : public WeftaLinkedWindowTest
{
protected:
	// Sends the mesh and waits until the window has shown it: Expected components of its type.
	void ShowMesh(WeftaObjectType ObjectType, const SurfaceMesh& Mesh, int32 Expected)
	{
		// A scene status after the mesh tells when the mesh has been handled: both come in order.
		const int32 Marker = ++StatusMarker;
		// Each status carries the next marker in FrameCount. For example, the first call waits for
		// 1 and the second for 2, so an earlier status can never satisfy a later wait.
		SceneStatus Status;
		Status.FrameCount = Marker;
		SendSurfaceMesh(ObjectType, Mesh);
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::SceneStatusUpdate, Status));
		// Statuses arrive in the order they were sent. Once the window's last status carries this
		// marker, the mesh sent before it has been handled.
		ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return Window->GetLastSceneStatus().FrameCount == Marker;
		}));
		// Expected is 0 for an empty mesh or a refused one.
		ASSERT_EQ(Window->GetComponentsOfType(int32(ObjectType)).Num(), Expected);
	}

	void ReceiveStatus(const SceneStatus& Status)
	{
		// The caller's status is copied, and any FrameCount it holds is replaced by the next
		// marker.
		SceneStatus Marked = Status;
		Marked.FrameCount = ++StatusMarker;
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::SceneStatusUpdate, Marked));
		ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return Window->GetLastSceneStatus().FrameCount == Marked.FrameCount;
		}));
	}

	// The function returns null when there are zero components or more than one. Callers that
	// dereference it rely on exactly one.
	USceneComponent* OnlyComponent(int32 ObjectType) const
	{
		const TArray<USceneComponent*> Components = Window->GetComponentsOfType(ObjectType);
		return Components.Num() == 1 ? Components[0] : nullptr;
	}

	// The details view is dumped as text so that component names can be searched for in it.
	std::string DetailsText() const { return Readable(FHeadlessUI::Dump(Window->GetDetailsView().ToSharedRef())); }

	// One counter is shared by ShowMesh and ReceiveStatus, so markers never repeat within a test.
	int32 StatusMarker = 0;
};
}

TEST_F(WeftaEditorPreviewTest, AMeshWithJointsBecomesASkeletalComponentAndOneWithoutADynamicOne)
{
	ShowMesh(WeftaObjectType::Avatar, SampleScene().Avatar, 1);
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);

	EXPECT_EQ(OnlyComponent(Avatar)->GetClass(), USkeletalMeshComponent::StaticClass());
	EXPECT_EQ(OnlyComponent(Garment)->GetClass(), UDynamicMeshComponent::StaticClass());
	for (const int32 ObjectType : {Avatar, Garment})
	{
		const FZEVWeftaObjectStats Stats = Window->GetObjectStats(ObjectType);
		EXPECT_EQ(Stats.ComponentCount, 1) << ObjectType;
		EXPECT_GT(Stats.TriangleCount, 0) << ObjectType;
		EXPECT_GT(Stats.VertexCount, 0) << ObjectType;
		EXPECT_TRUE(OnlyComponent(ObjectType)->IsRegistered()) << "shown in the preview scene";
	}
	// No Prop mesh was sent, so its stats report no components.
	EXPECT_EQ(Window->GetObjectStats(int32(WeftaObjectType::Prop)).ComponentCount, 0);
}

TEST_F(WeftaEditorPreviewTest, ASecondMeshReplacesTheFirstAndAnEmptyOneClearsTheType)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	USceneComponent* First = OnlyComponent(Garment);
	// Sending the same mesh again still yields a new component, and the old one is unregistered.
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	EXPECT_NE(OnlyComponent(Garment), First);
	EXPECT_FALSE(First->IsRegistered()) << "the earlier garment left the scene";

	// A default SurfaceMesh is empty. It leaves 0 components and zero triangle and vertex counts.
	ShowMesh(WeftaObjectType::Garment, SurfaceMesh(), 0);
	const FZEVWeftaObjectStats Cleared = Window->GetObjectStats(Garment);
	EXPECT_EQ(Cleared.ComponentCount, 0);
	EXPECT_EQ(Cleared.TriangleCount, 0);
	EXPECT_EQ(Cleared.VertexCount, 0);
}

// A component taken out of the scene (the tree's or the viewport's Delete) must leave the
// selection, the editor's selection and the details view with it.
TEST_F(WeftaEditorPreviewTest, ARemovedComponentLeavesTheSelection)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	ShowMesh(WeftaObjectType::Avatar, SampleScene().Avatar, 1);
	USceneComponent* GarmentComponent = OnlyComponent(Garment);
	USceneComponent* AvatarComponent = OnlyComponent(Avatar);
	// False leaves the tree's selection untouched, while the editor's selection and the details
	// view still take both components.
	Window->SetSelectedComponents({GarmentComponent, AvatarComponent}, false);
	ASSERT_TRUE(GEditor->GetSelectedObjects()->IsSelected(GarmentComponent));
	ASSERT_EQ(Window->GetDetailsView()->GetSelectedObjects().Num(), 2);

	Window->RemoveObjectComponent(Garment, GarmentComponent);
	EXPECT_TRUE(Window->GetComponentsOfType(Garment).IsEmpty());
	EXPECT_EQ(Window->GetSelectedComponents(), TArray<USceneComponent*>{AvatarComponent});
	EXPECT_FALSE(GEditor->GetSelectedObjects()->IsSelected(GarmentComponent));
	EXPECT_TRUE(GEditor->GetSelectedObjects()->IsSelected(AvatarComponent));
	EXPECT_EQ(Window->GetDetailsView()->GetSelectedObjects().Num(), 1);
}

// The fur of a garment goes with it, and so must the fur's place in the selection.
TEST_F(WeftaEditorPreviewTest, ARemovedGarmentTakesItsSelectedFurOutOfTheSelection)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	ShowMesh(WeftaObjectType::Avatar, SampleScene().Avatar, 1);
	USceneComponent* GarmentComponent = OnlyComponent(Garment);
	USceneComponent* AvatarComponent = OnlyComponent(Avatar);
	ASSERT_GT(GarmentComponent->GetNumChildrenComponents(), 0) << "the sample garment has fur";
	// The fur is the garment's first child component, so it is removed along with the garment.
	USceneComponent* Fur = GarmentComponent->GetChildComponent(0);
	// Picked in the viewport or the details view without the tree: nothing else forgets the fur.
	Window->SetSelectedComponents({Fur, AvatarComponent}, false);
	ASSERT_TRUE(GEditor->GetSelectedObjects()->IsSelected(Fur));

	Window->RemoveObjectComponent(Garment, GarmentComponent);
	EXPECT_EQ(Window->GetSelectedComponents(), TArray<USceneComponent*>{AvatarComponent});
	EXPECT_FALSE(GEditor->GetSelectedObjects()->IsSelected(Fur));
	EXPECT_EQ(Window->GetDetailsView()->GetSelectedObjects().Num(), 1);
}

TEST_F(WeftaEditorPreviewTest, ASelectionFromTheTreeIsNotSelectedBackIntoIt)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	USceneComponent* Component = OnlyComponent(Garment);
	Window->SetSelectedComponents({Component}, false);
	EXPECT_TRUE(GEditor->GetSelectedObjects()->IsSelected(Component));
	EXPECT_EQ(Window->GetDetailsView()->GetSelectedObjects().Num(), 1);
	// With syncing off, the tree keeps its own empty selection.
	EXPECT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 0) << "without syncing, the tree keeps its own";

	Window->SetSelectedComponents({Component}, true);
	EXPECT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 1);
}

TEST_F(WeftaEditorPreviewTest, ANewMeshClearsTheSelection)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	ShowMesh(WeftaObjectType::Avatar, SampleScene().Avatar, 1);
	Window->SetSelectedComponents({OnlyComponent(Garment), OnlyComponent(Avatar)}, true);
	ASSERT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 2);
	// The name is taken now because the next mesh replaces this component.
	const std::string OldName = Readable(OnlyComponent(Garment)->GetName());
	ASSERT_NE(DetailsText().find(OldName), std::string::npos);

	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	EXPECT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 0);
	EXPECT_TRUE(Window->GetSelectedComponents().IsEmpty());
	EXPECT_EQ(GEditor->GetSelectedObjects()->Num(), 0);
	// The old component's name must be gone from the details text once the selection is cleared.
	EXPECT_EQ(DetailsText().find(OldName), std::string::npos);
}

TEST_F(WeftaEditorPreviewTest, AnAvatarTheBuildersRefuseShowsNothingButStillArrives)
{
	SurfaceMesh Broken = SampleScene().Avatar;
	ASSERT_GE(Broken.Joints.size(), 2u);
	// Joint 1's parent index is set to 7, which makes this an avatar the builders refuse.
	Broken.Joints[1].ParentIndex = 7;
	// Update is run and its two requests are taken before the meshes arrive, so the progress text
	// below follows the incoming objects.
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeRequests(2);

	ShowMesh(WeftaObjectType::Avatar, Broken, 0);
	// After the refused avatar, progress is expected to read "Creating Avatar Component 2/5".
	// After the garment that follows, it reads "none".
	EXPECT_EQ(Progress(), "Creating Avatar Component 2/5");
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	EXPECT_EQ(Progress(), "none");
}

TEST_F(WeftaEditorPreviewTest, FocusCameraLooksAtTheTreesSelection)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	const TSharedPtr<FEditorViewportClient> Client = Window->GetPreviewViewport()->GetViewportClient();
	const FVector LookAtBefore = Client->GetLookAtLocation();
	RunCommand(FZEVWeftaEditorCommands::Get().FocusCamera);
	// With nothing selected in the tree, FocusCamera leaves the look-at point where it was.
	EXPECT_EQ(Client->GetLookAtLocation(), LookAtBefore) << "nothing selected: the camera stays";

	USceneComponent* Component = OnlyComponent(Garment);
	Window->SetSelectedComponents({Component}, true);
	ASSERT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 1);
	RunCommand(FZEVWeftaEditorCommands::Get().FocusCamera);
	// The look-at point must match the selected component's bounds origin within 1e-3.
	EXPECT_TRUE(Client->GetLookAtLocation().Equals(Component->Bounds.Origin, 1e-3))
		<< "looks at " << Readable(Client->GetLookAtLocation().ToString()) << ", bounds at "
		<< Readable(Component->Bounds.Origin.ToString());
}

TEST_F(WeftaEditorPreviewTest, AReopenedViewportTabShowsTheSameObjectsThroughANewViewport)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	// Weak pointers let the old viewport parts be compared after the tab replaces them, without
	// keeping them alive.
	const TWeakPtr<FEditorViewportTabContent> FirstContent = Window->GetViewportTabContent();
	const TWeakPtr<SEditorViewport> FirstViewport = Window->GetPreviewViewport();
	const TSharedPtr<SWidget> FirstSettings = Window->GetPreviewSceneSettingsWidget();
	ASSERT_TRUE(FirstViewport.IsValid());
	ASSERT_TRUE(FirstSettings.IsValid()) << "the viewport's layout made the settings panel";

	ASSERT_TRUE(
		Window->GetTabManager()->FindExistingLiveTab(FTabId(FZEVWeftaEditor::ViewportTabId))->RequestCloseTab());
	const TSharedPtr<SDockTab> Reopened = Window->GetTabManager()->TryInvokeTab(FTabId(FZEVWeftaEditor::ViewportTabId));
	ASSERT_TRUE(Reopened.IsValid());

	EXPECT_NE(Window->GetViewportTabContent(), FirstContent.Pin());
	EXPECT_NE(Window->GetPreviewViewport(), FirstViewport.Pin());
	// The reopened tab's content is the window's current preview viewport, so the window tracks
	// the new widget.
	EXPECT_EQ(Reopened->GetContent(), StaticCastSharedRef<SWidget>(Window->GetPreviewViewport().ToSharedRef()));
	EXPECT_NE(Window->GetPreviewSceneSettingsWidget(), FirstSettings) << "the new layout made a new panel";
	const TSharedPtr<SDockTab> SettingsTab =
		Window->GetTabManager()->FindExistingLiveTab(FTabId(FZEVWeftaEditor::PreviewSceneSettingsTabId));
	EXPECT_EQ(SettingsTab->GetContent(), Window->GetPreviewSceneSettingsWidget().ToSharedRef());
	// The garment stays registered through the tab's close and reopen, because it belongs to the
	// preview scene.
	EXPECT_TRUE(OnlyComponent(Garment)->IsRegistered()) << "the objects belong to the scene, not the viewport";
}

// A user who closed the tree tab gets the window back without it: its saved layout keeps the tab
// closed. Meshes still arrive and replace each other, and the tree lists them once reopened.
TEST_F(WeftaEditorPreviewTest, AWindowReopenedWithoutItsTreeTabStillShowsAndReplacesMeshes)
{
	const FTabId TreeTab(FZEVWeftaEditor::WeftaTreeTabId);
	ASSERT_TRUE(Window->GetTabManager()->FindExistingLiveTab(TreeTab)->RequestCloseTab());
	// The server reference is cleared before the window closes, and it is set again once the new
	// window is connected.
	Server = nullptr;
	CloseWindowTab(Window.ToSharedRef());
	Window.Reset();
	// The old window must be gone before the open command is chosen again.
	ASSERT_FALSE(OpenWindow().IsValid());
	Window = ChooseOpenCommand();
	Server = &ConnectDesignApplication(Window.ToSharedRef());
	ASSERT_FALSE(Window->GetTabManager()->FindExistingLiveTab(TreeTab).IsValid()) << "the layout kept it closed";
	// With the tree tab kept closed, the window holds no tree widget.
	ASSERT_FALSE(Window->GetWeftaTree().IsValid());

	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	USceneComponent* First = OnlyComponent(Garment);
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	EXPECT_FALSE(First->IsRegistered()) << "the earlier garment left the scene";

	ASSERT_TRUE(Window->GetTabManager()->TryInvokeTab(TreeTab).IsValid());
	ASSERT_TRUE(Window->GetWeftaTree().IsValid());
	Window->SetSelectedComponents({OnlyComponent(Garment)}, true);
	EXPECT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 1) << "the reopened tree lists the garment";
}

// Which save entries a selection and the last scene status allow.
struct FSaveCase
{
	// Name labels the instance. The three flags after the selection flags fill the scene status,
	// and Entries is the expected menu text.
	const char* Name;
	bool bSelectGarment;
	bool bSelectAvatar;
	bool bGarmentAnimation;
	bool bAvatarAnimation;
	bool bAvatarSkeleton;
	const char* Entries;
};

void PrintTo(const FSaveCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaEditorSaveMenuTest : public WeftaEditorPreviewTest, public testing::WithParamInterface<FSaveCase>
{
};

TEST_P(WeftaEditorSaveMenuTest, TheSaveRulesFollowTheSelectionAndTheSceneStatus)
{
	ShowMesh(WeftaObjectType::Garment, SampleScene().Garment, 1);
	ShowMesh(WeftaObjectType::Avatar, SampleScene().Avatar, 1);
	TArray<USceneComponent*> Selection;
	if (GetParam().bSelectGarment)
	{
		Selection.Add(OnlyComponent(Garment));
	}
	if (GetParam().bSelectAvatar)
	{
		Selection.Add(OnlyComponent(Avatar));
	}
	// True syncs the tree, and the tree's selection then feeds the save rules.
	Window->SetSelectedComponents(Selection, true);
	SceneStatus Status;
	Status.bHasGarmentAnimation = GetParam().bGarmentAnimation;
	Status.bHasAvatarAnimation = GetParam().bAvatarAnimation;
	Status.bHasAvatarSkeleton = GetParam().bAvatarSkeleton;
	ReceiveStatus(Status);

	// A save option that is off gets " (disabled)" appended, which matches how the menu prints it.
	const auto Mark = [](bool bCan) {
		return bCan ? "" : " (disabled)";
	};
	// The Can* results are printed in menu order, so the same expected text checks both the
	// methods and the menu.
	EXPECT_EQ(std::string("as StaticMesh") + Mark(Window->CanSaveAsStaticMesh()) + "\nas SkeletalMesh" +
			Mark(Window->CanSaveAsSkeletalMesh()) + "\nas GeometryCache" + Mark(Window->CanSaveAsGeometryCache()) +
			"\nas AnimSequence" + Mark(Window->CanSaveAsAnimSequence()) + "\n",
		GetParam().Entries);
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Save Selected Object")), GetParam().Entries)
		<< "the menu's entries follow the same rules";
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	// Only a single selected object makes opening the menu send SceneStatusRequest before the
	// "Wefta 1" request.
	const std::vector<std::string> Expected = Selection.Num() == 1
		? std::vector<std::string>{"SceneStatusRequest", "Wefta 1"}
		: std::vector<std::string>{"Wefta 1"};
	EXPECT_EQ(TakeRequests(Expected.size()), Expected) << "opening the menu asks for the scene status for one object";
}

// For example, GarmentWithoutAnimation sets avatar animation and skeleton, but a garment is
// selected, so only StaticMesh is on. AvatarWithAnimationOnly lacks a skeleton, which turns off
// SkeletalMesh and AnimSequence. TwoObjects turns every option off.
INSTANTIATE_TEST_SUITE_P(Selections, WeftaEditorSaveMenuTest,
	testing::Values(FSaveCase{"GarmentWithAnimation", true, false, true, false, false,
						"as StaticMesh\nas SkeletalMesh (disabled)\nas GeometryCache\nas AnimSequence (disabled)\n"},
		FSaveCase{"GarmentWithoutAnimation", true, false, false, true, true,
			"as StaticMesh\nas SkeletalMesh (disabled)\nas GeometryCache (disabled)\nas AnimSequence (disabled)\n"},
		FSaveCase{"AvatarWithSkeletonOnly", false, true, false, false, true,
			"as StaticMesh\nas SkeletalMesh\nas GeometryCache (disabled)\nas AnimSequence (disabled)\n"},
		FSaveCase{"AvatarWithSkeletonAndAnimation", false, true, false, true, true,
			"as StaticMesh\nas SkeletalMesh\nas GeometryCache\nas AnimSequence\n"},
		FSaveCase{"AvatarWithAnimationOnly", false, true, true, true, false,
			"as StaticMesh\nas SkeletalMesh (disabled)\nas GeometryCache\nas AnimSequence (disabled)\n"},
		FSaveCase{"TwoObjects", true, true, true, true, true,
			"as StaticMesh (disabled)\nas SkeletalMesh (disabled)\nas GeometryCache (disabled)\nas AnimSequence "
			"(disabled)\n"}),
	[](const testing::TestParamInfo<FSaveCase>& Info) {
	return std::string(Info.param.Name);
});
