// Copyright ZEV. All Rights Reserved.

#include "AssetRegistry/AssetRegistryModule.h"
#include "EditorAssetLibrary.h"
#include "Engine/SubsurfaceProfile.h"
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "ObjectTools.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"
#include "WeftaMaterialTypes.h"
#include "ZEVRuntimeUtils.h"

namespace UE::ZEVWeftaEditor::Materials
{
namespace
{
using ZevWeftaCore::MaterialChannel;
using ZevWeftaCore::MaterialChannelData;
using ZevWeftaCore::MaterialType;

/** Turns of a full circle per degree: the templates rotate their texture coordinates in turns. */
constexpr float TurnsPerDegree = 0.0027777778f;

/** Keys of MaterialChannelData::Values. */
constexpr int32 IntensityKey = 0;
constexpr int32 BaseValueKey = 1;
/** A Roughness channel uses its map only when it carries this key too. */
constexpr int32 RoughnessMapKey = 3;

// Returns null for any channel value not listed, which makes SetChannel skip the channel.
const TCHAR* GetChannelName(MaterialChannel Channel)
{
	switch (Channel)
	{
		case MaterialChannel::BaseColor:
			return TEXT("BaseColor");
		case MaterialChannel::Normal:
			return TEXT("Normal");
		case MaterialChannel::Roughness:
			return TEXT("Roughness");
		case MaterialChannel::Metallic:
			return TEXT("Metallic");
		case MaterialChannel::Specular:
			return TEXT("Specular");
		case MaterialChannel::Opacity:
			return TEXT("Opacity");
	}
	return nullptr;
}

const float* FindValue(const MaterialChannelData& Data, int32 Key)
{
	const auto It = Data.Values.find(Key);
	// The pointer refers into Data's own map, so it is valid only while Data is alive and
	// unchanged.
	return It != Data.Values.end() ? &It->second : nullptr;
}

FLinearColor ToLinearColor(const ZevWeftaCore::Vec3& Vector)
{
	return FLinearColor(ZEVRuntimeUtils::ToFVector3f(Vector));
}

/** The parameters of one instance, by name. */
class FParameterWriter
{
public:
	// Holds a reference only: the instance must outlive the writer.
	explicit FParameterWriter(UMaterialInstanceConstant& InInstance)
		: Instance(InInstance)
	{
	}

	void Scalar(const FString& Name, float Value) const
	{
		// Each setter addresses the global parameter of that name, with no layer information.
		Instance.SetScalarParameterValueEditorOnly(FMaterialParameterInfo(*Name), Value);
	}

	/** A value the record may lack: without it the template's value stays. */
	void ScalarIfPresent(const FString& Name, const float* Value) const
	{
		if (Value)
		{
			Scalar(Name, *Value);
		}
	}

	void Vector(const FString& Name, const FLinearColor& Value) const
	{
		Instance.SetVectorParameterValueEditorOnly(FMaterialParameterInfo(*Name), Value);
	}

	void Texture(const FString& Name, UTexture* Value) const
	{
		Instance.SetTextureParameterValueEditorOnly(FMaterialParameterInfo(*Name), Value);
	}

	void StaticSwitch(const FString& Name, bool bValue) const
	{
		Instance.SetStaticSwitchParameterValueEditorOnly(FMaterialParameterInfo(*Name), bValue);
	}

	// For settings that are not parameters, such as the blend-mode override and the subsurface
	// profile.
	UMaterialInstanceConstant& GetInstance() const { return Instance; }

private:
	UMaterialInstanceConstant& Instance;
};

/**
 * The map of a channel and how it is laid on the surface. False, setting nothing, when the
 * channel's image is not in the texture set (a null texture under the key still counts).
 */
bool SetTextureBlock(const FParameterWriter& Writer, const FString& Channel, const MaterialChannelData& Data,
	const TMap<uint32, TObjectPtr<UTexture2D>>& Textures)
{
	// Textures are keyed by the image key cast to unsigned.
	const TObjectPtr<UTexture2D>* Texture = Textures.Find(static_cast<uint32>(Data.ImageKey));
	if (!Texture)
	{
		return false;
	}
	// Parameter names are the channel name plus a suffix, e.g. Roughness_Texture and
	// Roughness_UOffset.
	Writer.StaticSwitch(Channel + TEXT("_HasMap"), true);
	Writer.Texture(Channel + TEXT("_Texture"), Texture->Get());
	const FTransform3f UV = ZEVRuntimeUtils::ToFTransfrom3f(Data.UVTransform);
	// Degrees about Z become turns, so 90 degrees gives 0.25; the Z parts of scale and translation
	// are not used.
	Writer.Scalar(Channel + TEXT("_Angle"), UV.GetRotation().Euler().Z * TurnsPerDegree);
	Writer.Scalar(Channel + TEXT("_UAmount"), UV.GetScale3D().X);
	Writer.Scalar(Channel + TEXT("_VAmount"), UV.GetScale3D().Y);
	Writer.Scalar(Channel + TEXT("_UOffset"), UV.GetTranslation().X);
	Writer.Scalar(Channel + TEXT("_VOffset"), UV.GetTranslation().Y);
	return true;
}

void SetChannel(const FParameterWriter& Writer, MaterialChannel Channel, const MaterialChannelData& Data,
	const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, bool bOverrideBlendMode)
{
	// Unknown channels return before anything is written.
	const TCHAR* ChannelName = GetChannelName(Channel);
	if (!ChannelName)
	{
		return;
	}
	const FString Name(ChannelName);

	// What the channel sets whether or not it has a map.
	switch (Channel)
	{
		case MaterialChannel::BaseColor:
		{
			// The colour under key 0; without it the base colour is opaque white.
			const auto Color = Data.Colors.find(0);
			Writer.Vector(Name,
				Color != Data.Colors.end() ? FLinearColor(ZEVRuntimeUtils::ToFVector4f(Color->second))
										   : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
			break;
		}
		case MaterialChannel::Normal:
			break;
		case MaterialChannel::Opacity:
			// Opacity writes its base value as the default case does, then may also change the
			// blend mode.
			Writer.ScalarIfPresent(Name, FindValue(Data, BaseValueKey));
			if (bOverrideBlendMode)
			{
				OverrideBlendModeForOpacity(Writer.GetInstance());
			}
			break;
		default:
			Writer.ScalarIfPresent(Name, FindValue(Data, BaseValueKey));
			break;
	}

	// A Roughness channel without key 3 keeps only its base value and gets no map.
	if (Channel == MaterialChannel::Roughness && !FindValue(Data, RoughnessMapKey))
	{
		return;
	}
	// Nothing below is written when the channel's image is missing from Textures.
	if (!SetTextureBlock(Writer, Name, Data, Textures))
	{
		return;
	}

	// What comes with the map.
	const float* Intensity = FindValue(Data, IntensityKey);
	switch (Channel)
	{
		case MaterialChannel::BaseColor:
			// With a map, base colour intensity is always 1, whatever the record holds.
			Writer.Scalar(Name + TEXT("_Intensity"), 1.0f);
			break;
		case MaterialChannel::Normal:
			// Unlike the other channels, a missing intensity is written as 0 rather than left to
			// the template.
			Writer.Scalar(Name + TEXT("_Intensity"), Intensity ? *Intensity : 0.0f);
			break;
		case MaterialChannel::Opacity:
			if (Intensity)
			{
				// Alpha mode is switched on only for an intensity of exactly 1, and off for any
				// other value present.
				Writer.StaticSwitch(TEXT("Opacity_AlphaMode"), *Intensity == 1.0f);
			}
			break;
		default:
			Writer.ScalarIfPresent(Name + TEXT("_Intensity"), Intensity);
			break;
	}
}

/** The skin's scattering. The radius sets how far light travels, the density scale how many scene units a centimetre is, the mix the share of the second specular lobe. */
USubsurfaceProfile* MakeSkinProfile(const ZevWeftaCore::Material& Mat)
{
	// Made in the transient package with no flags; the instance refers to it through
	// SubsurfaceProfile.
	USubsurfaceProfile* Profile = NewObject<USubsurfaceProfile>(GetTransientPackage(), NAME_None, RF_NoFlags);
	FSubsurfaceProfileStruct& Settings = Profile->Settings;
	Settings.SurfaceAlbedo = ToLinearColor(Mat.SSSColor1);
	Settings.MeanFreePathColor = ToLinearColor(Mat.SSSColor2);
	Settings.Tint = ToLinearColor(Mat.SSSColor3);
	Settings.bEnableBurley = true;
	Settings.bEnableMeanFreePath = true;
	// Only the first radius sets the mean free path; all three radii are still written as
	// parameters below.
	Settings.MeanFreePathDistance = Mat.SSSRadius1;
	Settings.WorldUnitScale = Mat.SSSDensityScale;
	Settings.LobeMix = Mat.SSSMix;
	return Profile;
}

// Types without a case, such as Matte, add no parameters beyond those of the channels.
void SetTypeParameters(const FParameterWriter& Writer, const ZevWeftaCore::Material& Mat)
{
	switch (Mat.Type)
	{
		case MaterialType::Glass:
			Writer.Scalar(TEXT("RefractionIntensity"), Mat.GlassRefractionIntensity);
			Writer.Scalar(TEXT("Absorption"), Mat.GlassAbsorption);
			break;
		case MaterialType::Light:
			Writer.Scalar(TEXT("ColorMult"), Mat.ColorMult);
			break;
		case MaterialType::Glitter:
			Writer.Vector(TEXT("FlakesColor"), ToLinearColor(Mat.FlakesColor));
			Writer.Scalar(TEXT("FlakesNum"), Mat.FlakesNum);
			Writer.Scalar(TEXT("FlakesSaturationVar"), Mat.FlakesSaturationVar);
			break;
		case MaterialType::Gem:
			Writer.Scalar(TEXT("RefractionIntensity"), Mat.GemRefractionIntensity);
			Writer.Scalar(TEXT("Absorption"), Mat.GemAbsorption);
			Writer.Scalar(TEXT("Abbe"), Mat.GemAbbe);
			break;
		case MaterialType::Skin:
		{
			UMaterialInstanceConstant& Instance = Writer.GetInstance();
			// The profile override and its object go on the instance directly, because they are
			// not parameters.
			Instance.bOverrideSubsurfaceProfile = true;
			Instance.SubsurfaceProfile = MakeSkinProfile(Mat);
			Writer.Scalar(TEXT("SSSMix"), Mat.SSSMix);
			Writer.Scalar(TEXT("SSSDensityScale"), Mat.SSSDensityScale);
			const ZevWeftaCore::Vec3* Colors[] = {&Mat.SSSColor1, &Mat.SSSColor2, &Mat.SSSColor3};
			const float Weights[] = {Mat.SSSWeight1, Mat.SSSWeight2, Mat.SSSWeight3};
			const float Radii[] = {Mat.SSSRadius1, Mat.SSSRadius2, Mat.SSSRadius3};
			// The three arrays are aligned by index, giving SSSColor1, SSSWeight1 and SSSRadius1
			// up to the suffix 3.
			for (int32 Index = 0; Index < 3; ++Index)
			{
				const FString Suffix = FString::FromInt(Index + 1);
				Writer.Vector(TEXT("SSSColor") + Suffix, ToLinearColor(*Colors[Index]));
				Writer.Scalar(TEXT("SSSWeight") + Suffix, Weights[Index]);
				Writer.Scalar(TEXT("SSSRadius") + Suffix, Radii[Index]);
			}
			break;
		}
		case MaterialType::Iridescence:
		{
			const ZevWeftaCore::Vec3* Colors[] = {&Mat.IridescenceColor1, &Mat.IridescenceColor2,
				&Mat.IridescenceColor3, &Mat.IridescenceColor4, &Mat.IridescenceColor5};
			for (int32 Index = 0; Index < 5; ++Index)
			{
				// Written as IridescenceColor1 to IridescenceColor5.
				Writer.Vector(TEXT("IridescenceColor") + FString::FromInt(Index + 1), ToLinearColor(*Colors[Index]));
			}
			Writer.Scalar(TEXT("IridescenceRoughness"), Mat.IridescenceRoughness);
			Writer.Scalar(TEXT("IridescenceHueshift"), Mat.IridescenceHueshift);
			Writer.Scalar(TEXT("IridescenceWeight"), Mat.IridescenceWeight);
			break;
		}
		default:
			break;
	}
}

FString MakeTemplatePath(const FString& AssetName)
{
	// The asset name repeats as package and object: M_ZEV_Skin gives
	// TemplateFolder/M_ZEV_Skin.M_ZEV_Skin.
	return FString::Format(TEXT("{0}/{1}.{1}"), {FString(TemplateFolder), AssetName});
}

/** The type's template material, or the default template when the plug-in's content has none for the type. */
UMaterial* LoadTemplateMaterial(const FString& TypeName)
{
	FString Path = MakeTemplatePath(TEXT("M_ZEV_") + TypeName);
	if (!UEditorAssetLibrary::DoesAssetExist(Path))
	{
		// The fallback's existence is not checked; a failed load is caught below.
		Path = MakeTemplatePath(TEXT("M_ZEV_Default"));
	}
	UMaterial* Template = LoadObject<UMaterial>(GetTransientPackage(), *Path, nullptr, LOAD_None);
	if (!Template)
	{
		UE_LOG(LogTemp, Error,
			TEXT("The plug-in's template material %s could not be loaded: the material of type %s has no parent."),
			*Path, TypeName.IsEmpty() ? TEXT("(none)") : *TypeName);
	}
	// Null when loading failed; the caller uses it as the parent anyway.
	return Template;
}
} // namespace

FString GetMaterialTypeName(int32 Type)
{
	// Indexed by the numeric type, so this order is what maps a type to its template name, e.g. 12
	// to Skin.
	static const TCHAR* const Names[] = {TEXT("Matte"), TEXT("Shiny"), TEXT("Metal"), TEXT("Plastic"), TEXT("Leather"),
		TEXT("Silk"), TEXT("Velvet"), TEXT("Glass"), TEXT("Fur"), TEXT("Light"), TEXT("Glitter"), TEXT("Gem"),
		TEXT("Skin"), TEXT("Iridescence"), TEXT("KnitWear")};
	// An out-of-range type gives an empty name, and LoadTemplateMaterial then looks for M_ZEV_
	// before the default template.
	return Type >= 0 && Type < static_cast<int32>(UE_ARRAY_COUNT(Names)) ? FString(Names[Type]) : FString();
}

void CreateTemplateMaterialInstance(UObject* Outer, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures,
	const ZevWeftaCore::Material& Mat, UMaterialInterface*& OutMaterial, bool bForceTranslucent)
{
	const FString TypeName = GetMaterialTypeName(static_cast<int32>(Mat.Type));
	UMaterial* Parent = LoadTemplateMaterial(TypeName);

	// Named after the material alone, so a material keeps its instance name in every mesh.
	const FString InstanceName = AssetCreation::StripToIdentifierChars(FString::Format(TEXT("MI_{0}_{1}_{2}"),
		{ObjectTools::SanitizeObjectName(UTF8_TO_TCHAR(Mat.Name.c_str())), TypeName, FString::FromInt(Mat.Id)}));
	UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(Outer, *InstanceName, RF_NoFlags);
	// A null Parent from a failed load leaves the instance without a parent; parameters are still
	// written.
	Instance->SetParentEditorOnly(Parent, true);
	// The caller receives the instance before any parameter is written.
	OutMaterial = Instance;

	const FParameterWriter Writer(*Instance);
	// Channels are written in the map's order; the Opacity channel may change the blend-mode
	// override here, before bForceTranslucent is applied.
	for (const auto& [Channel, Data] : Mat.Channels)
	{
		SetChannel(Writer, Channel, Data, Textures, Mat.bOverrideBlendMode);
	}
	// Type parameters are written after all channels.
	SetTypeParameters(Writer, Mat);

	FMaterialInstanceBasePropertyOverrides& Overrides = Instance->BasePropertyOverrides;
	// Forcing translucency replaces whatever blend mode the channels chose.
	if (bForceTranslucent)
	{
		Overrides.bOverride_BlendMode = true;
		Overrides.BlendMode = BLEND_Translucent;
	}
	// A translucent surface casts the shadow of its opacity mask rather than none.
	if (Overrides.BlendMode == BLEND_Translucent)
	{
		Overrides.bOverride_CastDynamicShadowAsMasked = true;
		Overrides.bCastDynamicShadowAsMasked = true;
	}

	// Public as well, so that the meshes of other packages may refer to it once it is saved.
	Instance->SetFlags(RF_Public | RF_Standalone);
	// The same closing sequence as for the default material copy: mark the package dirty, let the
	// instance apply its edits, and register it as a new asset.
	Instance->MarkPackageDirty();
	Instance->PostEditChange();
	FAssetRegistryModule::AssetCreated(Instance);
}
} // namespace UE::ZEVWeftaEditor::Materials
