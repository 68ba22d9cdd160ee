// Copyright ZEV. All Rights Reserved.

// The static-mesh road, which no menu reaches: the preview's skeletal meshes baked in their
// current pose into a procedural mesh and then one transient static mesh, shown beside the
// preview when asked, and the dialog that shows it.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Export/StaticMeshWeftaExportDialog.h"
#include "Export/ZEVWeftaExportOptions.h"
#include "Framework/Application/HeadlessUI.h"
#include "IAnimationEditor.h"
#include "IPersonaPreviewScene.h"
#include "IPersonaToolkit.h"
#include "ProceduralMeshComponent.h"
#include "StaticMeshResources.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "Widgets/SWindow.h"

using namespace ZEVWeftaExportTests;

namespace
{
// Fixture that adds helpers for building posed preview components and empty procedural targets,
// both created with the fixture's Package as outer.
class FStaticMeshExportTest : public FAnimationExportTest
{
protected:
	// A preview component showing the mesh in the pose asset's first pose (Spine moved 4 along X).
	UDebugSkelMeshComponent* MakePosedComponent(USkeletalMesh* Mesh)
	{
		UDebugSkelMeshComponent* Component = NewObject<UDebugSkelMeshComponent>(static_cast<UObject*>(Package));
		Component->SetSkeletalMesh(Mesh);
		// With the pose asset enabled, the component shows that pose instead of the reference
		// pose, so every merged vertex carries the Spine offset. Each pose asset is named after
		// its mesh, for example "Body_Pose", so two components never share one.
		Component->EnablePreview(true, MakePoseAsset(*(Mesh->GetName() + TEXT("_Pose"))));
		return Component;
	}

	UProceduralMeshComponent* NewProceduralMesh()
	{
		return NewObject<UProceduralMeshComponent>(static_cast<UObject*>(Package));
	}
};

// Sections are appended in component order, so Body's two sections become 0 and 1 and Shirt's
// three become 2 to 4, which gives 2 + 3 = 5 sections and five materials.
TEST_F(FStaticMeshExportTest, EachRenderSectionBecomesASectionInTheComponentsCurrentPose)
{
	UProceduralMeshComponent* Target = NewProceduralMesh();
	ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
		{MakePosedComponent(MakeMesh(TEXT("Body"), 2, 0.0f)), MakePosedComponent(MakeMesh(TEXT("Shirt"), 3, 50.0f))}, 0,
		Target);

	// ASSERT rather than EXPECT, so that GetProcMeshSection(3) below is never read when fewer
	// sections exist.
	ASSERT_EQ(Target->GetNumSections(), 5);
	// Section 3 is the shirt's second: its triangle at height 51, moved with Spine.
	const FProcMeshSection& Section = *Target->GetProcMeshSection(3);
	ASSERT_EQ(Section.ProcVertexBuffer.Num(), 3);
	// The source vertex sits at X 1, and the pose moves Spine by 4, so the merged X is 1 + 4 = 5.
	EXPECT_NEAR(Section.ProcVertexBuffer[1].Position.X, 1.0 + 4.0, 1e-4);
	EXPECT_NEAR(Section.ProcVertexBuffer[1].Position.Z, 51.0, 1e-4);
	// The exact index order is part of what the merge must produce, not only the set of corners.
	EXPECT_EQ(Section.ProcIndexBuffer, (TArray<uint32>{0, 2, 1}));
	EXPECT_EQ(Section.ProcVertexBuffer[0].Color, FColor(0, 0, 0, 255));
	EXPECT_NEAR(Section.ProcVertexBuffer[0].Normal.Z, 1.0, 1e-2);
	// One UV channel in the source: the others stay empty.
	EXPECT_EQ(Section.NumUVChannels, 1);
	EXPECT_NEAR(Section.ProcVertexBuffer[2].UV0.X, 1.0, 1e-3);
	// Each of the five slots holds a different material here, so the material count equals the
	// section count, and the names follow the "<Mesh>_Slot<N>" pattern.
	EXPECT_EQ(Target->GetNumMaterials(), 5);
	EXPECT_EQ(Target->GetMaterial(3)->GetName(), TEXT("Shirt_Slot1"));
}

// All three of Shared's slots are pointed at slot 0's material, so the merge has to reuse one
// material slot rather than add one per section.
TEST_F(FStaticMeshExportTest, SectionsSharingAMaterialAddOneSlot)
{
	USkeletalMesh* Shared = MakeMesh(TEXT("Shared"), 3, 0.0f);
	for (FSkeletalMaterial& Slot : Shared->GetMaterials())
	{
		// This also copies slot 0 onto itself, which changes nothing.
		Slot.MaterialInterface = Shared->GetMaterials()[0].MaterialInterface;
	}
	UProceduralMeshComponent* Target = NewProceduralMesh();
	ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
		{MakePosedComponent(Shared), MakePosedComponent(MakeMesh(TEXT("Other"), 1, 0.0f))}, 0, Target);

	// Sharing a material does not merge sections: 3 from Shared plus 1 from Other still gives 4.
	EXPECT_EQ(Target->GetNumSections(), 4);
	// The shared material takes slot 0 and the other mesh's its next: slot numbers are no
	// longer section numbers.
	EXPECT_EQ(Target->GetMaterial(0)->GetName(), TEXT("Shared_Slot0"));
	EXPECT_EQ(Target->GetMaterial(1)->GetName(), TEXT("Other_Slot0"));

	UStaticMesh* StaticMesh = ZEVEditorUtils::ConvertProceduralMeshToStaticMesh(Target);
	ASSERT_NE(StaticMesh, nullptr);
	// The converted mesh is created in the transient package, not in the fixture's Package.
	EXPECT_TRUE(StaticMesh->GetPackage() == GetTransientPackage());
	// The static mesh reads the procedural mesh's material per section index, so the shared
	// mesh's third section (slot 2, which nobody set) adds an empty slot of its own.
	ASSERT_EQ(StaticMesh->GetStaticMaterials().Num(), 3);
	EXPECT_EQ(StaticMesh->GetStaticMaterials()[2].MaterialInterface, nullptr);
	// The result has a single LOD holding 4 triangles spread over 3 render sections.
	ASSERT_EQ(StaticMesh->GetRenderData()->LODResources.Num(), 1);
	EXPECT_EQ(StaticMesh->GetRenderData()->LODResources[0].Sections.Num(), 3);
	EXPECT_EQ(StaticMesh->GetRenderData()->LODResources[0].GetNumTriangles(), 4);
}

// A null entry and a component with no skeletal mesh are both skipped, so only Body's 2 sections
// are merged.
TEST_F(FStaticMeshExportTest, ComponentsWithoutAMeshAddNothing)
{
	// A preview whose skeleton has no preview mesh shows a component without one.
	UDebugSkelMeshComponent* Empty = NewObject<UDebugSkelMeshComponent>(static_cast<UObject*>(Package));
	UProceduralMeshComponent* Target = NewProceduralMesh();
	ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
		{nullptr, Empty, MakePosedComponent(MakeMesh(TEXT("Body"), 2, 0.0f))}, 0, Target);

	EXPECT_EQ(Target->GetNumSections(), 2);
	ASSERT_EQ(Target->GetNumMaterials(), 2);
	// Body's material lands in slot 0 even though Body is third in the list, so skipped entries
	// reserve no slots.
	EXPECT_EQ(Target->GetMaterial(0)->GetName(), TEXT("Body_Slot0"));
}

TEST_F(FStaticMeshExportTest, AProceduralMeshWithoutTrianglesGivesNoStaticMesh)
{
	EXPECT_EQ(ZEVEditorUtils::ConvertProceduralMeshToStaticMesh(NewProceduralMesh()), nullptr);
}

// Exporting twice with display on must leave exactly one displayed component, and that component
// must be the newer one.
TEST_F(FStaticMeshExportTest, ShownBesideThePreviewTheNextExportReplacesTheLast)
{
	// Supplying additional meshes provides the mesh collection; without it only the message dialog
	// in WithoutAMeshCollectionOnlyAMessageIsShown appears.
	SetAdditionalMeshes({MakeMesh(TEXT("Body"), 1, 0.0f)});
	FZEVAnimationToolbarExtensionHelper Extension;
	Extension.SubscribeExtender();
	const TSharedRef<IAnimationEditor> Editor = OpenEditor(MakeSequence(TEXT("Walk"), 2));
	const TSharedRef<IPersonaPreviewScene> Scene = Editor->GetPersonaToolkit()->GetPreviewScene();
	// Every export dialog is answered with Cancel, yet the mesh is still shown, so displaying it
	// does not depend on the dialog's outcome.
	OnModalWindow = [](const TSharedRef<SWindow>& Window) {
		Press(Window, TEXT("Cancel"));
	};

	FZEVAnimationToolbarExtensionTestAccess::ExportStaticMeshAsWefta(Extension, true);
	ASSERT_EQ(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension).Num(), 1);
	UStaticMeshComponent* First =
		Cast<UStaticMeshComponent>(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension)[0]);
	ASSERT_NE(First, nullptr);
	EXPECT_NE(First->GetStaticMesh(), nullptr);
	// The displayed static mesh is placed 100 units along X, beside the preview.
	EXPECT_EQ(First->GetComponentLocation(), FVector(100.0, 0.0, 0.0));
	EXPECT_TRUE(Scene->GetComponents().Contains(First));

	FZEVAnimationToolbarExtensionTestAccess::ExportStaticMeshAsWefta(Extension, true);
	ASSERT_EQ(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension).Num(), 1);
	// The second export creates a new component rather than reusing the first, and it removes the
	// first from the preview scene.
	EXPECT_NE(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension)[0], First);
	EXPECT_FALSE(Scene->GetComponents().Contains(First));
	// One modal export window is opened per export, each titled "ZEVWefta Exporter".
	EXPECT_EQ(
		TakeDialogs(), (std::vector<std::string>{"ModalWindow|ZEVWefta Exporter|", "ModalWindow|ZEVWefta Exporter|"}));
	Extension.UnsubscribeExtender();
}

// With display off, the dialog still opens, but the preview scene keeps the same number of
// components and nothing is tracked as displayed.
TEST_F(FStaticMeshExportTest, NotShownThePreviewSceneIsLeftAlone)
{
	SetAdditionalMeshes({MakeMesh(TEXT("Body"), 1, 0.0f)});
	FZEVAnimationToolbarExtensionHelper Extension;
	Extension.SubscribeExtender();
	const TSharedRef<IAnimationEditor> Editor = OpenEditor(MakeSequence(TEXT("Walk"), 2));
	const int32 ComponentsBefore = Editor->GetPersonaToolkit()->GetPreviewScene()->GetComponents().Num();

	FZEVAnimationToolbarExtensionTestAccess::ExportStaticMeshAsWefta(Extension, false);

	EXPECT_EQ(Editor->GetPersonaToolkit()->GetPreviewScene()->GetComponents().Num(), ComponentsBefore);
	EXPECT_TRUE(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension).IsEmpty());
	EXPECT_EQ(TakeDialogs(), (std::vector<std::string>{"ModalWindow|ZEVWefta Exporter|"}));
	Extension.UnsubscribeExtender();
}

// SetAdditionalMeshes is never called here, so the export stops at a message dialog: no export
// window opens and nothing is displayed.
TEST_F(FStaticMeshExportTest, WithoutAMeshCollectionOnlyAMessageIsShown)
{
	FZEVAnimationToolbarExtensionHelper Extension;
	Extension.SubscribeExtender();
	OpenEditor(MakeSequence(TEXT("Walk"), 2));

	FZEVAnimationToolbarExtensionTestAccess::ExportStaticMeshAsWefta(Extension, true);

	EXPECT_EQ(TakeDialogs(), (std::vector<std::string>{"MessageDialog||Unable to convert. No Mesh Collection."}));
	EXPECT_TRUE(FZEVAnimationToolbarExtensionTestAccess::DisplayedComponents(Extension).IsEmpty());
	Extension.UnsubscribeExtender();
}

// The dialog's two buttons.
class FStaticMeshDialogButtonTest : public FStaticMeshExportTest, public testing::WithParamInterface<const char*>
{
};

// Runs once with Export and once with Cancel; both buttons must close the window and release the
// option object.
TEST_P(FStaticMeshDialogButtonTest, ClosesTheWindowAndLetsTheOptionsGo)
{
	UProceduralMeshComponent* Source = NewProceduralMesh();
	ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
		{MakePosedComponent(MakeMesh(TEXT("Body"), 1, 0.0f))}, 0, Source);
	const TSharedRef<StaticMeshWeftaExportDialog> Dialog =
		SNew(StaticMeshWeftaExportDialog)
			.Title(FText::FromString(TEXT("ZEVWefta Exporter")))
			.StaticMesh(ZEVEditorUtils::ConvertProceduralMeshToStaticMesh(Source));
	// The option is fetched before the window opens, so its rooted state can still be checked
	// after the dialog is destroyed.
	UZEVStaticMeshWeftaExportOption* Option = Dialog->GetExportOption();
	std::string Row;
	OnModalWindow = [&Row](const TSharedRef<SWindow>& Window) {
		// The staticMesh row is read before the button is pressed, because pressing closes the
		// window. The text is lowercased so the "(read-only)" check ignores case.
		Row = Readable(FHeadlessUI::FindOneByTag(Window, TEXT("staticMesh"))->GetReadableText().ToLower());
		Press(Window, UTF8_TO_TCHAR(GetParam()));
	};

	// ShowModal returns Ok for both buttons.
	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Ok);

	EXPECT_TRUE(Dialog->IsDestroyRequested());
	EXPECT_FALSE(Option->IsRooted());
	EXPECT_NE(Row.find("(read-only)"), std::string::npos) << Row;
}

// Each instance is named after its button label, so the cases show up as Buttons/.../Export and
// Buttons/.../Cancel.
INSTANTIATE_TEST_SUITE_P(Buttons, FStaticMeshDialogButtonTest, testing::Values("Export", "Cancel"),
	[](const testing::TestParamInfo<const char*>& Info) {
	return std::string(Info.param);
});
} // namespace
