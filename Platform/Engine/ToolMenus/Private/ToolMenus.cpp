// Copyright ZEV. All Rights Reserved.

#include "ToolMenus.h"

#include "Containers/Ticker.h"
#include "Modules/ModuleManager.h"
#include "ToolMenuOrdering.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogToolMenus, Log, All);

namespace
{
// Holds the single UToolMenus instance, which Get creates on first use.
UToolMenus*& Singleton()
{
	static UToolMenus* Instance = nullptr;
	return Instance;
}

// Startup callbacks queued before the menus are ready, together with the handle of the one ticker
// that will run them; they are kept apart from the UObject.
struct FStartupCallbacks
{
	TArray<FSimpleMulticastDelegate::FDelegate> Pending;
	FTSTicker::FDelegateHandle TickerHandle;
};

FStartupCallbacks& StartupState()
{
	static FStartupCallbacks State;
	return State;
}
}

// Pushes on construction and pops the same owner on destruction, so nested scopes must end in
// reverse order or PopOwner's check fails.
FToolMenuOwnerScoped::FToolMenuOwnerScoped(const FToolMenuOwner& InOwner)
	: Owner(InOwner)
{
	UToolMenus::Get()->PushOwner(InOwner);
}

FToolMenuOwnerScoped::~FToolMenuOwnerScoped()
{
	UToolMenus::Get()->PopOwner(Owner);
}

UToolMenus* UToolMenus::Get()
{
	UToolMenus*& Instance = Singleton();
	if (Instance == nullptr)
	{
		// Created in the transient package and added to the root set so garbage collection keeps
		// it; ResetForTests clears its contents but keeps the object.
		Instance = NewObject<UToolMenus>(GetTransientPackageAsObject(), UToolMenus::StaticClass(), TEXT("ToolMenus"));
		Instance->AddToRoot();
	}
	return Instance;
}

FToolMenuOwner UToolMenus::CurrentOwner() const
{
	// With an empty stack the default owner is returned, which is what sections and entries
	// created outside any owner scope get.
	return OwnerStack.Num() > 0 ? OwnerStack.Last() : FToolMenuOwner();
}

void UToolMenus::PopOwner(const FToolMenuOwner& InOwner)
{
	// Popping needs a non-empty stack whose top equals the owner given; any other order stops
	// here.
	checkf(OwnerStack.Num() > 0 && OwnerStack.Last() == InOwner, TEXT("Tool-menu owners are popped out of order"));
	OwnerStack.Pop();
}

UToolMenu* UToolMenus::RegisterMenu(
	const FName Name, const FName Parent, EMultiBoxType Type, bool bWarnIfAlreadyRegistered)
{
	checkf(!Name.IsNone(), TEXT("A tool menu needs a name"));
	// Registration goes through ExtendMenu, so sections added to the name before registration sit
	// in the same object and survive. Parent, type and owner are set only by the first
	// registration; later calls return the menu unchanged.
	UToolMenu* Menu = ExtendMenu(Name);
	if (Menu->bRegistered)
	{
		if (bWarnIfAlreadyRegistered)
		{
			UE_LOG(LogToolMenus, Warning, TEXT("Menu already registered: %s"), *Name.ToString());
		}
		return Menu;
	}
	Menu->bRegistered = true;
	Menu->MenuParent = Parent;
	Menu->MenuType = Type;
	Menu->MenuOwner = CurrentOwner();
	return Menu;
}

UToolMenu* UToolMenus::ExtendMenu(const FName Name)
{
	checkf(!Name.IsNone(), TEXT("A tool menu needs a name"));
	// An unknown name gets a fresh unregistered menu, so extensions can be added before
	// RegisterMenu; IsMenuRegistered stays false until then.
	if (TObjectPtr<UToolMenu>* Existing = Menus.Find(Name))
	{
		return *Existing;
	}
	UToolMenu* Menu = NewObject<UToolMenu>(this, UToolMenu::StaticClass(), NAME_None);
	Menu->MenuName = Name;
	Menus.Add(Name, Menu);
	return Menu;
}

bool UToolMenus::IsMenuRegistered(const FName Name) const
{
	const TObjectPtr<UToolMenu>* Existing = Menus.Find(Name);
	return Existing && (*Existing)->bRegistered;
}

UToolMenu* UToolMenus::FindMenu(const FName Name)
{
	TObjectPtr<UToolMenu>* Existing = Menus.Find(Name);
	return Existing ? Existing->Get() : nullptr;
}

void UToolMenus::RemoveMenu(const FName Name)
{
	// Both the registered menu and the last menu generated under the name are dropped.
	Menus.Remove(Name);
	GeneratedMenus.Remove(Name);
}

// Static named sections merge by name; a later source overrides the label only if one is set and
// the position only if it is not the default. Blocks are appended after those already there: a
// parent "Edit" section holding A and a child "Edit" section holding B give one "Edit" section
// holding A, B. Unnamed and dynamic sections are always copied as new sections.
void UToolMenus::AssembleSections(UToolMenu* Source, UToolMenu* Target)
{
	for (const FToolMenuSection& Section : Source->Sections)
	{
		FToolMenuSection* Merged = nullptr;
		if (!Section.Name.IsNone() && !Section.ToolMenuDynamicConstruct.IsBound())
		{
			Merged = Target->FindSection(Section.Name);
		}
		if (Merged == nullptr)
		{
			Merged = &Target->Sections.Add_GetRef(Section);
			// The copy already carries the source's blocks; emptying them keeps the shared Append
			// below from adding them twice.
			Merged->Blocks.Empty();
		}
		else
		{
			if (Section.Label.IsSet())
			{
				Merged->Label = Section.Label;
			}
			if (!Section.InsertPosition.IsDefault())
			{
				Merged->InsertPosition = Section.InsertPosition;
			}
		}
		Merged->Blocks.Append(Section.Blocks);
	}
}

UToolMenu* UToolMenus::GenerateMenu(const FName Name, const FToolMenuContext& InMenuContext)
{
	checkf(IsMenuRegistered(Name), TEXT("Tool menu %s is generated before it was registered"), *Name.ToString());
	TArray<UToolMenu*> Chain;
	// The chain follows MenuParent upward and inserts each menu at the front, so it runs from root
	// to the requested menu. With C's parent B and B's parent A, the chain is A, B, C. It stops at
	// a None parent, or when the parent name has no menu at all.
	for (UToolMenu* Menu = FindMenu(Name); Menu != nullptr; Menu = FindMenu(Menu->MenuParent))
	{
		checkf(!Chain.Contains(Menu), TEXT("Tool menu %s is its own parent"), *Menu->MenuName.ToString());
		Chain.Insert(Menu, 0);
		if (Menu->MenuParent.IsNone())
		{
			break;
		}
	}

	UToolMenu* Generated = NewObject<UToolMenu>(this, UToolMenu::StaticClass(), NAME_None);
	// The last chain element is the requested menu, so the generated copy takes its own type and
	// settings, not the root's.
	UToolMenu* Registered = Chain.Last();
	Generated->MenuName = Name;
	Generated->MenuParent = Registered->MenuParent;
	Generated->MenuType = Registered->MenuType;
	Generated->bShouldCloseWindowAfterMenuSelection = Registered->bShouldCloseWindowAfterMenuSelection;
	// The context is copied in; PopulateBuilder later uses it to find command lists for command
	// entries.
	Generated->Context = InMenuContext;
	for (UToolMenu* Menu : Chain)
	{
		AssembleSections(Menu, Generated);
	}

	// Dynamic sections build their content into the generated menu; they run in their order and
	// leave no placeholder behind.
	TArray<FNewToolMenuDelegate> DynamicSections;
	// The delegates are copied out before RemoveAll destroys their sections; sections that the
	// constructs add afterwards stay in Generated.
	for (const FToolMenuSection& Section : Generated->Sections)
	{
		if (Section.ToolMenuDynamicConstruct.IsBound())
		{
			DynamicSections.Add(Section.ToolMenuDynamicConstruct);
		}
	}
	Generated->Sections.RemoveAll([](const FToolMenuSection& Section) {
		return Section.ToolMenuDynamicConstruct.IsBound();
	});
	for (const FNewToolMenuDelegate& Construct : DynamicSections)
	{
		Construct.Execute(Generated);
	}

	for (FToolMenuSection& Section : Generated->Sections)
	{
		// Each dynamic entry runs into a temporary section named like its host, and the built
		// blocks replace it at the same index. Blocks X, D, Y with D building P, Q become X, P, Q,
		// Y, and Index moves from 1 to 2, so the loop's ++ reaches Y. If D builds nothing, Index
		// drops to 0 and the ++ lands on Y at 1.
		for (int32 Index = 0; Index < Section.Blocks.Num(); ++Index)
		{
			if (!Section.Blocks[Index].DynamicConstruct.IsBound())
			{
				continue;
			}
			const FNewToolMenuSectionDelegate Construct = Section.Blocks[Index].DynamicConstruct;
			FToolMenuSection Built;
			Built.Name = Section.Name;
			Construct.Execute(Built);
			Section.Blocks.RemoveAt(Index);
			Section.Blocks.Insert(Built.Blocks, Index);
			Index += Built.Blocks.Num() - 1;
		}
		// Sorting runs after dynamic content is in place, so built entries can serve as anchors
		// for Before and After positions.
		UE::ToolMenus::Private::SortByInsertPosition(Section.Blocks);
	}
	UE::ToolMenus::Private::SortByInsertPosition(Generated->Sections);

	// Replaces any menu generated earlier under the same name.
	GeneratedMenus.Add(Name, Generated);
	return Generated;
}

namespace
{
FMenuExtensionDelegate MakeSubMenuBuilder(const FNewToolMenuChoice& Choice, const FToolMenuContext& Context);

void AddEntryToBuilder(const FToolMenuEntry& Entry, const FToolMenuContext& Context, FMultiBoxBuilder& Builder)
{
	// The builder kind follows the box type; any type other than Menu or MenuBar is treated as a
	// toolbar.
	FMenuBuilder* MenuBuilder =
		Builder.GetMultiBox()->GetType() == EMultiBoxType::Menu ? static_cast<FMenuBuilder*>(&Builder) : nullptr;
	FMenuBarBuilder* MenuBarBuilder =
		Builder.GetMultiBox()->GetType() == EMultiBoxType::MenuBar ? static_cast<FMenuBarBuilder*>(&Builder) : nullptr;
	FToolBarBuilder* ToolBarBuilder =
		MenuBuilder == nullptr && MenuBarBuilder == nullptr ? static_cast<FToolBarBuilder*>(&Builder) : nullptr;

	if (Entry.Type == EMultiBlockType::Separator)
	{
		Builder.AddSeparator(Entry.Name);
		return;
	}
	if (Entry.IsCommand())
	{
		// The entry's own command list wins; otherwise the first context list that binds the
		// command is used, and it stays null when none does. It is pushed for this one entry only.
		TSharedPtr<const FUICommandList> CommandList = Entry.CommandList;
		if (!CommandList.IsValid())
		{
			Context.GetActionForCommand(Entry.Command, CommandList);
		}
		Builder.PushCommandList(CommandList);
		if (ToolBarBuilder)
		{
			ToolBarBuilder->AddToolBarButton(Entry.Command, Entry.Name, Entry.Label, Entry.ToolTip, Entry.Icon);
		}
		else
		{
			// A command entry in a menu bar fails this check.
			checkf(MenuBuilder, TEXT("A menu bar takes sub-menus only"));
			MenuBuilder->AddMenuEntry(Entry.Command, Entry.Name, Entry.Label, Entry.ToolTip,
				Entry.Icon.IsSet() ? Entry.Icon.Get() : FSlateIcon());
		}
		Builder.PopCommandList();
		return;
	}
	// Combo buttons and sub-menus both get their content from MakeSubMenuBuilder; in a menu bar
	// they become pull-down menus.
	if (Entry.Type == EMultiBlockType::ToolBarComboButton || Entry.bIsSubMenu)
	{
		const FMenuExtensionDelegate SubMenu = MakeSubMenuBuilder(Entry.SubMenuData, Context);
		if (ToolBarBuilder)
		{
			ToolBarBuilder->AddComboButton(Entry.Action.Action, SubMenu, Entry.Label, Entry.ToolTip, Entry.Icon);
		}
		else if (MenuBarBuilder)
		{
			MenuBarBuilder->AddPullDownMenu(Entry.Label, Entry.ToolTip, SubMenu, Entry.Name);
		}
		else
		{
			MenuBuilder->AddSubMenu(Entry.Label, Entry.ToolTip, SubMenu, Entry.Name);
		}
		return;
	}
	// The remaining entries are plain actions, which a menu bar does not take either.
	if (ToolBarBuilder)
	{
		ToolBarBuilder->AddToolBarButton(
			Entry.Action.Action, Entry.Name, Entry.Label, Entry.ToolTip, Entry.Icon, Entry.UserInterfaceActionType);
	}
	else
	{
		checkf(MenuBuilder, TEXT("A menu bar takes sub-menus only"));
		MenuBuilder->AddMenuEntry(Entry.Label, Entry.ToolTip, Entry.Icon.IsSet() ? Entry.Icon.Get() : FSlateIcon(),
			Entry.Action.Action, Entry.Name, Entry.UserInterfaceActionType);
	}
}

void PopulateBuilder(const UToolMenu& Menu, FMultiBoxBuilder& Builder)
{
	// Menus and toolbars wrap each section in Begin and EndSection; a menu bar gets no section
	// calls, and its entries are added directly.
	FMenuBuilder* MenuBuilder = Menu.MenuType == EMultiBoxType::Menu ? static_cast<FMenuBuilder*>(&Builder) : nullptr;
	FToolBarBuilder* ToolBarBuilder = Menu.MenuType != EMultiBoxType::Menu && Menu.MenuType != EMultiBoxType::MenuBar
		? static_cast<FToolBarBuilder*>(&Builder)
		: nullptr;
	for (const FToolMenuSection& Section : Menu.Sections)
	{
		if (MenuBuilder)
		{
			MenuBuilder->BeginSection(Section.Name, Section.Label);
		}
		else if (ToolBarBuilder)
		{
			ToolBarBuilder->BeginSection(Section.Name);
		}
		for (const FToolMenuEntry& Entry : Section.Blocks)
		{
			AddEntryToBuilder(Entry, Menu.Context, Builder);
		}
		if (MenuBuilder)
		{
			MenuBuilder->EndSection();
		}
		else if (ToolBarBuilder)
		{
			ToolBarBuilder->EndSection();
		}
	}
}

// A bound legacy delegate is returned as is. Otherwise the lambda captures the tool-menu delegate
// and a copy of the context, and builds a fresh UToolMenu each time it runs. It sorts that menu
// the way GenerateMenu does and fills the builder. That menu is never registered or stored in
// GeneratedMenus, and dynamic sections or entries inside it are not run.
FMenuExtensionDelegate MakeSubMenuBuilder(const FNewToolMenuChoice& Choice, const FToolMenuContext& Context)
{
	if (Choice.NewMenuDelegate.IsBound())
	{
		return Choice.NewMenuDelegate;
	}
	const FNewToolMenuDelegate MakeMenu = Choice.NewToolMenuDelegate;
	return FMenuExtensionDelegate::CreateLambda([MakeMenu, Context](FMenuBuilder& Builder) {
		UToolMenu* SubMenu = NewObject<UToolMenu>(UToolMenus::Get(), UToolMenu::StaticClass(), NAME_None);
		SubMenu->MenuType = EMultiBoxType::Menu;
		SubMenu->Context = Context;
		MakeMenu.ExecuteIfBound(SubMenu);
		for (FToolMenuSection& Section : SubMenu->Sections)
		{
			UE::ToolMenus::Private::SortByInsertPosition(Section.Blocks);
		}
		UE::ToolMenus::Private::SortByInsertPosition(SubMenu->Sections);
		PopulateBuilder(*SubMenu, Builder);
	});
}
}

TSharedRef<SWidget> UToolMenus::GenerateWidget(const FName Name, const FToolMenuContext& InMenuContext)
{
	return GenerateWidget(GenerateMenu(Name, InMenuContext));
}

TSharedRef<SWidget> UToolMenus::GenerateWidget(UToolMenu* GeneratedMenu)
{
	checkf(GeneratedMenu != nullptr, TEXT("No generated menu to make a widget of"));
	// All extenders are combined, but only the first command list goes to the builder; other lists
	// are reached per entry through AddEntryToBuilder.
	const TSharedPtr<FExtender> Extender = GeneratedMenu->Context.GetAllExtenders();
	const TSharedPtr<const FUICommandList> CommandList =
		GeneratedMenu->Context.GetCommandLists().Num() > 0 ? GeneratedMenu->Context.GetCommandLists()[0] : nullptr;
	switch (GeneratedMenu->MenuType)
	{
		case EMultiBoxType::Menu:
		{
			FMenuBuilder Builder(GeneratedMenu->bShouldCloseWindowAfterMenuSelection, CommandList, Extender);
			PopulateBuilder(*GeneratedMenu, Builder);
			return Builder.MakeWidget();
		}
		case EMultiBoxType::MenuBar:
		{
			FMenuBarBuilder Builder(CommandList, Extender);
			PopulateBuilder(*GeneratedMenu, Builder);
			return Builder.MakeWidget();
		}
		default:
		{
			// Every type other than Menu and MenuBar gets a toolbar builder, which is given the
			// type.
			FToolBarBuilder Builder(CommandList, Extender, GeneratedMenu->MenuType);
			PopulateBuilder(*GeneratedMenu, Builder);
			return Builder.MakeWidget();
		}
	}
}

// Once the menus are ready, the callback runs at once. Before that, it is queued, and only the
// first queued callback schedules a ticker, whose lambda returns false. The returned handle is the
// delegate's own, so UnRegisterStartupCallback can remove it while it is still queued.
FDelegateHandle UToolMenus::RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate)
{
	UToolMenus* Menus = Get();
	const FDelegateHandle Handle = InDelegate.GetHandle();
	if (Menus->bReady)
	{
		InDelegate.ExecuteIfBound();
		return Handle;
	}
	FStartupCallbacks& State = StartupState();
	State.Pending.Add(InDelegate);
	if (!Menus->bStartupScheduled)
	{
		Menus->bStartupScheduled = true;
		State.TickerHandle = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([](float) {
			UToolMenus::Get()->RunStartupCallbacks();
			return false;
		}));
	}
	return Handle;
}

void UToolMenus::RunStartupCallbacks()
{
	bReady = true;
	FStartupCallbacks& State = StartupState();
	State.TickerHandle.Reset();
	// A callback may register further ones; those run at once since the menus are ready now.
	TArray<FSimpleMulticastDelegate::FDelegate> Callbacks = MoveTemp(State.Pending);
	// Makes sure the queue is empty before any callback runs, so nothing queued can be run twice.
	State.Pending.Empty();
	for (const FSimpleMulticastDelegate::FDelegate& Callback : Callbacks)
	{
		Callback.ExecuteIfBound();
	}
}

void UToolMenus::UnRegisterStartupCallback(FDelegateHandle InHandle)
{
	// Only queued callbacks are affected; one that has already run cannot be undone.
	StartupState().Pending.RemoveAll([InHandle](const FSimpleMulticastDelegate::FDelegate& Callback) {
		return Callback.GetHandle() == InHandle;
	});
}

void UToolMenus::UnRegisterStartupCallback(const void* UserPointer)
{
	StartupState().Pending.RemoveAll([UserPointer](const FSimpleMulticastDelegate::FDelegate& Callback) {
		return Callback.IsBoundToObject(UserPointer);
	});
}

void UToolMenus::UnregisterOwner(FToolMenuOwner InOwner)
{
	if (!InOwner.IsSet())
	{
		return;
	}
	// Whole sections owned by InOwner go, including entries of other owners inside them; the
	// remaining sections lose only InOwner's entries. Menus already generated and each menu's own
	// MenuOwner are left as they are. An unset owner returns early rather than matching what was
	// built outside any owner scope.
	for (TPair<FName, TObjectPtr<UToolMenu>>& Pair : Get()->Menus)
	{
		UToolMenu* Menu = Pair.Value;
		Menu->Sections.RemoveAll([&InOwner](const FToolMenuSection& Section) {
			return Section.Owner == InOwner;
		});
		for (FToolMenuSection& Section : Menu->Sections)
		{
			Section.RemoveEntriesByOwner(InOwner);
		}
	}
}

void UToolMenus::ResetForTests()
{
	UToolMenus* Menus = Get();
	Menus->Menus.Empty();
	Menus->GeneratedMenus.Empty();
	Menus->OwnerStack.Empty();
	Menus->bReady = false;
	Menus->bStartupScheduled = false;
	FStartupCallbacks& State = StartupState();
	State.Pending.Empty();
	// Removing the ticker keeps a tick that is still scheduled from running callbacks against the
	// freshly reset state.
	FTSTicker::RemoveTicker(State.TickerHandle);
	State.TickerHandle.Reset();
}

IMPLEMENT_MODULE(FDefaultModuleImpl, ToolMenus)
