/*
 * Keeps a tree of scene components, each with a relative location, rotation and scale, and a world
 * transform composed with its parent's. Every setter and attachment change recomputes
 * ComponentToWorld and bounds for the component and then recursively for its children, so the tree
 * is consistent after each call. Attachment accepts only relative rules and no sockets.
 */
#include "Components/SceneComponent.h"

// Only KeepRelativeTransform passes AttachToComponent's check. The other two presets fail it.
const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(
	EAttachmentRule::SnapToTarget, false);

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation)
{
	RelativeLocation = NewLocation;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation)
{
	RelativeRotation = NewRotation;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
	RelativeScale3D = NewScale3D;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform)
{
	RelativeLocation = NewTransform.GetLocation();
	RelativeRotation = NewTransform.Rotator();
	RelativeScale3D = NewTransform.GetScale3D();
	UpdateComponentToWorld();
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	checkf(InSocketName.IsNone(), TEXT("SetupAttachment: sockets are not supported (%s)"), *InSocketName.ToString());
	if (InParent == AttachParent)
	{
		return;
	}
	// Walks up from the new parent. Meeting this component would create a cycle.
	for (const USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
	{
		checkf(Ancestor != this, TEXT("SetupAttachment: %s cannot be attached to itself or below itself"), *GetName());
	}
	// Detaching first also covers a null parent, which leaves the component as a root whose world
	// transform equals its relative one.
	RemoveFromParent();
	if (InParent)
	{
		AttachParent = InParent;
		InParent->AttachChildren.Add(this);
	}
	UpdateComponentToWorld();
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
	return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex].Get() : nullptr;
}

bool USceneComponent::AttachToComponent(
	USceneComponent* InParent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName)
{
	checkf(AttachmentRules.LocationRule == EAttachmentRule::KeepRelative &&
			AttachmentRules.RotationRule == EAttachmentRule::KeepRelative &&
			AttachmentRules.ScaleRule == EAttachmentRule::KeepRelative,
		TEXT("AttachToComponent: only relative attachment rules are supported (%s)"), *GetName());
	checkf(InParent, TEXT("AttachToComponent: %s needs a parent"), *GetName());
	SetupAttachment(InParent, InSocketName);
	return AttachParent == InParent;
}

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// A point at the component's location, with zero extent and radius. Components with geometry
	// override this.
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}

void USceneComponent::UpdateBounds()
{
	Bounds = CalcBounds(ComponentToWorld);
}

void USceneComponent::RemoveFromParent()
{
	if (!AttachParent)
	{
		return;
	}
	AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	UpdateComponentToWorld();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	RemoveFromParent();
	// Iterates over a copy, because each child's RemoveFromParent removes it from AttachChildren.
	const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child)
		{
			Child->RemoveFromParent();
		}
	}
	Super::OnComponentDestroyed(bDestroyingHierarchy);
}

void USceneComponent::UpdateComponentToWorld()
{
	const FTransform Relative = GetRelativeTransform();
	// Relative is applied before the parent's world transform. For example, a parent at X 100 with
	// no rotation and unit scale, plus a relative X of 10, gives a world X of 110.
	ComponentToWorld = AttachParent ? Relative * AttachParent->ComponentToWorld : Relative;
	UpdateBounds();
	// Children recompute after the parent, since they read its new ComponentToWorld.
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child)
		{
			Child->UpdateComponentToWorld();
		}
	}
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	// The list is cleared first and filled depth-first, with each child directly followed by its
	// own descendants.
	Children.Reset();
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child == nullptr)
		{
			continue;
		}
		Children.Add(Child);
		if (bIncludeAllDescendants)
		{
			TArray<USceneComponent*> Descendants;
			Child->GetChildrenComponents(true, Descendants);
			Children.Append(Descendants);
		}
	}
}
