// Copyright ZEV. All Rights Reserved.

// The hair material of a groom, set from the fur settings of its fabric.

#include "Utils/ZEVWeftaEditorFurGroom.h"

#include "EditorAssetLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"
#include "ZEVRuntimeUtils.h"

namespace UE::ZEVWeftaEditor::Fur
{
namespace
{
// The association is global and the index is INDEX_NONE, so the info names a parameter of the
// material itself rather than of a layer or blend.
FMaterialParameterInfo GlobalParameter(const TCHAR* Name)
{
	return FMaterialParameterInfo(Name, EMaterialParameterAssociation::GlobalParameter, INDEX_NONE);
}
} // namespace

UMaterial* LoadHairParentMaterial()
{
	// An object path of the form <folder>/M_ZEV_Hair.M_ZEV_Hair, that is, the package followed by
	// the object's name.
	const FString PluginHairPath =
		FString::Format(TEXT("{0}/{1}.{1}"), {FString(Materials::TemplateFolder), FString(TEXT("M_ZEV_Hair"))});
	// The template folder's hair material is preferred. When it is absent, the engine's
	// HairStrands default material is loaded instead.
	if (UEditorAssetLibrary::DoesAssetExist(PluginHairPath))
	{
		return LoadObject<UMaterial>(GetTransientPackage(), *PluginHairPath, nullptr, LOAD_None);
	}
	return LoadObject<UMaterial>(
		nullptr, TEXT("/HairStrands/Materials/HairDefaultMaterial.HairDefaultMaterial"), nullptr, LOAD_None);
}

void ApplyHairMaterialParameters(const ZevWeftaCore::FurSettings& Settings, UMaterialInstanceConstant* Instance)
{
	// A null instance is logged and left alone, so the caller's groom keeps whatever material it
	// was given.
	if (!Instance)
	{
		UE_LOG(LogTemp, Warning, TEXT("Hair material parameters not set: there is no material instance."));
		return;
	}
	// Each helper writes one editor-only parameter of Instance under the global parameter info
	// named Name.
	const auto SetScalar = [Instance](const TCHAR* Name, float Value) {
		Instance->SetScalarParameterValueEditorOnly(GlobalParameter(Name), Value);
	};
	const auto SetSwitch = [Instance](const TCHAR* Name, bool bValue) {
		Instance->SetStaticSwitchParameterValueEditorOnly(GlobalParameter(Name), bValue);
	};
	// The settings' four-component colour is converted to FLinearColor before it is stored as a
	// vector parameter.
	const auto SetColor = [Instance](const TCHAR* Name, const ZevWeftaCore::Vec4& Value) {
		Instance->SetVectorParameterValueEditorOnly(
			GlobalParameter(Name), FLinearColor(ZEVRuntimeUtils::ToFVector4f(Value)));
	};

	SetScalar(TEXT("Melanin"), Settings.Melanin);
	SetScalar(TEXT("Pheomelanin"), Settings.Pheomelanin);
	SetScalar(TEXT("Glossiness"), Settings.Glossiness);
	SetScalar(TEXT("GlossinessBoost"), Settings.GlossinessBoost);
	SetScalar(TEXT("Softness"), Settings.Softness);
	// These are static switches, so their values take effect when the instance's shaders are
	// compiled rather than as runtime values.
	SetSwitch(TEXT("CompensateEnergy"), Settings.CompensateEnergy);
	SetSwitch(TEXT("GradationColor"), Settings.GradationColor);
	SetScalar(TEXT("MidPosition"), Settings.MidPosition);
	SetColor(TEXT("MidColor"), Settings.MidColor);
	SetScalar(TEXT("TipPosition"), Settings.TipPosition);
	SetColor(TEXT("TipColor"), Settings.TipColor);
	SetSwitch(TEXT("Interpolation"), Settings.Interpolation);
}
} // namespace UE::ZEVWeftaEditor::Fur
