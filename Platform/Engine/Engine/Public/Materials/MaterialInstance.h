#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Misc/EnumClassFlags.h"
#include "Materials/MaterialInstanceBasePropertyOverrides.h"
#include "Materials/MaterialInterface.h"
#include "StaticParameterSet.h"
#include "MaterialInstance.generated.h"

class UTexture;

USTRUCT()
struct FScalarParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FMaterialParameterInfo ParameterInfo;

	UPROPERTY()
	float ParameterValue = 0.0f;
};

USTRUCT()
struct FVectorParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FMaterialParameterInfo ParameterInfo;

	UPROPERTY()
	FLinearColor ParameterValue = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
};

USTRUCT()
struct FTextureParameterValue
{
	GENERATED_BODY()

	UPROPERTY()
	FMaterialParameterInfo ParameterInfo;

	UPROPERTY()
	TObjectPtr<UTexture> ParameterValue;
};

// A material that takes its graph from a parent and overrides parameters and base properties.
//
// As in the engine, a setter stores an override under any name without asking the parent: an
// override of a name the parent does not expose is kept but changes nothing, and
// GetAllParametersOfType lists only the parent's parameters.
//
// The base properties rendering sees (GetBlendMode, ...) are cached from BasePropertyOverrides and
// the parent; a change of BasePropertyOverrides takes effect when the instance is updated:
// PostEditChange, a new parent, or a material update context that holds the instance (and
// duplication and loading, which update the copy they make).
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()

	friend class FMaterialInstanceParameterUpdateContext;

public:
	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TObjectPtr<UMaterialInterface> Parent;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FScalarParameterValue> ScalarParameterValues;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FVectorParameterValue> VectorParameterValues;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FTextureParameterValue> TextureParameterValues;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	FMaterialInstanceBasePropertyOverrides BasePropertyOverrides;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	uint8 bOverrideSubsurfaceProfile : 1;

	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TObjectPtr<USubsurfaceProfile> SubsurfaceProfile;

	ENGINE_API UMaterialInstance();

	const FStaticParameterSet& GetStaticParameters() const { return StaticParameters; }

	// Caches the base properties rendering sees from the overrides and the parent.
	ENGINE_API void UpdateOverridableBaseProperties();

	virtual UMaterial* GetMaterial() override;
	virtual const UMaterial* GetMaterial() const override;
	virtual EBlendMode GetBlendMode() const override { return CachedBlendMode; }
	virtual bool IsTwoSided() const override { return bCachedTwoSided; }
	virtual bool GetCastDynamicShadowAsMasked() const override { return bCachedCastDynamicShadowAsMasked; }
	ENGINE_API virtual USubsurfaceProfile* GetSubsurfaceProfile_Internal() const override;
	ENGINE_API virtual bool CheckMaterialUsage_Concurrent(const EMaterialUsage Usage) const override;
	ENGINE_API virtual bool GetParameterValue(EMaterialParameterType Type,
		const FHashedMaterialParameterInfo& ParameterInfo, FMaterialParameterMetadata& OutResult,
		bool bOveriddenOnly = false) const override;
	ENGINE_API virtual void GetAllParametersOfType(EMaterialParameterType Type,
		TMap<FMaterialParameterInfo, FMaterialParameterMetadata>& OutParameters) const override;
	ENGINE_API virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	ENGINE_API virtual void PostDuplicate(bool bDuplicateForPIE) override;
	ENGINE_API virtual void PostLoad() override;

protected:
	// A parent that would make a cycle is refused with a log line.
	ENGINE_API void SetParentInternal(UMaterialInterface* NewParent, bool RecacheShaders);
	ENGINE_API void SetScalarParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, float Value);
	ENGINE_API void SetVectorParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, FLinearColor Value);
	ENGINE_API void SetTextureParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, UTexture* Value);
	ENGINE_API void SetStaticSwitchParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, bool Value);

private:
	UPROPERTY()
	FStaticParameterSet StaticParameters;

	TEnumAsByte<EBlendMode> CachedBlendMode = BLEND_Opaque;
	bool bCachedTwoSided = false;
	bool bCachedCastDynamicShadowAsMasked = false;
};

// Which overrides a parameter-update context clears when it begins.
enum class EMaterialInstanceClearParameterFlag : uint8
{
	None = 0,
	// Scalar and vector overrides.
	Numeric = 1 << 0,
	Texture = 1 << 1,
	// Static switch overrides.
	Static = 1 << 2,
	All = Numeric | Texture | Static,
};
ENUM_CLASS_FLAGS(EMaterialInstanceClearParameterFlag)

// Changes the parameter overrides of a material instance as one edit: the overrides that the flags
// name are cleared when the context begins, values are set through it, and the instance is updated
// once when it ends.
class FMaterialInstanceParameterUpdateContext
{
public:
	ENGINE_API explicit FMaterialInstanceParameterUpdateContext(UMaterialInstance* InInstance,
		EMaterialInstanceClearParameterFlag ClearFlags = EMaterialInstanceClearParameterFlag::None);
	ENGINE_API ~FMaterialInstanceParameterUpdateContext();

	FMaterialInstanceParameterUpdateContext(const FMaterialInstanceParameterUpdateContext&) = delete;
	FMaterialInstanceParameterUpdateContext& operator=(const FMaterialInstanceParameterUpdateContext&) = delete;

	// Overrides the parameter with the metadata's value, of the value's type.
	ENGINE_API void SetParameterValueEditorOnly(
		const FMaterialParameterInfo& ParameterInfo, const FMaterialParameterMetadata& Meta);

private:
	UMaterialInstance* Instance;
};
