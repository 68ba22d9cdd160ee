// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Styling/SlateStyleRegistry.h"

// A command set: one instance per type, made and filled by Register, found through Get.
template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	TCommands(
		const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

	// Makes the instance, registers its context and defines its commands; does nothing when the
	// set is registered already. The set's style set must be registered first, since its
	// commands' icons name it.
	static void Register()
	{
		if (Instance.IsValid())
		{
			return;
		}
		TSharedRef<CommandContextType> NewInstance = MakeShareable(new CommandContextType());
		const FName StyleSetName = NewInstance->GetStyleSetName();
		checkf(StyleSetName.IsNone() || FSlateStyleRegistry::FindSlateStyle(StyleSetName) != nullptr,
			TEXT("Commands '%s' name style set '%s', which is not registered"),
			*NewInstance->GetContextName().ToString(), *StyleSetName.ToString());
		FInputBindingManager::Get().AddContext(NewInstance);
		Instance = NewInstance;
		NewInstance->RegisterCommands();
	}

	static void Unregister()
	{
		if (TSharedPtr<CommandContextType> Existing = Instance.Pin())
		{
			FInputBindingManager::Get().RemoveContextByName(Existing->GetContextName());
			Instance.Reset();
		}
	}

	static bool IsRegistered() { return Instance.IsValid(); }

	static const CommandContextType& Get()
	{
		checkf(IsRegistered(), TEXT("Commands are used before they were registered"));
		return *Instance.Pin();
	}

	virtual void RegisterCommands() = 0;

protected:
	static TWeakPtr<CommandContextType> Instance;
};

template <typename CommandContextType>
TWeakPtr<CommandContextType> TCommands<CommandContextType>::Instance;
