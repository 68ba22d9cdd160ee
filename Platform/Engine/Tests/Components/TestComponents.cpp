/*
 * Counts each life-cycle hook around the base call: registers after Super returns, unregisters and
 * destructions before calling it.
 */
#include "TestComponents.h"

int32 UTestRecordingComponent::TotalUnregisterCount = 0;

void UTestRecordingComponent::OnRegister()
{
	Super::OnRegister();
	++RegisterCount;
}

void UTestRecordingComponent::OnUnregister()
{
	++UnregisterCount;
	++TotalUnregisterCount;
	Super::OnUnregister();
}

void UTestRecordingComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	++DestroyedCount;
	Super::OnComponentDestroyed(bDestroyingHierarchy);
}
