// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaExportOptions.h"

#include "UObject/UnrealType.h"

bool UZEVStaticMeshWeftaExportOption::CanEditChange(const FProperty* InProperty) const
{
	// Only staticMesh is locked here. Every other property, and a null property, goes to the base
	// class.
	if (InProperty && InProperty->GetFName() == GET_MEMBER_NAME_CHECKED(UZEVStaticMeshWeftaExportOption, staticMesh))
	{
		return false;
	}
	return Super::CanEditChange(InProperty);
}

bool UZEVSkeletalMeshWeftaExportOption::CanEditChange(const FProperty* InProperty) const
{
	// A null property counts as editable without asking the base class.
	if (InProperty == nullptr)
	{
		return true;
	}
	// Every option only shows what the animation editor provided.
	static const FName ReadOnlyNames[] = {
		GET_MEMBER_NAME_CHECKED(UZEVSkeletalMeshWeftaExportOption, baseSkeleton),
		GET_MEMBER_NAME_CHECKED(UZEVSkeletalMeshWeftaExportOption, targetComponents),
		GET_MEMBER_NAME_CHECKED(UZEVSkeletalMeshWeftaExportOption, animationAsset),
		GET_MEMBER_NAME_CHECKED(UZEVSkeletalMeshWeftaExportOption, refSkeleton),
		GET_MEMBER_NAME_CHECKED(UZEVSkeletalMeshWeftaExportOption, previewSkelMeshComponent),
	};
	// Any property other than these five is editable, and the base class is never consulted on
	// this path.
	for (const FName& Name : ReadOnlyNames)
	{
		if (InProperty->GetFName() == Name)
		{
			return false;
		}
	}
	return true;
}
