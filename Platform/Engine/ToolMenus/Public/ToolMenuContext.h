// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "ToolMenuContext.generated.h"

// What a menu is built for: command lists, extenders and context objects that dynamic sections
// look up. The context objects are kept alive by the menu built with them.
USTRUCT()
struct TOOLMENUS_API FToolMenuContext
{
	GENERATED_BODY()

public:
	FToolMenuContext() = default;
	explicit FToolMenuContext(UObject* InContext);
	FToolMenuContext(const TSharedPtr<FUICommandList>& InCommandList, const TSharedPtr<FExtender>& InExtender = nullptr,
		UObject* InContext = nullptr);

	void AddObject(UObject* InObject);
	void AppendCommandList(const TSharedRef<FUICommandList>& InCommandList);
	void AppendCommandList(const TSharedPtr<FUICommandList>& InCommandList);
	void AddExtender(const TSharedPtr<FExtender>& InExtender);
	void ResetExtenders() { Extenders.Empty(); }

	// The first context object of the class.
	UObject* FindByClass(UClass* InClass) const;
	template <typename T>
	T* FindContext() const
	{
		return static_cast<T*>(FindByClass(T::StaticClass()));
	}

	// The extenders combined, or an empty pointer when there are none.
	TSharedPtr<FExtender> GetAllExtenders() const;
	// The first command list that maps the command, with its action.
	const FUIAction* GetActionForCommand(
		TSharedPtr<const FUICommandInfo> Command, TSharedPtr<const FUICommandList>& OutCommandList) const;
	const TArray<TSharedPtr<FUICommandList>>& GetCommandLists() const { return CommandLists; }
	const TArray<TObjectPtr<UObject>>& GetContextObjects() const { return ContextObjects; }

private:
	UPROPERTY()
	TArray<TObjectPtr<UObject>> ContextObjects;

	TArray<TSharedPtr<FUICommandList>> CommandLists;
	TArray<TSharedPtr<FExtender>> Extenders;
};
