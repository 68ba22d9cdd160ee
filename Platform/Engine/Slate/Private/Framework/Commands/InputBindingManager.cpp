// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/InputBindingManager.h"

// One manager exists for the whole program, built on first use.
FInputBindingManager& FInputBindingManager::Get()
{
	static FInputBindingManager Manager;
	return Manager;
}

// A second context with an already registered name halts.
void FInputBindingManager::AddContext(const TSharedRef<FBindingContext>& InBindingContext)
{
	const FName Name = InBindingContext->GetContextName();
	checkf(!Contexts.Contains(Name), TEXT("Binding context '%s' is registered already"), *Name.ToString());
	Contexts.Add(Name, FContextEntry{InBindingContext, {}});
}

// The context must be registered under its name and be that same object. A command name defined
// twice in one context halts. Commands keep their creation order, which decides which command wins
// in chord lookups.
void FInputBindingManager::CreateInputCommand(
	const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo)
{
	FContextEntry* Entry = Contexts.Find(InBindingContext->GetContextName());
	checkf(Entry && Entry->Context == InBindingContext, TEXT("Binding context '%s' is not registered"),
		*InBindingContext->GetContextName().ToString());
	checkf(!FindCommandInContext(InBindingContext->GetContextName(), InCommandInfo->GetCommandName()).IsValid(),
		TEXT("Command '%s' is defined twice in '%s'"), *InCommandInfo->GetCommandName().ToString(),
		*InBindingContext->GetContextName().ToString());
	Entry->Commands.Add(InCommandInfo);
}

// Drops the context together with its commands; an unknown name changes nothing.
void FInputBindingManager::RemoveContextByName(const FName InContextName)
{
	Contexts.Remove(InContextName);
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName InContextName) const
{
	const FContextEntry* Entry = Contexts.Find(InContextName);
	return Entry ? Entry->Context : nullptr;
}

TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(
	const FName InBindingContext, const FName CommandName) const
{
	if (const FContextEntry* Entry = Contexts.Find(InBindingContext))
	{
		for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
		{
			if (Command->GetCommandName() == CommandName)
			{
				return Command;
			}
		}
	}
	return nullptr;
}

// Looks in the given context, then follows its parent chain until a None or unregistered name. In
// each context the first command in creation order whose chord matches wins, so a child context's
// command beats a parent's with the same chord. bCheckDefault compares the defaults rather than
// the chords currently bound.
TSharedPtr<FUICommandInfo> FInputBindingManager::GetCommandInfoFromInputChord(
	const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const
{
	for (FName ContextName = InBindingContext; !ContextName.IsNone();)
	{
		const FContextEntry* Entry = Contexts.Find(ContextName);
		if (Entry == nullptr)
		{
			break;
		}
		for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
		{
			if (bCheckDefault ? Command->HasDefaultChord(InChord) : Command->HasActiveChord(InChord))
			{
				return Command;
			}
		}
		ContextName = Entry->Context->GetContextParent();
	}
	return nullptr;
}

// Appends to the caller's array without clearing it; an unknown context leaves it untouched.
void FInputBindingManager::GetCommandInfosFromContext(
	const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const
{
	if (const FContextEntry* Entry = Contexts.Find(InBindingContext))
	{
		OutCommandInfos.Append(Entry->Commands);
	}
}
