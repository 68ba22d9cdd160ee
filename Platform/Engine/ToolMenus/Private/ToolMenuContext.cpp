// Copyright ZEV. All Rights Reserved.

#include "ToolMenuContext.h"

// AddObject skips null, so a context made from nullptr holds no objects.
FToolMenuContext::FToolMenuContext(UObject* InContext)
{
	AddObject(InContext);
}

FToolMenuContext::FToolMenuContext(
	const TSharedPtr<FUICommandList>& InCommandList, const TSharedPtr<FExtender>& InExtender, UObject* InContext)
{
	AppendCommandList(InCommandList);
	AddExtender(InExtender);
	AddObject(InContext);
}

void FToolMenuContext::AddObject(UObject* InObject)
{
	if (InObject != nullptr)
	{
		// AddUnique keeps only the first addition of an object, so FindByClass searches in the
		// order objects were first added.
		ContextObjects.AddUnique(InObject);
	}
}

void FToolMenuContext::AppendCommandList(const TSharedRef<FUICommandList>& InCommandList)
{
	CommandLists.AddUnique(InCommandList);
}

void FToolMenuContext::AppendCommandList(const TSharedPtr<FUICommandList>& InCommandList)
{
	// An invalid pointer is dropped; a valid list already present is not added twice.
	if (InCommandList.IsValid())
	{
		CommandLists.AddUnique(InCommandList);
	}
}

void FToolMenuContext::AddExtender(const TSharedPtr<FExtender>& InExtender)
{
	if (InExtender.IsValid())
	{
		Extenders.AddUnique(InExtender);
	}
}

// The earliest-added object for which IsA holds wins, so when several match, the first one added
// is returned.
UObject* FToolMenuContext::FindByClass(UClass* InClass) const
{
	for (UObject* Object : ContextObjects)
	{
		if (Object != nullptr && Object->IsA(InClass))
		{
			return Object;
		}
	}
	return nullptr;
}

TSharedPtr<FExtender> FToolMenuContext::GetAllExtenders() const
{
	// With no extenders the result is null rather than an empty combined extender.
	return Extenders.Num() > 0 ? FExtender::Combine(Extenders) : nullptr;
}

const FUIAction* FToolMenuContext::GetActionForCommand(
	TSharedPtr<const FUICommandInfo> Command, TSharedPtr<const FUICommandList>& OutCommandList) const
{
	// Lists are searched in the order they were appended, and the first that binds the command
	// supplies both the action and OutCommandList. When none binds it, OutCommandList is reset and
	// null is returned.
	for (const TSharedPtr<FUICommandList>& CommandList : CommandLists)
	{
		if (const FUIAction* Action = CommandList->GetActionForCommand(Command))
		{
			OutCommandList = CommandList;
			return Action;
		}
	}
	OutCommandList.Reset();
	return nullptr;
}
