#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Math/BoxSphereBounds.h"
#include "SceneComponent.generated.h"

// A component with a place in its scene: a transform relative to the component
// it is attached to (or to the scene's origin when it has no parent). The
// component-to-world transform is the relative transform composed with the
// parent's, kept up to date for the component and its children whenever a
// transform or an attachment changes, together with the component's world bounds.
UCLASS(BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const;

	void SetRelativeLocation(const FVector& NewLocation);
	void SetRelativeRotation(const FRotator& NewRotation);
	void SetRelativeScale3D(const FVector& NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform);

	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }

	// Attaches the component to InParent (null: to nothing), keeping its
	// relative transform. A component attached elsewhere is detached first;
	// attaching to itself or below itself is an error.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);

	USceneComponent* GetAttachParent() const { return AttachParent; }
	const TArray<TObjectPtr<USceneComponent>>& GetAttachChildren() const { return AttachChildren; }
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	USceneComponent* GetChildComponent(int32 ChildIndex) const;
	// The components attached to this one: only the direct ones, or every descendant, depth first
	// (each child followed by its own descendants) in attachment order. Children is emptied first.
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;

	// Attaches the component to InParent. Only the relative rules are supported: the component keeps
	// its relative transform. Returns whether the component is now attached to InParent.
	bool AttachToComponent(
		USceneComponent* InParent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName = NAME_None);

	// The bounds of the component in world space for a given placement; a plain scene component is
	// a point at its location.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	// Recomputes Bounds from the current component-to-world transform.
	void UpdateBounds();

	EComponentMobility::Type GetMobility() const { return Mobility; }
	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

	// The world bounds as of the last transform change or UpdateBounds.
	FBoxSphereBounds Bounds = FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.0);

protected:
	// Detaches from the parent and lets the children go (they keep their relative transforms).
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) override;

private:
	void RemoveFromParent();
	void UpdateComponentToWorld();

	UPROPERTY()
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY()
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY()
	FVector RelativeScale3D = FVector::OneVector;

	UPROPERTY()
	TObjectPtr<USceneComponent> AttachParent;

	UPROPERTY()
	TArray<TObjectPtr<USceneComponent>> AttachChildren;

	FTransform ComponentToWorld = FTransform::Identity;
	EComponentMobility::Type Mobility = EComponentMobility::Movable;
};
