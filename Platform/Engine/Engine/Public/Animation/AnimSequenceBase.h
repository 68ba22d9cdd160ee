#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimData/IAnimationDataController.h"
#include "Animation/AnimData/IAnimationDataModel.h"
#include "Animation/AnimationAsset.h"
#include "Templates/UniquePtr.h"
#include "UObject/ScriptInterface.h"
#include "AnimSequenceBase.generated.h"

class UAnimDataModel;

// An animation asset that plays over time: its keys live in a data model (a subobject, saved with
// the sequence) that is read through IAnimationDataModel and changed only through the controller.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UAnimSequenceBase : public UAnimationAsset
{
	GENERATED_BODY()

public:
	ENGINE_API UAnimSequenceBase();
	ENGINE_API virtual ~UAnimSequenceBase() override;

	ENGINE_API IAnimationDataModel* GetDataModel() const;
	ENGINE_API TScriptInterface<IAnimationDataModel> GetDataModelInterface() const;
	// The controller of this sequence's model, made on first use.
	ENGINE_API IAnimationDataController& GetController();

	ENGINE_API double GetPlayLength() const;

private:
	UPROPERTY()
	TObjectPtr<UAnimDataModel> DataModel;

	TUniquePtr<IAnimationDataController> Controller;
};
