/*
 * Supplies the engine's default surface material, built once on first request, and answers usage
 * and parameter queries for a material from its own flags and expressions. GetUsageByFlag reads
 * the usage flags, and SetMaterialUsage sets them, marking the package dirty only when a flag
 * changes. Parameter lookups scan the expression collection in order, so the first matching
 * expression decides.
 */
#include "Materials/Material.h"

#include "Materials/MaterialExpression.h"
#include "Materials/MaterialExpressionTextureSample.h"
#include "UObject/Package.h"

namespace
{
const TCHAR* const DefaultSurfaceMaterialPackage = TEXT("/Engine/EngineMaterials/WorldGridMaterial");
const TCHAR* const DefaultSurfaceMaterialName = TEXT("WorldGridMaterial");

// The engine's grid: a few texture samples, as loaded (all at the graph's origin until laid out).
UMaterial* MakeDefaultSurfaceMaterial()
{
	UPackage* Package = CreatePackage(DefaultSurfaceMaterialPackage);
	// Public and standalone, in a fixed package, so GetDefaultMaterial can find it again by path.
	UMaterial* Material = NewObject<UMaterial>(Package, DefaultSurfaceMaterialName, RF_Public | RF_Standalone);
	for (const TCHAR* Name : {TEXT("Grid"), TEXT("GridNormal"), TEXT("GridRoughness")})
	{
		UMaterialExpressionTextureSample* Sample = NewObject<UMaterialExpressionTextureSample>(Material, Name);
		Sample->Desc = Name;
		Material->GetExpressionCollection().AddExpression(Sample);
	}
	// Usable on every kind of mesh, as the engine's default materials are.
	Material->bUsedWithSkeletalMesh = true;
	Material->bUsedWithMorphTargets = true;
	Material->bUsedWithGeometryCache = true;
	Material->bUsedWithHairStrands = true;
	// Rooted so that garbage collection keeps it while nothing else refers to it.
	Material->AddToRoot();
	return Material;
}
} // namespace

UMaterial::UMaterial()
	: TwoSided(false)
	, bCastDynamicShadowAsMasked(false)
	, bUsedWithSkeletalMesh(false)
	, bUsedWithMorphTargets(false)
	, bUsedWithGeometryCache(false)
	, bUsedWithHairStrands(false)
{
}

UMaterial* UMaterial::GetDefaultMaterial(EMaterialDomain Domain)
{
	checkf(Domain == MD_Surface, TEXT("The stand-in has the default material of the surface domain only (asked: %d)"),
		static_cast<int32>(Domain));
	// Looks the material up before building it, so every call after the first returns the same
	// object.
	UPackage* Package = FindPackage(nullptr, DefaultSurfaceMaterialPackage);
	if (UMaterial* Existing = Package ? FindObject<UMaterial>(Package, DefaultSurfaceMaterialName) : nullptr)
	{
		return Existing;
	}
	return MakeDefaultSurfaceMaterial();
}

bool UMaterial::GetUsageByFlag(const EMaterialUsage Usage) const
{
	switch (Usage)
	{
		case MATUSAGE_SkeletalMesh:
			return bUsedWithSkeletalMesh;
		case MATUSAGE_MorphTargets:
			return bUsedWithMorphTargets;
		case MATUSAGE_GeometryCache:
			return bUsedWithGeometryCache;
		case MATUSAGE_HairStrands:
			return bUsedWithHairStrands;
		default:
			// Unknown usages fail the check; with checks off, the answer is false.
			checkf(false, TEXT("Unknown material usage %d"), static_cast<int32>(Usage));
			return false;
	}
}

bool UMaterial::SetMaterialUsage(bool& bNeedsRecompile, const EMaterialUsage Usage)
{
	// A recompile is reported only when the flag was off. For example, setting skeletal mesh usage
	// twice reports true, then false. The function itself always returns true.
	bNeedsRecompile = !GetUsageByFlag(Usage);
	switch (Usage)
	{
		case MATUSAGE_SkeletalMesh:
			bUsedWithSkeletalMesh = true;
			break;
		case MATUSAGE_MorphTargets:
			bUsedWithMorphTargets = true;
			break;
		case MATUSAGE_GeometryCache:
			bUsedWithGeometryCache = true;
			break;
		case MATUSAGE_HairStrands:
			bUsedWithHairStrands = true;
			break;
		default:
			break;
	}
	if (bNeedsRecompile)
	{
		MarkPackageDirty();
	}
	return true;
}

bool UMaterial::GetParameterValue(EMaterialParameterType Type, const FHashedMaterialParameterInfo& ParameterInfo,
	FMaterialParameterMetadata& OutResult, bool bOveriddenOnly) const
{
	// A material overrides nothing: its values are the defaults.
	if (bOveriddenOnly || ParameterInfo.Association != GlobalParameter)
	{
		return false;
	}
	for (const UMaterialExpression* Expression : ExpressionCollection.Expressions)
	{
		FMaterialParameterMetadata Meta;
		// The first expression with the requested name that yields a value of the requested type
		// wins; a same-named node of another type is skipped.
		if (Expression && Expression->GetParameterName() == ParameterInfo.Name && Expression->GetParameterValue(Meta) &&
			Meta.Value.Type == Type)
		{
			OutResult = Meta;
			return true;
		}
	}
	return false;
}

void UMaterial::GetAllParametersOfType(
	EMaterialParameterType Type, TMap<FMaterialParameterInfo, FMaterialParameterMetadata>& OutParameters) const
{
	OutParameters.Reset();
	for (const UMaterialExpression* Expression : ExpressionCollection.Expressions)
	{
		FMaterialParameterMetadata Meta;
		if (Expression && Expression->GetParameterValue(Meta) && Meta.Value.Type == Type)
		{
			const FMaterialParameterInfo Info(Expression->GetParameterName());
			// The first node of a name decides, as the material's compilation does.
			if (!OutParameters.Contains(Info))
			{
				OutParameters.Add(Info, Meta);
			}
		}
	}
}
