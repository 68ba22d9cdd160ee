/*
 * Shows a groom asset's strands as line segments. Setting the asset refreshes the bounds and the
 * render state. CreateSceneProxy picks a single colour, and the proxy copies every strand into
 * world-space segments once, so later changes to the strands appear only after the render state is
 * rebuilt.
 */
#include "GroomComponent.h"

#include "SceneManagement.h"
#include "SoftwareSceneRenderer.h"

void UGroomComponent::SetGroomAsset(UGroomAsset* Asset)
{
	GroomAsset = Asset;
	UpdateBounds();
	MarkRenderStateDirty();
}

FBoxSphereBounds UGroomComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// ForceInit starts an invalid box. With no points it stays invalid, and the base class bounds
	// are used instead.
	FBox LocalBox(ForceInit);
	if (GroomAsset)
	{
		for (const FHairDescriptionGroup& Group : GroomAsset->GetHairDescriptionGroupsRef().HairGroups)
		{
			for (const FVector3f& Point : Group.Strands.StrandsPoints.PointsPosition)
			{
				LocalBox += FVector(Point);
			}
		}
	}
	return LocalBox.IsValid ? FBoxSphereBounds(LocalBox).TransformBy(LocalToWorld) : Super::CalcBounds(LocalToWorld);
}

namespace
{
class FGroomPreviewProxy : public FPrimitiveSceneProxy
{
public:
	FGroomPreviewProxy(const UGroomComponent& Component, const FLinearColor& InColor)
		: Color(InColor)
	{
		const FTransform& ToWorld = Component.GetComponentTransform();
		for (const FHairDescriptionGroup& Group : Component.GroomAsset->GetHairDescriptionGroupsRef().HairGroups)
		{
			const FHairStrandsPoints& Points = Group.Strands.StrandsPoints;
			const FHairStrandsCurves& Curves = Group.Strands.StrandsCurves;
			for (int32 Curve = 0; Curve < Curves.Num(); ++Curve)
			{
				const int32 First = Curves.CurvesOffset[Curve];
				// A strand of N points gives N-1 segments. Offset 5 with count 3 draws segments
				// 5-6 and 6-7, and a one-point strand draws nothing.
				for (int32 Point = First + 1; Point < First + Curves.CurvesCount[Curve]; ++Point)
				{
					Segments.Add(
						TPair<FVector, FVector>(ToWorld.TransformPosition(FVector(Points.PointsPosition[Point - 1])),
							ToWorld.TransformPosition(FVector(Points.PointsPosition[Point]))));
				}
			}
		}
	}

	void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View) const override
	{
		(void)View;
		for (const TPair<FVector, FVector>& Segment : Segments)
		{
			PDI->DrawLine(Segment.Key, Segment.Value, Color, SDPG_World);
		}
	}

private:
	FLinearColor Color;
	TArray<TPair<FVector, FVector>> Segments;
};
}

FPrimitiveSceneProxy* UGroomComponent::CreateSceneProxy()
{
	// Without an asset there is no proxy, so nothing is drawn.
	if (!GroomAsset)
	{
		return nullptr;
	}
	const UMaterialInterface* Material = GetMaterial(0);
	if (!Material && GroomAsset->GetHairGroupsMaterials().Num() > 0)
	{
		Material = GroomAsset->GetHairGroupsMaterials()[0].Material;
	}
	const FLinearColor Color =
		Material ? FSoftwareSceneRenderer::GetMaterialColor(Material) : FLinearColor(0.3f, 0.2f, 0.1f, 1.0f);
	return new FGroomPreviewProxy(*this, Color);
}
