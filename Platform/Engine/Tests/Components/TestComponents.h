#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "TestComponents.generated.h"

// Counts the life-cycle calls it receives.
UCLASS()
class UTestRecordingComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	int32 RegisterCount = 0;
	int32 UnregisterCount = 0;
	int32 DestroyedCount = 0;

	// OnUnregister calls of all test components, also of those already gone.
	static int32 TotalUnregisterCount;

protected:
	virtual void OnRegister() override;
	virtual void OnUnregister() override;
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) override;
};
