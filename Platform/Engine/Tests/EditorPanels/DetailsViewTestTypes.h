// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "DetailsViewTestTypes.generated.h"

// An object with one property of each kind the details view shows, one it shows read-only and
// one it leaves out.
UCLASS()
class UDetailsViewTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Test")
	int32 Count = 3;

	UPROPERTY(EditAnywhere, Category = "Test")
	float Scale = 1.5f;

	UPROPERTY(EditAnywhere, Category = "Test")
	bool bEnabled = true;

	UPROPERTY(EditAnywhere, Category = "Test")
	FString Label = TEXT("Sleeve");

	UPROPERTY(EditAnywhere, Category = "Test")
	TObjectPtr<UObject> Partner;

	UPROPERTY(VisibleAnywhere, Category = "Test")
	int32 Fixed = 7;

	UPROPERTY()
	int32 Hidden = 9;
};
