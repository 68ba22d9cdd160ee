#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimData/IAnimationDataController.h"

class UAnimDataModel;

// The controller of one sequence's data model. It keeps the model's key rule: every track holds
// exactly the number of frames plus one keys of each kind.
class FAnimDataController : public IAnimationDataController
{
public:
	explicit FAnimDataController(UAnimDataModel& InModel);

	virtual TScriptInterface<IAnimationDataModel> GetModelInterface() const override;
	virtual void InitializeModel() override;
	virtual void OpenBracket(const FText& InTitle, bool bShouldTransact = true) override;
	virtual void CloseBracket(bool bShouldTransact = true) override;
	virtual void SetNumberOfFrames(FFrameNumber Length, bool bShouldTransact = true) override;
	virtual void SetFrameRate(FFrameRate FrameRate, bool bShouldTransact = true) override;
	virtual bool AddBoneCurve(FName BoneName, bool bShouldTransact = true) override;
	virtual void RemoveAllBoneTracks(bool bShouldTransact = true) override;
	virtual bool SetBoneTrackKeys(FName BoneName, const TArray<FVector3f>& PositionalKeys,
		const TArray<FQuat4f>& RotationalKeys, const TArray<FVector3f>& ScalingKeys,
		bool bShouldTransact = true) override;
	virtual void NotifyPopulated() override;

private:
	void ModifyModel(bool bShouldTransact);

	// The sequence owns both the model and this controller, so the model outlives it.
	UAnimDataModel& Model;
};
