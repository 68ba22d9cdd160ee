// Copyright ZEV. All Rights Reserved.

#include "TickableEditorObject.h"

namespace
{
TArray<FTickableEditorObject*>& TickableObjects()
{
	static TArray<FTickableEditorObject*> Objects;
	return Objects;
}
}

FTickableEditorObject::FTickableEditorObject()
{
	checkf(IsInGameThread(), TEXT("Tickable editor objects live on the game thread"));
	TickableObjects().Add(this);
}

FTickableEditorObject::~FTickableEditorObject()
{
	TickableObjects().Remove(this);
}

void FTickableEditorObject::TickObjects(float DeltaSeconds)
{
	// A copy, so that a tick may make or destroy tickable objects; a destroyed one is skipped.
	const TArray<FTickableEditorObject*> Objects = TickableObjects();
	for (FTickableEditorObject* Object : Objects)
	{
		if (!TickableObjects().Contains(Object))
		{
			continue;
		}
		const ETickableTickType TickType = Object->GetTickableTickType();
		if (TickType == ETickableTickType::Always ||
			(TickType == ETickableTickType::Conditional && Object->IsTickable()))
		{
			Object->Tick(DeltaSeconds);
		}
	}
}

int32 FTickableEditorObject::GetNumTickableObjects()
{
	return TickableObjects().Num();
}
