// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PersonaOptions.generated.h"

// The animation editors' preferences; read from the class default object. Only the settings of
// filtered trees exist.
UCLASS()
class UNREALED_API UPersonaOptions : public UObject
{
	GENERATED_BODY()

public:
	// While a tree is filtered, leave out the items that are listed only as parents of matches.
	UPROPERTY(EditAnywhere, Category = "Skeleton Tree")
	bool bHideParentsWhenFiltering = false;

	// While a tree is filtered, show the matches as a flat list.
	UPROPERTY(EditAnywhere, Category = "Skeleton Tree")
	bool bFlattenSkeletonHierarchyWhenFiltering = false;
};
