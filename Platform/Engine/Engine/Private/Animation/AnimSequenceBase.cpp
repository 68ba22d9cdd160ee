/*
 * Gives each animation sequence a data model, created as a default subobject, and a controller
 * over that model, built on first request.
 */
#include "Animation/AnimSequenceBase.h"

#include "Animation/AnimData/AnimDataModel.h"
#include "AnimDataController.h"

UAnimSequenceBase::UAnimSequenceBase()
{
	DataModel = CreateDefaultSubobject<UAnimDataModel>(TEXT("AnimDataModel"));
}

UAnimSequenceBase::~UAnimSequenceBase() = default;

IAnimationDataModel* UAnimSequenceBase::GetDataModel() const
{
	return DataModel.Get();
}

TScriptInterface<IAnimationDataModel> UAnimSequenceBase::GetDataModelInterface() const
{
	return TScriptInterface<IAnimationDataModel>(DataModel.Get());
}

IAnimationDataController& UAnimSequenceBase::GetController()
{
	checkf(DataModel, TEXT("Animation sequence '%s' has no data model"), *GetPathName());
	// The controller is made once and reused. It binds to the model by reference, which is why the
	// model's existence is checked first.
	if (!Controller)
	{
		Controller = MakeUnique<FAnimDataController>(*DataModel);
	}
	return *Controller;
}

double UAnimSequenceBase::GetPlayLength() const
{
	return DataModel ? DataModel->GetPlayLength() : 0.0;
}
