#include "Components/DynamicMeshComponent.h"

UDynamicMeshComponent::UDynamicMeshComponent()
{
	MeshObject = CreateDefaultSubobject<UDynamicMesh>(TEXT("DynamicMesh"));
}

void UDynamicMeshComponent::SetMesh(UE::Geometry::FDynamicMesh3&& MoveMesh)
{
	MeshObject->SetMesh(MoveTemp(MoveMesh));
	NotifyMeshUpdated();
}

void UDynamicMeshComponent::NotifyMeshUpdated()
{
	++MeshUpdateCount;
	UpdateBounds();
	MarkRenderStateDirty();
}

FBoxSphereBounds UDynamicMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FBox LocalBox(MeshObject->GetMeshRef().GetBounds());
	return LocalBox.IsValid ? FBoxSphereBounds(LocalBox).TransformBy(LocalToWorld) : Super::CalcBounds(LocalToWorld);
}
