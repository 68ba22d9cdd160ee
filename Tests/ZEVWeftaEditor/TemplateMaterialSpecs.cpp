// Copyright ZEV. All Rights Reserved.

#include "TemplateMaterialSpecs.h"

#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionStaticSwitchParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using EType = EMaterialParameterType;

const TCHAR* const TypeNames[] = {TEXT("Matte"), TEXT("Shiny"), TEXT("Metal"), TEXT("Plastic"), TEXT("Leather"),
	TEXT("Silk"), TEXT("Velvet"), TEXT("Glass"), TEXT("Fur"), TEXT("Light"), TEXT("Glitter"), TEXT("Gem"), TEXT("Skin"),
	TEXT("Iridescence"), TEXT("KnitWear")};

// Adds the parameters that every template shares. Each of the six channels gets a static switch
// "_HasMap", a texture "_Texture" and six scalar map settings, all grouped under the channel's
// name. The plain channel values and the alpha-mode switch follow. That makes 6 × 8 + 6 = 54
// entries.
void AddChannelParameters(TArray<FTemplateParameterSpec>& Out)
{
	for (const TCHAR* Channel :
		{TEXT("BaseColor"), TEXT("Normal"), TEXT("Roughness"), TEXT("Metallic"), TEXT("Specular"), TEXT("Opacity")})
	{
		// The group is the channel name itself, so "BaseColor_Angle" sits in group "BaseColor".
		const FName Group(Channel);
		const FString Prefix(Channel);
		Out.Add({Prefix + TEXT("_HasMap"), EType::StaticSwitch, Group});
		Out.Add({Prefix + TEXT("_Texture"), EType::Texture, Group});
		for (const TCHAR* Suffix : {TEXT("_Angle"), TEXT("_UAmount"), TEXT("_VAmount"), TEXT("_UOffset"),
				 TEXT("_VOffset"), TEXT("_Intensity")})
		{
			Out.Add({Prefix + Suffix, EType::Scalar, Group});
		}
	}
	// BaseColor's plain value is a vector and the other four are scalars. Normal has no plain
	// value, only its map parameters.
	Out.Add({TEXT("BaseColor"), EType::Vector, FName(TEXT("BaseColor"))});
	for (const TCHAR* Channel : {TEXT("Roughness"), TEXT("Metallic"), TEXT("Specular"), TEXT("Opacity")})
	{
		Out.Add({Channel, EType::Scalar, FName(Channel)});
	}
	Out.Add({TEXT("Opacity_AlphaMode"), EType::StaticSwitch, FName(TEXT("Opacity"))});
}

// Appends the extras of one template type, grouped under the type name. A name matching no branch
// adds nothing, so those templates expose only the channel parameters. This covers Matte, Shiny,
// Metal, Plastic, Leather, Silk, Velvet, Fur, KnitWear and "Default".
void AddTypeParameters(const FString& TypeName, TArray<FTemplateParameterSpec>& Out)
{
	const FName Group(*TypeName);
	// Both lambdas capture Out and Group by reference, so every name they add lands in the
	// caller's array under this type's group.
	const auto Scalars = [&](std::initializer_list<const TCHAR*> Names) {
		for (const TCHAR* Name : Names)
		{
			Out.Add({Name, EType::Scalar, Group});
		}
	};
	const auto Vectors = [&](std::initializer_list<const TCHAR*> Names) {
		for (const TCHAR* Name : Names)
		{
			Out.Add({Name, EType::Vector, Group});
		}
	};
	if (TypeName == TEXT("Glass"))
	{
		Scalars({TEXT("RefractionIntensity"), TEXT("Absorption")});
	}
	else if (TypeName == TEXT("Light"))
	{
		Scalars({TEXT("ColorMult")});
	}
	else if (TypeName == TEXT("Glitter"))
	{
		Vectors({TEXT("FlakesColor")});
		Scalars({TEXT("FlakesNum"), TEXT("FlakesSaturationVar")});
	}
	else if (TypeName == TEXT("Gem"))
	{
		// Gem repeats Glass's two refraction scalars and adds Abbe.
		Scalars({TEXT("RefractionIntensity"), TEXT("Absorption"), TEXT("Abbe")});
	}
	else if (TypeName == TEXT("Skin"))
	{
		Scalars({TEXT("SSSMix"), TEXT("SSSDensityScale"), TEXT("SSSWeight1"), TEXT("SSSWeight2"), TEXT("SSSWeight3"),
			TEXT("SSSRadius1"), TEXT("SSSRadius2"), TEXT("SSSRadius3")});
		Vectors({TEXT("SSSColor1"), TEXT("SSSColor2"), TEXT("SSSColor3")});
	}
	else if (TypeName == TEXT("Iridescence"))
	{
		Vectors({TEXT("IridescenceColor1"), TEXT("IridescenceColor2"), TEXT("IridescenceColor3"),
			TEXT("IridescenceColor4"), TEXT("IridescenceColor5")});
		Scalars({TEXT("IridescenceRoughness"), TEXT("IridescenceHueshift"), TEXT("IridescenceWeight")});
	}
}

// Chooses the expression class to create for a parameter kind. Every kind other than Scalar,
// Vector and Texture, StaticSwitch included, falls to the static switch node.
TSubclassOf<UMaterialExpression> GetNodeClass(EType Type)
{
	switch (Type)
	{
		case EType::Scalar:
			return UMaterialExpressionScalarParameter::StaticClass();
		case EType::Vector:
			return UMaterialExpressionVectorParameter::StaticClass();
		case EType::Texture:
			return UMaterialExpressionTextureSampleParameter2D::StaticClass();
		default:
			return UMaterialExpressionStaticSwitchParameter::StaticClass();
	}
}

// Names and groups the freshly created node by trying each parameter class in turn. Only scalars
// and vectors get the header's recognisable defaults; textures and switches keep the node's own
// defaults. The texture branch casts to the TextureSampleParameter base, which also matches the 2D
// class that GetNodeClass creates.
void InitNode(UMaterialExpression* Node, const FTemplateParameterSpec& Spec)
{
	if (UMaterialExpressionScalarParameter* Scalar = Cast<UMaterialExpressionScalarParameter>(Node))
	{
		Scalar->ParameterName = FName(*Spec.Name);
		Scalar->Group = Spec.Group;
		Scalar->DefaultValue = TemplateScalarDefault;
	}
	else if (UMaterialExpressionVectorParameter* Vector = Cast<UMaterialExpressionVectorParameter>(Node))
	{
		Vector->ParameterName = FName(*Spec.Name);
		Vector->Group = Spec.Group;
		Vector->DefaultValue = TemplateVectorDefault;
	}
	else if (UMaterialExpressionTextureSampleParameter* Texture = Cast<UMaterialExpressionTextureSampleParameter>(Node))
	{
		Texture->ParameterName = FName(*Spec.Name);
		Texture->Group = Spec.Group;
	}
	else if (UMaterialExpressionStaticSwitchParameter* Switch = Cast<UMaterialExpressionStaticSwitchParameter>(Node))
	{
		Switch->ParameterName = FName(*Spec.Name);
		Switch->Group = Spec.Group;
	}
}
} // namespace

// Builds 16 names: "M_ZEV_" plus each of the 15 type names, then "M_ZEV_Default" last.
TArray<FString> GetTemplateAssetNames()
{
	TArray<FString> Names;
	for (const TCHAR* TypeName : TypeNames)
	{
		Names.Add(FString(TEXT("M_ZEV_")) + TypeName);
	}
	Names.Add(TEXT("M_ZEV_Default"));
	return Names;
}

TArray<FTemplateParameterSpec> GetTemplateParameters(const FString& AssetName)
{
	TArray<FTemplateParameterSpec> Parameters;
	AddChannelParameters(Parameters);
	// RightChop(6) strips the six characters of "M_ZEV_". For example, "M_ZEV_Glass" becomes
	// "Glass", and "M_ZEV_Default" becomes "Default", which adds no type parameters.
	AddTypeParameters(AssetName.RightChop(6), Parameters);
	return Parameters;
}

UMaterial* MakeTemplateMaterial(const FString& AssetName)
{
	// The package path is TemplateFolder + "/" + name, e.g. "/ZEVWefta/Material/UE/M_ZEV_Glass".
	// The template-road tests expect exactly this as the instance's parent package.
	UPackage* Package = CreatePackage(*(FString(TemplateFolder) + TEXT("/") + AssetName));
	// RF_Standalone keeps the template through garbage collection even with nothing referring to
	// it; ReleaseTemplateMaterials clears that flag.
	UMaterial* Material = NewObject<UMaterial>(Package, *AssetName, RF_Public | RF_Standalone);
	for (const FTemplateParameterSpec& Spec : GetTemplateParameters(AssetName))
	{
		InitNode(UMaterialEditingLibrary::CreateMaterialExpression(Material, GetNodeClass(Spec.Type)), Spec);
	}
	UMaterialEditingLibrary::LayoutMaterialExpressions(Material);
	// Whether a recompile is needed is written here but never read.
	bool bNeedsRecompile = false;
	// The usages are set on the template; the tests check that an instance made from it reports
	// both.
	Material->SetMaterialUsage(bNeedsRecompile, MATUSAGE_SkeletalMesh);
	Material->SetMaterialUsage(bNeedsRecompile, MATUSAGE_GeometryCache);
	// Left clean, so the templates count as unmodified content rather than pending edits.
	Package->SetDirtyFlag(false);
	return Material;
}

void MakeTemplateMaterials()
{
	for (const FString& Name : GetTemplateAssetNames())
	{
		MakeTemplateMaterial(Name);
	}
}

// Clears RF_Standalone on every object inside each template package, so the next collection may
// free the ones nothing refers to. Names whose package cannot be found are skipped.
void ReleaseTemplateMaterials()
{
	for (const FString& Name : GetTemplateAssetNames())
	{
		if (UPackage* Package = FindPackage(nullptr, *(FString(TemplateFolder) + TEXT("/") + Name)))
		{
			ForEachObjectWithOuter(Package, [](UObject* Object) {
				Object->ClearFlags(RF_Standalone);
			});
		}
	}
}
} // namespace ZEVWeftaEditorTests
