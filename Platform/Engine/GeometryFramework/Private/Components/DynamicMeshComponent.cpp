/*
 * Connects a component to the dynamic mesh it owns. Edits reach the mesh either through SetMesh or
 * in place, and NotifyMeshUpdated then bumps the update count, recomputes the bounds and marks the
 * render state dirty so that CreateSceneProxy builds a new proxy. The proxy copies world-space
 * vertex positions and per-triangle colours when it is created, so later edits show only after
 * another notification.
 */
#include "Components/DynamicMeshComponent.h"

#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "SceneManagement.h"
#include "SoftwareSceneRenderer.h"

UDynamicMeshComponent::UDynamicMeshComponent()
{
	// The constructor creates the mesh subobject, so GetMesh and CalcBounds dereference MeshObject
	// without a check.
	MeshObject = CreateDefaultSubobject<UDynamicMesh>(TEXT("DynamicMesh"));
}

void UDynamicMeshComponent::SetMesh(UE::Geometry::FDynamicMesh3&& MoveMesh)
{
	MeshObject->SetMesh(MoveTemp(MoveMesh));
	// Moving the mesh in does not by itself update the bounds or the rendering; the notification
	// does.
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
	// A mesh without vertices gives an invalid box, so the base class bounds are used instead.
	return LocalBox.IsValid ? FBoxSphereBounds(LocalBox).TransformBy(LocalToWorld) : Super::CalcBounds(LocalToWorld);
}

namespace
{
class FDynamicMeshPreviewProxy : public FPrimitiveSceneProxy
{
public:
	explicit FDynamicMeshPreviewProxy(const UDynamicMeshComponent& Component)
	{
		const UE::Geometry::FDynamicMesh3& Mesh = *Component.GetMesh();
		const FTransform& ToWorld = Component.GetComponentTransform();
		// Positions are added in vertex-index order, and the draw step indexes them by each
		// triangle's vertex ids.
		for (const int32 VertexID : Mesh.VertexIndicesItr())
		{
			Positions.Add(ToWorld.TransformPosition(Mesh.GetVertex(VertexID)));
		}
		const UE::Geometry::FDynamicMeshMaterialAttribute* MaterialIDs =
			Mesh.HasAttributes() ? Mesh.Attributes()->GetMaterialID() : nullptr;
		TMap<int32, FLinearColor> SlotColors;
		for (const int32 TriangleID : Mesh.TriangleIndicesItr())
		{
			// Without attributes every triangle uses slot 0. Each slot's colour is looked up once
			// and cached in SlotColors: 1000 triangles over 2 slots make only 2 lookups.
			const int32 Slot = MaterialIDs ? MaterialIDs->GetValue(TriangleID) : 0;
			if (!SlotColors.Contains(Slot))
			{
				SlotColors.Add(Slot, FSoftwareSceneRenderer::GetMaterialColor(Component.GetMaterial(Slot)));
			}
			Triangles.Add(FTriangleToDraw{Mesh.GetTriangle(TriangleID), SlotColors[Slot]});
		}
	}

	void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View) const override
	{
		(void)View;
		for (const FTriangleToDraw& Triangle : Triangles)
		{
			PDI->DrawTriangle(Positions[Triangle.Vertices.A], Positions[Triangle.Vertices.B],
				Positions[Triangle.Vertices.C], Triangle.Color);
		}
	}

private:
	struct FTriangleToDraw
	{
		UE::Geometry::FIndex3i Vertices;
		FLinearColor Color;
	};
	TArray<FVector> Positions;
	TArray<FTriangleToDraw> Triangles;
};
}

FPrimitiveSceneProxy* UDynamicMeshComponent::CreateSceneProxy()
{
	return new FDynamicMeshPreviewProxy(*this);
}
