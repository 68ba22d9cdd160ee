// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FMenuBuilder;
class FMenuBarBuilder;
class FToolBarBuilder;
class FUICommandList;

namespace EExtensionHook
{
enum Position
{
	Before,
	After,
	First,
};
}

DECLARE_DELEGATE_OneParam(FMenuExtensionDelegate, FMenuBuilder&);
// What fills a sub-menu when it opens.
using FNewMenuDelegate = FMenuExtensionDelegate;
DECLARE_DELEGATE_OneParam(FMenuBarExtensionDelegate, FMenuBarBuilder&);
DECLARE_DELEGATE_OneParam(FToolBarExtensionDelegate, FToolBarBuilder&);

// One extension: what to add to a menu, menu bar or toolbar at a hook.
class SLATE_API FExtensionBase
{
public:
	virtual ~FExtensionBase() = default;

	FName Hook;
	EExtensionHook::Position HookPosition = EExtensionHook::Before;
	TSharedPtr<FUICommandList> CommandList;
};

// A list of extensions that builders apply at their hooks: "Before" a hook's section or entry,
// "First" inside a section right after it begins, "After" once the section or entry is done.
// Extensions apply in the order they were added.
class SLATE_API FExtender
{
public:
	TSharedRef<const FExtensionBase> AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<FUICommandList>& CommandList, const FMenuExtensionDelegate& MenuExtensionDelegate);
	TSharedRef<const FExtensionBase> AddMenuBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<FUICommandList>& CommandList, const FMenuBarExtensionDelegate& MenuBarExtensionDelegate);
	TSharedRef<const FExtensionBase> AddToolBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<FUICommandList>& CommandList, const FToolBarExtensionDelegate& ToolBarExtensionDelegate);
	void RemoveExtension(const TSharedRef<const FExtensionBase>& Extension);

	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const;
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBarBuilder& MenuBarBuilder) const;
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const;

	// A new extender with the extensions of the given ones, in their order; empty pointers are
	// skipped. The combination of no extenders is an extender that adds nothing.
	static TSharedPtr<FExtender> Combine(const TArray<TSharedPtr<FExtender>>& Extenders);

	int32 NumExtensions() const { return Extensions.Num(); }

private:
	TArray<TSharedRef<const FExtensionBase>> Extensions;
};
