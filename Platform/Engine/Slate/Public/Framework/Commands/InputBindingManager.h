// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandInfo.h"

// The process-wide list of command contexts and their commands. It keeps registered command sets
// alive until they are unregistered.
class SLATE_API FInputBindingManager
{
public:
	static FInputBindingManager& Get();

	void AddContext(const TSharedRef<FBindingContext>& InBindingContext);
	// Adds a command to its registered context; a second command of the same name stops with an
	// assertion.
	void CreateInputCommand(
		const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo);
	void RemoveContextByName(const FName InContextName);

	TSharedPtr<FBindingContext> GetContextByName(const FName InContextName) const;
	TSharedPtr<FUICommandInfo> FindCommandInContext(const FName InBindingContext, const FName CommandName) const;
	// The command of the context (or of its parents) whose active chord, or default chord when
	// bCheckDefault, is the given one.
	TSharedPtr<FUICommandInfo> GetCommandInfoFromInputChord(
		const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const;
	void GetCommandInfosFromContext(
		const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const;

private:
	struct FContextEntry
	{
		TSharedPtr<FBindingContext> Context;
		TArray<TSharedPtr<FUICommandInfo>> Commands;
	};

	TMap<FName, FContextEntry> Contexts;
};
