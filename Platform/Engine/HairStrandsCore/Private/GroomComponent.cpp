#include "GroomComponent.h"

void UGroomComponent::SetGroomAsset(UGroomAsset* Asset)
{
	GroomAsset = Asset;
	UpdateBounds();
	MarkRenderStateDirty();
}

FBoxSphereBounds UGroomComponent::CalcBounds(const FTransform& LocalToWorld) const
{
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
