// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ToolMenuContext.h"
#include "ToolMenuSection.h"
#include "UObject/Object.h"
#include "ToolMenu.generated.h"

// A menu or toolbar: registered (with its parent), extended by others, and generated from both
// with a context each time it is shown.
UCLASS()
class TOOLMENUS_API UToolMenu : public UObject
{
	GENERATED_BODY()

public:
	FToolMenuSection& AddSection(const FName SectionName, const TAttribute<FText>& InLabel = TAttribute<FText>(),
		const FToolMenuInsert InPosition = FToolMenuInsert());
	// The section of that name, made (after the others) if missing.
	FToolMenuSection& FindOrAddSection(const FName SectionName);
	FToolMenuSection& FindOrAddSection(const FName SectionName, const TAttribute<FText>& InLabel,
		const FToolMenuInsert InPosition = FToolMenuInsert());
	FToolMenuSection* FindSection(const FName SectionName);
	void RemoveSection(const FName SectionName);
	// A section whose content is built by the delegate each time the menu is generated.
	void AddDynamicSection(const FName SectionName, const FNewToolMenuDelegate& InConstruct,
		const FToolMenuInsert InPosition = FToolMenuInsert());
	FToolMenuEntry& AddMenuEntry(const FName SectionName, const FToolMenuEntry& Args);

	FName GetMenuName() const { return MenuName; }
	FName GetMenuParent() const { return MenuParent; }
	EMultiBoxType GetMenuType() const { return MenuType; }
	bool IsRegistered() const { return bRegistered; }
	const TArray<FToolMenuSection>& GetSections() const { return Sections; }

	template <typename T>
	T* FindContext() const
	{
		return Context.FindContext<T>();
	}

	UPROPERTY()
	FToolMenuContext Context;

	FName MenuName;
	FName MenuParent;
	EMultiBoxType MenuType = EMultiBoxType::Menu;
	FToolMenuOwner MenuOwner;
	bool bShouldCloseWindowAfterMenuSelection = true;
	// Kept for the toolbar's owner to read; headless widgets neither take focus nor draw icons.
	bool bToolBarIsFocusable = false;
	bool bToolBarForceSmallIcons = false;
	bool bRegistered = false;
	TArray<FToolMenuSection> Sections;
};
