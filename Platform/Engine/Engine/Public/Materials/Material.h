#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Containers/ArrayView.h"
#include "MaterialDomain.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

class UMaterialExpression;

// The nodes of a material's graph.
USTRUCT()
struct FMaterialExpressionCollection
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<TObjectPtr<UMaterialExpression>> Expressions;

	void AddExpression(UMaterialExpression* Expression) { Expressions.Add(Expression); }
	void RemoveExpression(UMaterialExpression* Expression) { Expressions.Remove(Expression); }
};

// A material asset: a graph of expressions and the base properties it is compiled with. The
// stand-in compiles nothing; the expressions that are parameters are what instances override.
UCLASS(MinimalAPI, BlueprintType)
class UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Material")
	TEnumAsByte<EMaterialDomain> MaterialDomain = MD_Surface;

	UPROPERTY(EditAnywhere, Category = "Material")
	TEnumAsByte<EBlendMode> BlendMode = BLEND_Opaque;

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 TwoSided : 1;

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 bCastDynamicShadowAsMasked : 1;

	UPROPERTY(EditAnywhere, Category = "Usage")
	uint8 bUsedWithSkeletalMesh : 1;

	UPROPERTY(EditAnywhere, Category = "Usage")
	uint8 bUsedWithMorphTargets : 1;

	UPROPERTY(EditAnywhere, Category = "Usage")
	uint8 bUsedWithGeometryCache : 1;

	UPROPERTY(EditAnywhere, Category = "Usage")
	uint8 bUsedWithHairStrands : 1;

	UPROPERTY(EditAnywhere, Category = "Material")
	TObjectPtr<USubsurfaceProfile> SubsurfaceProfile;

	ENGINE_API UMaterial();

	// The engine's material for a domain, drawn where a material is missing or cannot be used. The
	// stand-in has the surface domain's (/Engine/EngineMaterials/WorldGridMaterial) only.
	ENGINE_API static UMaterial* GetDefaultMaterial(EMaterialDomain Domain);

	FMaterialExpressionCollection& GetExpressionCollection() { return ExpressionCollection; }
	const FMaterialExpressionCollection& GetExpressionCollection() const { return ExpressionCollection; }
	TConstArrayView<TObjectPtr<UMaterialExpression>> GetExpressions() const { return ExpressionCollection.Expressions; }

	// Switches a usage on; bNeedsRecompile tells whether it was off.
	ENGINE_API bool SetMaterialUsage(bool& bNeedsRecompile, const EMaterialUsage Usage);
	ENGINE_API bool GetUsageByFlag(const EMaterialUsage Usage) const;

	virtual UMaterial* GetMaterial() override { return this; }
	virtual const UMaterial* GetMaterial() const override { return this; }
	virtual EBlendMode GetBlendMode() const override { return BlendMode; }
	virtual bool IsTwoSided() const override { return TwoSided; }
	virtual bool GetCastDynamicShadowAsMasked() const override { return bCastDynamicShadowAsMasked; }
	virtual USubsurfaceProfile* GetSubsurfaceProfile_Internal() const override { return SubsurfaceProfile; }
	virtual bool CheckMaterialUsage_Concurrent(const EMaterialUsage Usage) const override
	{
		return GetUsageByFlag(Usage);
	}
	ENGINE_API virtual bool GetParameterValue(EMaterialParameterType Type,
		const FHashedMaterialParameterInfo& ParameterInfo, FMaterialParameterMetadata& OutResult,
		bool bOveriddenOnly = false) const override;
	ENGINE_API virtual void GetAllParametersOfType(EMaterialParameterType Type,
		TMap<FMaterialParameterInfo, FMaterialParameterMetadata>& OutParameters) const override;

private:
	UPROPERTY()
	FMaterialExpressionCollection ExpressionCollection;
};
