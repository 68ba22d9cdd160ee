// Copyright ZEV. All Rights Reserved.

#include "Framework/MultiBox/MultiBoxExtender.h"

#include "Framework/MultiBox/MultiBoxBuilder.h"

namespace
{
// Binds a delegate for one kind of builder to an extension record. ApplyExtensions tells the kinds
// apart by casting to this type.
template <typename DelegateType>
class TExtension : public FExtensionBase
{
public:
	DelegateType Delegate;
};

template <typename DelegateType>
TSharedRef<const FExtensionBase> MakeExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
	const TSharedPtr<FUICommandList>& CommandList, const DelegateType& Delegate)
{
	// The extension is created here and owned through the extender's Extensions array once added.
	TSharedRef<TExtension<DelegateType>> Extension = MakeShared<TExtension<DelegateType>>();
	Extension->Hook = ExtensionHook;
	Extension->HookPosition = HookPosition;
	Extension->CommandList = CommandList;
	Extension->Delegate = Delegate;
	return Extension;
}

// Runs the extensions of the builder's kind at the hook, each with its own command list on top.
template <typename DelegateType, typename BuilderType>
void ApplyExtensions(const TArray<TSharedRef<const FExtensionBase>>& Extensions, FName ExtensionHook,
	EExtensionHook::Position HookPosition, BuilderType& Builder)
{
	for (const TSharedRef<const FExtensionBase>& Extension : Extensions)
	{
		// A failed cast means the extension was added for another builder kind, such as a toolbar
		// extension met while building a menu, so it is skipped. Matching extensions run in the
		// order they were added.
		const TExtension<DelegateType>* Typed = dynamic_cast<const TExtension<DelegateType>*>(&Extension.Get());
		if (Typed == nullptr || Extension->Hook != ExtensionHook || Extension->HookPosition != HookPosition)
		{
			continue;
		}
		// The push makes blocks added by the delegate use the extension's command list. The pop
		// afterwards restores the previous list for later blocks.
		Builder.PushCommandList(Extension->CommandList);
		Typed->Delegate.ExecuteIfBound(Builder);
		Builder.PopCommandList();
	}
}
}

TSharedRef<const FExtensionBase> FExtender::AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
	const TSharedPtr<FUICommandList>& CommandList, const FMenuExtensionDelegate& MenuExtensionDelegate)
{
	// The stored reference is returned so the caller can later hand it to RemoveExtension.
	return Extensions.Add_GetRef(MakeExtension(ExtensionHook, HookPosition, CommandList, MenuExtensionDelegate));
}

TSharedRef<const FExtensionBase> FExtender::AddMenuBarExtension(FName ExtensionHook,
	EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
	const FMenuBarExtensionDelegate& MenuBarExtensionDelegate)
{
	return Extensions.Add_GetRef(MakeExtension(ExtensionHook, HookPosition, CommandList, MenuBarExtensionDelegate));
}

TSharedRef<const FExtensionBase> FExtender::AddToolBarExtension(FName ExtensionHook,
	EExtensionHook::Position HookPosition, const TSharedPtr<FUICommandList>& CommandList,
	const FToolBarExtensionDelegate& ToolBarExtensionDelegate)
{
	return Extensions.Add_GetRef(MakeExtension(ExtensionHook, HookPosition, CommandList, ToolBarExtensionDelegate));
}

void FExtender::RemoveExtension(const TSharedRef<const FExtensionBase>& Extension)
{
	// Entries are matched by shared reference identity, not by contents, and every copy of that
	// reference is removed. An unknown reference changes nothing.
	Extensions.RemoveAll([&Extension](const TSharedRef<const FExtensionBase>& Entry) {
		return Entry == Extension;
	});
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const
{
	ApplyExtensions<FMenuExtensionDelegate>(Extensions, ExtensionHook, HookPosition, MenuBuilder);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBarBuilder& MenuBarBuilder) const
{
	ApplyExtensions<FMenuBarExtensionDelegate>(Extensions, ExtensionHook, HookPosition, MenuBarBuilder);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const
{
	ApplyExtensions<FToolBarExtensionDelegate>(Extensions, ExtensionHook, HookPosition, ToolBarBuilder);
}

TSharedPtr<FExtender> FExtender::Combine(const TArray<TSharedPtr<FExtender>>& Extenders)
{
	// The result shares the extension objects instead of copying them and keeps them in input
	// order. Null extenders are skipped, and an empty input still yields a new, empty extender.
	TSharedRef<FExtender> Combined = MakeShared<FExtender>();
	for (const TSharedPtr<FExtender>& Extender : Extenders)
	{
		if (Extender.IsValid())
		{
			Combined->Extensions.Append(Extender->Extensions);
		}
	}
	return Combined;
}
