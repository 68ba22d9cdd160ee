// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ToolMenu.h"
#include "ToolMenuContext.h"
#include "ToolMenuEntry.h"
#include "ToolMenuMisc.h"
#include "ToolMenuSection.h"
#include "UObject/Object.h"
#include "ToolMenus.generated.h"

class SWidget;

// The process-wide tool menus: menus registered by name (with a parent whose content comes
// first), extensions that others add before or after registration, and generation of a menu with
// its parents, extensions, dynamic sections and a context.
//
// The tool menus are ready once the core ticker has ticked after the first registration of a
// start-up callback; callbacks registered later run at once.
UCLASS()
class TOOLMENUS_API UToolMenus : public UObject
{
	GENERATED_BODY()

public:
	static UToolMenus* Get();
	static bool IsToolMenuUIEnabled() { return true; }

	// Registering a menu that is registered already warns (when asked to) and returns it as it is.
	UToolMenu* RegisterMenu(const FName Name, const FName Parent = NAME_None, EMultiBoxType Type = EMultiBoxType::Menu,
		bool bWarnIfAlreadyRegistered = true);
	// The menu to add to, registered or not yet: extensions wait for its registration.
	UToolMenu* ExtendMenu(const FName Name);
	bool IsMenuRegistered(const FName Name) const;
	UToolMenu* FindMenu(const FName Name);
	void RemoveMenu(const FName Name);

	// A new menu made of the parents' and the menu's sections in their insert order, with the
	// dynamic sections and entries built, and the context set. The last generated menu of each
	// name is kept (and with it its context objects).
	UToolMenu* GenerateMenu(const FName Name, const FToolMenuContext& InMenuContext);
	TSharedRef<SWidget> GenerateWidget(const FName Name, const FToolMenuContext& InMenuContext);
	TSharedRef<SWidget> GenerateWidget(UToolMenu* GeneratedMenu);

	static FDelegateHandle RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate);
	static void UnRegisterStartupCallback(FDelegateHandle InHandle);
	static void UnRegisterStartupCallback(const void* UserPointer);
	// Takes out every section and entry that the owner added.
	static void UnregisterOwner(FToolMenuOwner InOwner);

	// The owner that additions are made for now (FToolMenuOwnerScoped).
	FToolMenuOwner CurrentOwner() const;
	void PushOwner(const FToolMenuOwner& InOwner) { OwnerStack.Add(InOwner); }
	void PopOwner(const FToolMenuOwner& InOwner);

	// Headless: forgets every menu and callback, for a clean start.
	static void ResetForTests();

private:
	void RunStartupCallbacks();
	void AssembleSections(UToolMenu* Source, UToolMenu* Target);

	UPROPERTY()
	TMap<FName, TObjectPtr<UToolMenu>> Menus;

	UPROPERTY()
	TMap<FName, TObjectPtr<UToolMenu>> GeneratedMenus;

	TArray<FToolMenuOwner> OwnerStack;
	FSimpleMulticastDelegate StartupCallbacks;
	bool bReady = false;
	bool bStartupScheduled = false;
};
