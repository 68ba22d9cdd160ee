// Copyright ZEV. All Rights Reserved.

#include "ViewportTestSession.h"

#include "AdvancedPreviewScene.h"
#include "Components/DynamicMeshComponent.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "EngineAnalytics.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Materials/Material.h"
#include "Misc/Paths.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Math/RotationMatrix.h"
#include "Slate/SceneViewport.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/SlateTypes.h"
#include "UObject/Package.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace ZEVWeftaEditorTests
{
namespace
{
// Creates the Slate application and registers a style named CoreStyle with TextBlock.ShadowedText,
// using a black shadow offset by (1,1). The style is returned so the destructor can unregister it.
TSharedRef<FSlateStyleSet> RegisterApplicationStyle()
{
	FSlateApplication::Create();
	TSharedRef<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(TEXT("CoreStyle"));
	Style->Set(TEXT("TextBlock.ShadowedText"),
		FTextBlockStyle().SetShadowOffset(FVector2D(1.0, 1.0)).SetShadowColorAndOpacity(FLinearColor::Black));
	FSlateStyleRegistry::RegisterSlateStyle(*Style);
	return Style;
}
}

// Members initialise in declaration order: Project, ApplicationStyle, PreviewScene, Editor,
// Viewport. So the temporary folder exists before the project path is pointed at it, and Slate
// exists before any widget.
FViewportTestSession::FViewportTestSession(bool bOwnProject)
	: ApplicationStyle(RegisterApplicationStyle())
	, PreviewScene(MakeShared<FAdvancedPreviewScene>(FPreviewScene::ConstructionValues(), 0.0f))
	, Editor(MakeShared<FFakeWeftaEditor>())
{
	if (bOwnProject)
	{
		// Points the project file at Test.uproject inside the temporary folder, so screenshots
		// land there by default.
		FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Project.Path() / "Test.uproject").string().c_str())));
	}
	// A fresh editor engine is rooted so that garbage collection keeps it. The destructor unroots
	// it and clears GEditor.
	GEditor = NewObject<UEditorEngine>();
	GEditor->AddToRoot();
	FEngineAnalytics::Initialize();
	// The window's commands are registered before the viewport widget is created.
	FZEVWeftaEditorCommands::Register();
	Viewport = SNew(SZEVWeftaEditorViewport, TWeakPtr<IZEVWeftaEditor>(StaticCastSharedPtr<IZEVWeftaEditor>(Editor)),
		PreviewScene.ToSharedPtr());
	Editor->PreviewViewport = Viewport;
	// The window takes a removed component out of the preview through its viewport.
	Editor->OnRemoveObjectComponent = [this](int32, USceneComponent* Component) {
		Viewport->RemoveComponentFromScene(Component);
	};
}

// Tears down in roughly the reverse order of construction. The Slate application is shut down
// last, after its style is unregistered.
FViewportTestSession::~FViewportTestSession()
{
	ReleaseEditor();
	Viewport.Reset();
	FZEVWeftaEditorCommands::Unregister();
	FEngineAnalytics::Shutdown();
	GEditor->RemoveFromRoot();
	GEditor = nullptr;
	FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
	FSlateApplication::Shutdown();
}

// Clears the callback and the viewport reference before dropping the double. A second call does
// nothing because Editor is then null.
void FViewportTestSession::ReleaseEditor()
{
	if (Editor)
	{
		Editor->OnRemoveObjectComponent = nullptr;
		Editor->PreviewViewport.Reset();
		Editor.Reset();
	}
}

FSceneViewport& FViewportTestSession::GetSceneViewport() const
{
	return *Viewport->GetSceneViewport();
}

FZEVWeftaEditorViewportClient& FViewportTestSession::GetClient() const
{
	return *Viewport->GetWeftaViewportClient();
}

void FViewportTestSession::Draw() const
{
	GetSceneViewport().Draw();
}

void FViewportTestSession::Click(int32 X, int32 Y, bool bControl, const FKey& Button) const
{
	FSceneViewport& SceneViewport = GetSceneViewport();
	// The mouse is moved first, so the button events are delivered at that pixel.
	SceneViewport.SetMousePosition(X, Y);
	if (bControl)
	{
		// Control is pressed before the button and released after it, so both button events see it
		// held.
		SceneViewport.InputKey(EKeys::LeftControl, IE_Pressed);
	}
	SceneViewport.InputKey(Button, IE_Pressed);
	SceneViewport.InputKey(Button, IE_Released);
	if (bControl)
	{
		SceneViewport.InputKey(EKeys::LeftControl, IE_Released);
	}
}

void FViewportTestSession::PressAndRelease(const FKey& Key) const
{
	GetSceneViewport().InputKey(Key, IE_Pressed);
	GetSceneViewport().InputKey(Key, IE_Released);
}

bool FViewportTestSession::FindPixelOf(const UPrimitiveComponent* Component, FIntPoint& OutPixel) const
{
	const FViewportRenderTarget& Target = GetSceneViewport().GetRenderTarget();
	// Scans the last frame's hit proxies row by row and returns the first match, which is the
	// top-most, then left-most, pixel.
	for (int32 Y = 0; Y < Target.SizeY; ++Y)
	{
		for (int32 X = 0; X < Target.SizeX; ++X)
		{
			const HActor* Proxy = HitProxyCast<HActor>(Target.GetHitProxy(X, Y));
			if (Proxy && Proxy->PrimComponent == Component)
			{
				OutPixel = FIntPoint(X, Y);
				return true;
			}
		}
	}
	return false;
}

int32 FViewportTestSession::CountPixelsOf(const UPrimitiveComponent* Component) const
{
	const FViewportRenderTarget& Target = GetSceneViewport().GetRenderTarget();
	int32 Count = 0;
	for (int32 Y = 0; Y < Target.SizeY; ++Y)
	{
		for (int32 X = 0; X < Target.SizeX; ++X)
		{
			const HActor* Proxy = HitProxyCast<HActor>(Target.GetHitProxy(X, Y));
			// Only HActor proxies whose PrimComponent is Component count. Any other proxy, or no
			// proxy, adds 0.
			Count += Proxy && Proxy->PrimComponent == Component ? 1 : 0;
		}
	}
	return Count;
}

TArray<FString> FViewportTestSession::GetOverlayLines() const
{
	TArray<FString> Lines;
	for (const TSharedRef<SWidget>& Widget : FHeadlessUI::FindByType(Viewport.ToSharedRef(), TEXT("STextBlock")))
	{
		const TSharedPtr<SWidget> Parent = Widget->GetParentWidget();
		// Keeps only text blocks whose parent is an SVerticalBox that is itself inside an
		// SOverlay. The order follows FindByType.
		if (Parent && Parent->GetType() == FName(TEXT("SVerticalBox")) && Parent->GetParentWidget() &&
			Parent->GetParentWidget()->GetType() == FName(TEXT("SOverlay")))
		{
			Lines.Add(Widget->GetReadableText());
		}
	}
	return Lines;
}

UMaterialInterface* FViewportTestSession::MakeColorMaterial(const FLinearColor& Color)
{
	UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Transient);
	// The parameter's outer is the material, and the material lives in the transient package.
	UMaterialExpressionVectorParameter* BaseColor = NewObject<UMaterialExpressionVectorParameter>(Material);
	BaseColor->ParameterName = TEXT("BaseColor");
	BaseColor->DefaultValue = Color;
	Material->GetExpressionCollection().AddExpression(BaseColor);
	return Material;
}

UE::Geometry::FDynamicMesh3 FViewportTestSession::MakeFacingSquare(const FVector& Center, double SideLength) const
{
	const FRotationMatrix Rotation(GetClient().GetViewRotation());
	// Right and Up are half-side vectors along the view rotation's Y and Z axes. For example,
	// SideLength 50 puts each corner 25 units from Center along each axis.
	const FVector Right = Rotation.GetScaledAxis(EAxis::Y) * (0.5 * SideLength);
	const FVector Up = Rotation.GetScaledAxis(EAxis::Z) * (0.5 * SideLength);
	UE::Geometry::FDynamicMesh3 Mesh;
	// Corners go counter-clockwise from bottom-left as seen along those axes: A (-,-), B (+,-), C
	// (+,+), D (-,+).
	const int32 A = Mesh.AppendVertex(Center - Right - Up);
	const int32 B = Mesh.AppendVertex(Center + Right - Up);
	const int32 C = Mesh.AppendVertex(Center + Right + Up);
	const int32 D = Mesh.AppendVertex(Center - Right + Up);
	// The two triangles share the diagonal A–C, giving 4 vertices and 2 triangles.
	Mesh.AppendTriangle(A, B, C);
	Mesh.AppendTriangle(A, C, D);
	return Mesh;
}

UDynamicMeshComponent* FViewportTestSession::AddFacingSquare(
	const FVector& Center, double SideLength, UMaterialInterface* Material, const TArray<UGroomAsset*>& Grooms) const
{
	UE::Geometry::FDynamicMesh3 Mesh = MakeFacingSquare(Center, SideLength);
	// The single material becomes a one-slot list. A null Material still fills that one slot.
	return Viewport->AddDynamicMeshToScene(&Mesh, {Material}, Grooms);
}
}
