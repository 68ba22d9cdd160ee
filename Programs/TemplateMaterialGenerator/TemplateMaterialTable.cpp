// Copyright ZEV. All Rights Reserved.

#include "TemplateMaterialTable.h"

#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionStaticSwitchParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

namespace ZEVTemplateMaterials
{
namespace
{
using EType = EMaterialParameterType;

// Describes the template materials and builds them in memory. FSpecList appends parameter specs
// under a current group. GetTemplateParameters composes either the channel parameters plus the
// extras of one type, or the hair parameters alone. MakeMaterial then turns each spec into one
// named parameter node of the matching class. Type templates are named from TypeNames with a
// prefix, and GetTemplateParameters recovers the type by chopping that prefix, so names and prefix
// must stay in step. The materials stay as standalone objects until ReleaseTemplateMaterials
// clears that flag for the names GetTemplateAssetNames gives.
const TCHAR* const TypeNames[] = {TEXT("Matte"), TEXT("Shiny"), TEXT("Metal"), TEXT("Plastic"), TEXT("Leather"),
	TEXT("Silk"), TEXT("Velvet"), TEXT("Glass"), TEXT("Fur"), TEXT("Light"), TEXT("Glitter"), TEXT("Gem"), TEXT("Skin"),
	TEXT("Iridescence"), TEXT("KnitWear")};

// Compared with the asset name to choose the hair parameters instead of the channel ones.
const TCHAR* const HairTemplate = TEXT("M_ZEV_Hair");

/** Builds the list of one template, group by group. */
class FSpecList
{
public:
	// Holds a reference to the caller's array and adds every spec straight into it, so the list
	// must not outlive that array.
	explicit FSpecList(TArray<FTemplateParameterSpec>& InOut)
		: Out(InOut)
	{
	}

	// Applies to every spec added after this call until the next one. Before any call the group is
	// None.
	void Group(const TCHAR* InGroup) { CurrentGroup = FName(InGroup); }

	void Scalar(const FString& Name, float Default) { Out.Add({Name, EType::Scalar, CurrentGroup, Default}); }

	void Vector(const FString& Name, const FLinearColor& Default = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
	{
		// The scalar 0 is unused for a vector, whose value is DefaultColor, white unless one is
		// given.
		Out.Add({Name, EType::Vector, CurrentGroup, 0.0f, Default});
	}

	void Texture(const FString& Name) { Out.Add({Name, EType::Texture, CurrentGroup}); }
	void Switch(const FString& Name) { Out.Add({Name, EType::StaticSwitch, CurrentGroup}); }

private:
	TArray<FTemplateParameterSpec>& Out;
	FName CurrentGroup;
};

// Six channels, each in a group of its own name, get the same block: an optional value of their
// own, a _HasMap switch, a _Texture, and angle, U and V amount, U and V offset and intensity
// scalars. Roughness thus gets 1 + 1 + 1 + 6 = 9 specs.
void AddChannelParameters(FSpecList& List)
{
	const struct
	{
		const TCHAR* Channel;
		// The channel's own value: none for Normal, a vector for BaseColor.
		bool bScalarValue;
		float Value;
	} Channels[] = {{TEXT("BaseColor"), false, 0.0f}, {TEXT("Normal"), false, 0.0f}, {TEXT("Roughness"), true, 0.5f},
		{TEXT("Metallic"), true, 0.0f}, {TEXT("Specular"), true, 0.5f}, {TEXT("Opacity"), true, 1.0f}};
	for (const auto& Entry : Channels)
	{
		const FString Channel(Entry.Channel);
		List.Group(Entry.Channel);
		// Normal matches neither branch, so its block starts with its switch and it has no value
		// of its own.
		if (Entry.bScalarValue)
		{
			List.Scalar(Channel, Entry.Value);
		}
		else if (Channel == TEXT("BaseColor"))
		{
			List.Vector(Channel);
		}
		List.Switch(Channel + TEXT("_HasMap"));
		List.Texture(Channel + TEXT("_Texture"));
		List.Scalar(Channel + TEXT("_Angle"), 0.0f);
		List.Scalar(Channel + TEXT("_UAmount"), 1.0f);
		List.Scalar(Channel + TEXT("_VAmount"), 1.0f);
		List.Scalar(Channel + TEXT("_UOffset"), 0.0f);
		List.Scalar(Channel + TEXT("_VOffset"), 0.0f);
		List.Scalar(Channel + TEXT("_Intensity"), 1.0f);
		// Opacity_AlphaMode comes after the Opacity block, last in that group.
		if (Channel == TEXT("Opacity"))
		{
			List.Switch(TEXT("Opacity_AlphaMode"));
		}
	}
}

// Sets a group named after the type even when the type has no branch here (Matte, Default and
// others), in which case nothing is added.
void AddTypeParameters(const FString& TypeName, FSpecList& List)
{
	List.Group(*TypeName);
	if (TypeName == TEXT("Glass"))
	{
		List.Scalar(TEXT("RefractionIntensity"), 1.5f);
		List.Scalar(TEXT("Absorption"), 0.0f);
	}
	else if (TypeName == TEXT("Light"))
	{
		List.Scalar(TEXT("ColorMult"), 1.0f);
	}
	else if (TypeName == TEXT("Glitter"))
	{
		List.Vector(TEXT("FlakesColor"));
		List.Scalar(TEXT("FlakesNum"), 100.0f);
		List.Scalar(TEXT("FlakesSaturationVar"), 0.0f);
	}
	else if (TypeName == TEXT("Gem"))
	{
		// Gem reuses Glass's names with its own defaults: 2.4 instead of 1.5, plus Abbe.
		List.Scalar(TEXT("RefractionIntensity"), 2.4f);
		List.Scalar(TEXT("Absorption"), 0.0f);
		List.Scalar(TEXT("Abbe"), 55.0f);
	}
	else if (TypeName == TEXT("Skin"))
	{
		List.Scalar(TEXT("SSSMix"), 0.5f);
		List.Scalar(TEXT("SSSDensityScale"), 1.0f);
		// Three numbered sets of color, weight and radius. The weights default to a third each,
		// which sums to 1.
		for (const TCHAR* Index : {TEXT("1"), TEXT("2"), TEXT("3")})
		{
			List.Vector(FString(TEXT("SSSColor")) + Index);
			List.Scalar(FString(TEXT("SSSWeight")) + Index, 1.0f / 3.0f);
			List.Scalar(FString(TEXT("SSSRadius")) + Index, 1.0f);
		}
	}
	else if (TypeName == TEXT("Iridescence"))
	{
		for (const TCHAR* Index : {TEXT("1"), TEXT("2"), TEXT("3"), TEXT("4"), TEXT("5")})
		{
			List.Vector(FString(TEXT("IridescenceColor")) + Index);
		}
		List.Scalar(TEXT("IridescenceRoughness"), 0.5f);
		List.Scalar(TEXT("IridescenceHueshift"), 0.0f);
		List.Scalar(TEXT("IridescenceWeight"), 1.0f);
	}
}

void AddHairParameters(FSpecList& List)
{
	List.Group(TEXT("Hair"));
	List.Scalar(TEXT("Melanin"), 0.5f);
	List.Scalar(TEXT("Pheomelanin"), 0.0f);
	List.Scalar(TEXT("Glossiness"), 0.5f);
	List.Scalar(TEXT("GlossinessBoost"), 0.0f);
	List.Scalar(TEXT("Softness"), 0.0f);
	List.Switch(TEXT("CompensateEnergy"));
	List.Switch(TEXT("GradationColor"));
	List.Scalar(TEXT("MidPosition"), 0.5f);
	List.Vector(TEXT("MidColor"));
	List.Scalar(TEXT("TipPosition"), 1.0f);
	List.Vector(TEXT("TipColor"));
	List.Switch(TEXT("Interpolation"));
}

// Any type not listed, StaticSwitch included, gets a static switch parameter node.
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

template <typename T>
void Name(T& Node, const FTemplateParameterSpec& Spec)
{
	Node.ParameterName = FName(*Spec.Name);
	Node.Group = Spec.Group;
	Node.Desc = Spec.Name;
}

// Casts to each class GetNodeClass can make, in turn. Scalars and vectors also take their
// defaults. The 2D texture sample is matched through its base class.
void InitNode(UMaterialExpression* Node, const FTemplateParameterSpec& Spec)
{
	if (UMaterialExpressionScalarParameter* Scalar = Cast<UMaterialExpressionScalarParameter>(Node))
	{
		Name(*Scalar, Spec);
		Scalar->DefaultValue = Spec.DefaultScalar;
	}
	else if (UMaterialExpressionVectorParameter* Vector = Cast<UMaterialExpressionVectorParameter>(Node))
	{
		Name(*Vector, Spec);
		Vector->DefaultValue = Spec.DefaultColor;
	}
	else if (UMaterialExpressionTextureSampleParameter* Texture = Cast<UMaterialExpressionTextureSampleParameter>(Node))
	{
		Name(*Texture, Spec);
	}
	else if (UMaterialExpressionStaticSwitchParameter* Switch = Cast<UMaterialExpressionStaticSwitchParameter>(Node))
	{
		Name(*Switch, Spec);
	}
}
} // namespace

// The types come in TypeNames order, then Default, then Hair, and the generator saves them in this
// order.
TArray<FString> GetTemplateAssetNames()
{
	TArray<FString> Names;
	for (const TCHAR* TypeName : TypeNames)
	{
		Names.Add(FString(TEXT("M_ZEV_")) + TypeName);
	}
	Names.Add(TEXT("M_ZEV_Default"));
	Names.Add(HairTemplate);
	return Names;
}

TArray<FTemplateParameterSpec> GetTemplateParameters(const FString& AssetName)
{
	TArray<FTemplateParameterSpec> Parameters;
	FSpecList List(Parameters);
	// The hair template ends here, without the channel parameters.
	if (AssetName == HairTemplate)
	{
		AddHairParameters(List);
		return Parameters;
	}
	AddChannelParameters(List);
	// Chops the prefix's length, so a name like the Glass template's leaves "Glass" for
	// AddTypeParameters.
	AddTypeParameters(AssetName.RightChop(FString(TEXT("M_ZEV_")).Len()), List);
	return Parameters;
}

namespace
{
UMaterial* MakeMaterial(const FString& Folder, const FString& AssetName, const TArray<FTemplateParameterSpec>& Specs)
{
	// The package path is Folder/AssetName, and the material takes the asset name within it.
	// Public and standalone let it be saved and keep it past garbage collection.
	UPackage* Package = CreatePackage(*(Folder + TEXT("/") + AssetName));
	UMaterial* Material = NewObject<UMaterial>(Package, *AssetName, RF_Public | RF_Standalone);
	for (const FTemplateParameterSpec& Spec : Specs)
	{
		UMaterialExpression* Node =
			UMaterialEditingLibrary::CreateMaterialExpression(Material, GetNodeClass(Spec.Type));
		// Named after its parameter, so that the written content is the same on every run.
		Node->Rename(*(TEXT("Param_") + Spec.Name.Replace(TEXT(" "), TEXT(""))));
		InitNode(Node, Spec);
	}
	UMaterialEditingLibrary::LayoutMaterialExpressions(Material);
	return Material;
}

void UseWithBuiltMeshes(UMaterial& Material)
{
	bool bNeedsRecompile = false;
	// The meshes the plug-in builds: dynamic meshes need no usage of their own.
	Material.SetMaterialUsage(bNeedsRecompile, MATUSAGE_SkeletalMesh);
	Material.SetMaterialUsage(bNeedsRecompile, MATUSAGE_GeometryCache);
}
} // namespace

UMaterial* MakeTemplateMaterial(const FString& AssetName)
{
	UMaterial* Material = MakeMaterial(TemplateFolder, AssetName, GetTemplateParameters(AssetName));
	if (AssetName == HairTemplate)
	{
		bool bNeedsRecompile = false;
		Material->SetMaterialUsage(bNeedsRecompile, MATUSAGE_HairStrands);
	}
	else
	{
		UseWithBuiltMeshes(*Material);
	}
	// Cleared after the last change, so the package is reported clean.
	Material->GetOutermost()->SetDirtyFlag(false);
	return Material;
}

TArray<FTemplateParameterSpec> GetSubstanceTemplateParameters()
{
	TArray<FTemplateParameterSpec> Parameters;
	FSpecList List(Parameters);
	// Tiling specs come first, then one texture per output, in the order listed below.
	List.Group(TEXT("Tiling"));
	List.Switch(TEXT("Split UV"));
	List.Scalar(TEXT("U Amount"), 1.0f);
	List.Scalar(TEXT("V Amount"), 1.0f);
	List.Scalar(TEXT("U Offset"), 0.0f);
	List.Scalar(TEXT("V Offset"), 0.0f);
	List.Scalar(TEXT("UV Rotation Angle"), 0.0f);
	List.Group(TEXT("Outputs"));
	for (const TCHAR* Output : {TEXT("baseColor"), TEXT("normal"), TEXT("roughness"), TEXT("metallic"),
			 TEXT("ambientOcclusion"), TEXT("height"), TEXT("opacity"), TEXT("emissive")})
	{
		List.Texture(Output);
	}
	return Parameters;
}

UMaterial* MakeSubstanceTemplateMaterial()
{
	UMaterial* Material =
		MakeMaterial(SubstanceTemplateFolder, SubstanceTemplateName, GetSubstanceTemplateParameters());
	UseWithBuiltMeshes(*Material);
	Material->GetOutermost()->SetDirtyFlag(false);
	return Material;
}

// Makes only the names GetTemplateAssetNames gives; the Substance template is not among them.
void MakeTemplateMaterials()
{
	for (const FString& Name : GetTemplateAssetNames())
	{
		MakeTemplateMaterial(Name);
	}
}

void ReleaseTemplateMaterials()
{
	for (const FString& Name : GetTemplateAssetNames())
	{
		// Looks each package up by the same Folder/Name path MakeMaterial used. A template that
		// was never made has no package and is skipped.
		if (UPackage* Package = FindPackage(nullptr, *(FString(TemplateFolder) + TEXT("/") + Name)))
		{
			ForEachObjectWithOuter(Package, [](UObject* Object) {
				// Without RF_Standalone, the next garbage collection may take these objects once
				// nothing else holds them.
				Object->ClearFlags(RF_Standalone);
			});
		}
	}
}
} // namespace ZEVTemplateMaterials
