#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "MaterialTypes.h"
#include "Misc/Guid.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

class UMaterial;
class USubsurfaceProfile;
class UTexture;

// The kinds of mesh a material must be compiled for besides plain static meshes. A material used
// on another kind renders the engine's default material there.
enum EMaterialUsage : int
{
	MATUSAGE_SkeletalMesh,
	MATUSAGE_MorphTargets,
	MATUSAGE_GeometryCache,
	MATUSAGE_HairStrands,
	MATUSAGE_MAX,
};

// The base of materials and material instances: what rendering and the editor ask of either.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UMaterialInterface : public UObject
{
	GENERATED_BODY()

public:
	// The material at the root of the parent chain; null for an instance without a parent.
	virtual UMaterial* GetMaterial() { return nullptr; }
	virtual const UMaterial* GetMaterial() const { return nullptr; }

	// The base properties as rendering sees them.
	virtual EBlendMode GetBlendMode() const { return BLEND_Opaque; }
	virtual bool IsTwoSided() const { return false; }
	virtual bool GetCastDynamicShadowAsMasked() const { return false; }
	virtual USubsurfaceProfile* GetSubsurfaceProfile_Internal() const { return nullptr; }

	// Whether the material is compiled for that kind of mesh.
	virtual bool CheckMaterialUsage_Concurrent(const EMaterialUsage Usage) const
	{
		(void)Usage;
		return false;
	}

	// The value of a parameter of that kind: an instance's own override, else (unless
	// bOveriddenOnly) what its parent gives, down to the material's default. False when no
	// material of the chain exposes a parameter of that kind and name.
	virtual bool GetParameterValue(EMaterialParameterType Type, const FHashedMaterialParameterInfo& ParameterInfo,
		FMaterialParameterMetadata& OutResult, bool bOveriddenOnly = false) const
	{
		(void)Type;
		(void)ParameterInfo;
		(void)OutResult;
		(void)bOveriddenOnly;
		return false;
	}

	// Every parameter of that kind the material exposes, with its current value and group.
	virtual void GetAllParametersOfType(
		EMaterialParameterType Type, TMap<FMaterialParameterInfo, FMaterialParameterMetadata>& OutParameters) const
	{
		(void)Type;
		OutParameters.Reset();
	}

	// Every texture parameter the material exposes (as GetAllParametersOfType lists them), with an
	// expression id per entry; the stand-in keeps no expression ids and gives empty ones.
	ENGINE_API void GetAllTextureParameterInfo(
		TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const;

	ENGINE_API bool GetScalarParameterValue(
		const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly = false) const;
	ENGINE_API bool GetVectorParameterValue(
		const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly = false) const;
	ENGINE_API bool GetTextureParameterValue(
		const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly = false) const;
	ENGINE_API bool GetStaticSwitchParameterValue(
		const FHashedMaterialParameterInfo& ParameterInfo, bool& OutValue, bool bOveriddenOnly = false) const;
	// The group the material editor lists an exposed parameter under (of any kind).
	ENGINE_API bool GetGroupName(const FHashedMaterialParameterInfo& ParameterInfo, FName& OutGroup) const;
};
