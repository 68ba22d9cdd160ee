// Copyright ZEV. All Rights Reserved.

#include "Engine/PreviewMeshCollection.h"

#include "Engine/SkeletalMesh.h"

// Loads each entry synchronously, skips entries that yield no mesh, and appends to OutList without
// clearing it.
void UPreviewMeshCollection::GetPreviewSkeletalMeshes(TArray<USkeletalMesh*>& OutList) const
{
	for (const FPreviewMeshCollectionEntry& Entry : SkeletalMeshes)
	{
		if (USkeletalMesh* Mesh = Entry.SkeletalMesh.LoadSynchronous())
		{
			OutList.Add(Mesh);
		}
	}
}
