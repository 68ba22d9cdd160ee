// Copyright ZEV. All Rights Reserved.

#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"
#include "Editor/ZEVWeftaAnimationMemory.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "HAL/PlatformMemory.h"
#include "Misc/MessageDialog.h"
#include "ZEVWeftaClientComponent.h"

using namespace ZevWeftaCore;

namespace UE::ZEVWeftaEditor::SaveFlows
{
// Clamps negative counts to zero and multiplies in 64 bits. Example: 10,000 vertices and 300
// frames give 10,000 × 300 × 96 = 288,000,000 bytes, well beyond int32.
uint64 EstimateMeshAnimationBytes(int32 VertexCount, int32 FrameCount)
{
	constexpr uint64 BytesPerVertexAndFrame = 96;
	return uint64(FMath::Max(VertexCount, 0)) * uint64(FMath::Max(FrameCount, 0)) * BytesPerVertexAndFrame;
}

// Adds free physical and free virtual memory together.
uint64 GetAvailableMemoryBytes()
{
	const FPlatformMemoryStats Stats = FPlatformMemory::GetStats();
	return Stats.AvailablePhysical + Stats.AvailableVirtual;
}
}

// Sends one mesh-animation request per selected item, asking first whenever the estimate for that
// item exceeds free memory. If BeginSelectionSave fails, the flow stops here.
void FZEVWeftaEditor::OnSaveAsGeometryCache()
{
	using namespace UE::ZEVWeftaEditor::SaveFlows;

	TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected;
	if (!BeginSelectionSave(TEXT("Saving As GeometryCache"), Selected))
	{
		return;
	}

	bool bRequested = false;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
	{
		// Null entries are skipped and send nothing.
		if (!Item)
		{
			continue;
		}
		const ObjectTypeInfo Request{Item->GetObjectType(), WeftaDataType::MeshAnimationData};
		// The second field carries the window's unified-material toggle.
		const PackingOptions Packing{false, bUnifiedMaterial};

		// Zeros for a type without statistics: nothing to warn about.
		const FZEVWeftaObjectStats Stats = GetObjectStats(int32(Item->GetObjectType()));
		// Every item uses the same frame count from the last scene status; only the vertex count
		// differs per item.
		const uint64 Estimate = EstimateMeshAnimationBytes(Stats.VertexCount, LastSceneStatus.FrameCount);
		// The dialog opens only when the estimate is too large. Any answer but Yes skips this item
		// alone; the loop goes on with the rest.
		if (Estimate > GetAvailableMemoryBytes() &&
			FMessageDialog::Open(EAppMsgType::YesNo,
				FText::FromString(
					TEXT("There is a possibility that a crash may occur because the expected memory usage "
						 "is greater than the available memory.; Do you want to proceed?")),
				FText::FromString(TEXT("Warning"))) != EAppReturnType::Yes)
		{
			continue;
		}
		ClientComponent->SendData(WeftaMessage::ObjectData, Request, Packing);
		// Marks that a reply will come to end the notification.
		bRequested = true;
	}

	// The mesh-animation handler ends the notification when the reply arrives; without a request
	// no reply comes.
	if (!bRequested)
	{
		EndProgressNotification();
	}
}

// One avatar request is sent if any selected item is an avatar, whatever else is selected.
void FZEVWeftaEditor::OnSaveAsAnimSequence()
{
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = GetSelectedTreeItems();
	const bool bAvatarSelected = Selected.ContainsByPredicate([](const TSharedPtr<IZEVWeftaTreeItem>& Item) {
		return Item && Item->GetObjectType() == WeftaObjectType::Avatar;
	});

	// The progress runs over 3 steps, with a toast.
	BeginProgressNotification(3, FText::FromString(TEXT("Save As AnimSequence")), true);
	// -1 keeps the total of 3, so this shows step 1 of 3.
	SetProgressNotification(FText::FromString(TEXT("Preparing ZEVMesh")), 1, -1);

	if (bAvatarSelected)
	{
		// The joint-animation handler goes on when the reply arrives.
		ClientComponent->SendData(WeftaMessage::ObjectData,
			ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData},
			PackingOptions{false, bUnifiedMaterial});
		return;
	}
	// With no avatar the notification is ended here, because no reply will come to end it.
	ShowAssetSaveError(TEXT("There are no avatars selected.."));
	EndProgressNotification();
}
