// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class UToolMenu;
struct FToolMenuSection;

enum class EToolMenuInsertType : uint8
{
	Default,
	Before,
	After,
	First,
};

// Where a section or entry goes: after the others (default), first, or before or after the
// section or entry of that name.
struct TOOLMENUS_API FToolMenuInsert
{
	FToolMenuInsert() = default;
	FToolMenuInsert(FName InName, EToolMenuInsertType InPosition)
		: Name(InName)
		, Position(InPosition)
	{
	}

	bool IsDefault() const { return Position == EToolMenuInsertType::Default; }
	friend bool operator==(const FToolMenuInsert& A, const FToolMenuInsert& B)
	{
		return A.Name == B.Name && A.Position == B.Position;
	}

	FName Name;
	EToolMenuInsertType Position = EToolMenuInsertType::Default;
};

// Who added a menu, section or entry, so that all of it can be taken out again at once. Made from
// a pointer (usually the module object) or a name.
struct TOOLMENUS_API FToolMenuOwner
{
	FToolMenuOwner() = default;
	FToolMenuOwner(const void* InPointer)
		: Pointer(InPointer)
	{
	}
	FToolMenuOwner(FName InName)
		: Name(InName)
	{
	}
	FToolMenuOwner(const TCHAR* InName)
		: Name(InName)
	{
	}

	bool IsSet() const { return Pointer != nullptr || !Name.IsNone(); }
	friend bool operator==(const FToolMenuOwner& A, const FToolMenuOwner& B)
	{
		return A.Pointer == B.Pointer && A.Name == B.Name;
	}
	friend bool operator!=(const FToolMenuOwner& A, const FToolMenuOwner& B) { return !(A == B); }

private:
	const void* Pointer = nullptr;
	FName Name;
};

// Everything added to tool menus while it lives belongs to the owner.
class TOOLMENUS_API FToolMenuOwnerScoped
{
public:
	explicit FToolMenuOwnerScoped(const FToolMenuOwner& InOwner);
	~FToolMenuOwnerScoped();
	FToolMenuOwnerScoped(const FToolMenuOwnerScoped&) = delete;
	FToolMenuOwnerScoped& operator=(const FToolMenuOwnerScoped&) = delete;

	FToolMenuOwner GetOwner() const { return Owner; }

private:
	FToolMenuOwner Owner;
};

DECLARE_DELEGATE_OneParam(FNewToolMenuDelegate, UToolMenu*);
DECLARE_DELEGATE_OneParam(FNewToolMenuSectionDelegate, FToolMenuSection&);
