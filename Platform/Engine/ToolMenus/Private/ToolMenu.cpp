// Copyright ZEV. All Rights Reserved.

#include "ToolMenu.h"

#include "ToolMenus.h"

// A named section that FindSection already knows is updated in place rather than added again: the
// label changes only if one is set, and the position only if it is not the default. An unnamed
// section is always appended, so several None sections can exist side by side. A new section takes
// the owner on top of the UToolMenus owner stack.
FToolMenuSection& UToolMenu::AddSection(
	const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition)
{
	if (!SectionName.IsNone())
	{
		if (FToolMenuSection* Existing = FindSection(SectionName))
		{
			if (InLabel.IsSet())
			{
				Existing->Label = InLabel;
			}
			if (!InPosition.IsDefault())
			{
				Existing->InsertPosition = InPosition;
			}
			return *Existing;
		}
	}
	FToolMenuSection& Section = Sections.AddDefaulted_GetRef();
	Section.Name = SectionName;
	Section.Label = InLabel;
	Section.InsertPosition = InPosition;
	Section.Owner = UToolMenus::Get()->CurrentOwner();
	return Section;
}

FToolMenuSection& UToolMenu::FindOrAddSection(const FName SectionName)
{
	// A None name skips the lookup, so each call with None appends a fresh unnamed section with
	// default label and position.
	FToolMenuSection* Existing = SectionName.IsNone() ? nullptr : FindSection(SectionName);
	return Existing ? *Existing : AddSection(SectionName);
}

FToolMenuSection& UToolMenu::FindOrAddSection(
	const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition)
{
	FToolMenuSection* Existing = SectionName.IsNone() ? nullptr : FindSection(SectionName);
	return Existing ? *Existing : AddSection(SectionName, InLabel, InPosition);
}

FToolMenuSection* UToolMenu::FindSection(const FName SectionName)
{
	for (FToolMenuSection& Section : Sections)
	{
		// Dynamic sections never match, so a static section can share a name with a dynamic one
		// and lookups by name only reach the static section.
		if (Section.Name == SectionName && !Section.ToolMenuDynamicConstruct.IsBound())
		{
			return &Section;
		}
	}
	return nullptr;
}

void UToolMenu::RemoveSection(const FName SectionName)
{
	// Unlike FindSection, this removes every section with the name, including duplicates and
	// dynamic sections.
	Sections.RemoveAll([SectionName](const FToolMenuSection& Section) {
		return Section.Name == SectionName;
	});
}

void UToolMenu::AddDynamicSection(
	const FName SectionName, const FNewToolMenuDelegate& InConstruct, const FToolMenuInsert InPosition)
{
	// Always appended, even when a section of this name exists; GenerateMenu runs the delegate and
	// drops the placeholder.
	FToolMenuSection& Section = Sections.AddDefaulted_GetRef();
	Section.Name = SectionName;
	Section.InsertPosition = InPosition;
	Section.Owner = UToolMenus::Get()->CurrentOwner();
	Section.ToolMenuDynamicConstruct = InConstruct;
}

FToolMenuEntry& UToolMenu::AddMenuEntry(const FName SectionName, const FToolMenuEntry& Args)
{
	// An entry for a section that does not exist yet creates that section, with no label and the
	// default position.
	return FindOrAddSection(SectionName).AddEntry(Args);
}
