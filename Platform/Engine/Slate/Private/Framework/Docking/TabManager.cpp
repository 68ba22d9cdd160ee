// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/TabManager.h"

#include "Framework/Docking/SDockingNode.h"
#include "Logging/LogMacros.h"
#include "Widgets/Docking/SDockTab.h"

DEFINE_LOG_CATEGORY_STATIC(LogTabManager, Log, All);

FString FTabId::ToString() const
{
	// Example: type Foo with instance 3 gives "Foo : 3"; instance INDEX_NONE gives just "Foo".
	return InstanceId == INDEX_NONE ? TabType.ToString()
									: FString::Printf(TEXT("%s : %d"), *TabType.ToString(), InstanceId);
}

TSharedRef<FWorkspaceItem> FWorkspaceItem::NewGroup(
	const FText& DisplayName, const FSlateIcon& Icon, const bool bSortChildren)
{
	return MakeShareable(new FWorkspaceItem(DisplayName, Icon, bSortChildren));
}

TSharedRef<FWorkspaceItem> FWorkspaceItem::AddGroup(
	const FText& InDisplayName, const FSlateIcon& InIcon, const bool InSortChildren)
{
	TSharedRef<FWorkspaceItem> NewItem = NewGroup(InDisplayName, InIcon, InSortChildren);
	AddItem(NewItem);
	return NewItem;
}

// Moves the item: it is detached from its current parent first, so an item has at most one parent.
// SharedThis requires this group to be owned by a shared pointer.
void FWorkspaceItem::AddItem(const TSharedRef<FWorkspaceItem>& ItemToAdd)
{
	if (TSharedPtr<FWorkspaceItem> OldParent = ItemToAdd->ParentItem.Pin())
	{
		OldParent->RemoveItem(ItemToAdd);
	}
	ItemToAdd->ParentItem = SharedThis(this);
	ChildItems.Add(ItemToAdd);
}

// Removes every entry equal to the item, and clears the item's parent link even if it was not a
// child here.
void FWorkspaceItem::RemoveItem(const TSharedRef<FWorkspaceItem>& ItemToRemove)
{
	ChildItems.RemoveAll([&ItemToRemove](const TSharedRef<FWorkspaceItem>& Item) {
		return Item == ItemToRemove;
	});
	ItemToRemove->ParentItem.Reset();
}

// Clears each child's back link before dropping the children, so none keeps pointing at this
// group.
void FWorkspaceItem::ClearItems()
{
	for (const TSharedRef<FWorkspaceItem>& Item : ChildItems)
	{
		Item->ParentItem.Reset();
	}
	ChildItems.Empty();
}

// The display name starts as the tab type's name until SetDisplayName replaces it; the entry's
// children are not sorted.
FTabSpawnerEntry::FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod)
	: FWorkspaceItem(FText::FromName(InTabType), FSlateIcon(), false)
	, TabType(InTabType)
	, OnSpawnTab(InSpawnTabMethod)
{
}

FTabSpawnerEntry& FTabSpawnerEntry::SetDisplayName(const FText& InLegibleName)
{
	DisplayName = InLegibleName;
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetTooltipText(const FText& InTooltipText)
{
	TooltipText = InTooltipText;
	return *this;
}

// Places this entry under the group and detaches it from any earlier group. This works for entries
// made by RegisterTabSpawner, which are owned by shared pointers.
FTabSpawnerEntry& FTabSpawnerEntry::SetGroup(const TSharedRef<FWorkspaceItem>& InGroup)
{
	InGroup->AddItem(SharedThis(this));
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetIcon(const FSlateIcon& InIcon)
{
	Icon = InIcon;
	return *this;
}

// Each builder returns the node itself so calls can be chained. Tabs are appended in call order
// without any duplicate check.
TSharedRef<FTabManager::FStack> FTabManager::FStack::AddTab(const FName TabType, ETabState::Type InTabState)
{
	Tabs.Add(FTab(FTabId(TabType), InTabState));
	return SharedThis(this);
}

TSharedRef<FTabManager::FStack> FTabManager::FStack::AddTab(const FTab& Tab)
{
	Tabs.Add(Tab);
	return SharedThis(this);
}

TSharedRef<FTabManager::FStack> FTabManager::FStack::SetSizeCoefficient(const float InSizeCoefficient)
{
	SizeCoefficient = InSizeCoefficient;
	return SharedThis(this);
}

TSharedRef<FTabManager::FStack> FTabManager::FStack::SetHideTabWell(const bool InHideTabWell)
{
	bHideTabWell = InHideTabWell;
	return SharedThis(this);
}

TSharedRef<FTabManager::FStack> FTabManager::FStack::SetForegroundTab(const FTabId& TabId)
{
	ForegroundTabId = TabId;
	return SharedThis(this);
}

TSharedRef<FTabManager::FSplitter> FTabManager::FSplitter::Split(const TSharedRef<FLayoutNode>& InNode)
{
	ChildNodes.Add(InNode);
	return SharedThis(this);
}

TSharedRef<FTabManager::FSplitter> FTabManager::FSplitter::SetOrientation(const EOrientation InOrientation)
{
	Orientation = InOrientation;
	return SharedThis(this);
}

TSharedRef<FTabManager::FSplitter> FTabManager::FSplitter::SetSizeCoefficient(const float InSizeCoefficient)
{
	SizeCoefficient = InSizeCoefficient;
	return SharedThis(this);
}

TSharedRef<FTabManager::FArea> FTabManager::FArea::Split(const TSharedRef<FLayoutNode>& InNode)
{
	ChildNodes.Add(InNode);
	return SharedThis(this);
}

TSharedRef<FTabManager::FArea> FTabManager::FArea::SetOrientation(const EOrientation InOrientation)
{
	Orientation = InOrientation;
	return SharedThis(this);
}

TSharedRef<FTabManager::FLayout> FTabManager::FLayout::AddArea(const TSharedRef<FArea>& InArea)
{
	Areas.Add(InArea);
	return SharedThis(this);
}

// Returns the first primary area in Areas, or null when the layout has none.
TSharedPtr<FTabManager::FArea> FTabManager::FLayout::GetPrimaryArea() const
{
	for (const TSharedRef<FArea>& Area : Areas)
	{
		if (Area->IsPrimary())
		{
			return Area;
		}
	}
	return nullptr;
}

TSharedRef<FTabManager::FArea> FTabManager::NewPrimaryArea()
{
	TSharedRef<FArea> Area = MakeShared<FArea>();
	// Only this factory sets the primary flag here.
	Area->bIsPrimary = true;
	return Area;
}

FTabManager::FTabManager(const TSharedPtr<SDockTab>& InOwnerTab)
	: LocalWorkspaceMenuRoot(FWorkspaceItem::NewGroup(FText::FromString(TEXT("LocalWorkspaceRoot"))))
	, OwnerTabPtr(InOwnerTab)
{
}

FTabManager::~FTabManager() = default;

// Registering an id twice fails the check. The returned reference points into the shared entry
// held by TabSpawner, so it stays valid until that id is unregistered.
FTabSpawnerEntry& FTabManager::RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab)
{
	checkf(!TabSpawner.Contains(TabId), TEXT("A tab spawner for '%s' is registered already"), *TabId.ToString());
	TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab);
	TabSpawner.Add(TabId, Entry);
	return *Entry;
}

bool FTabManager::UnregisterTabSpawner(const FName TabId)
{
	// True only when an entry was actually removed.
	return TabSpawner.Remove(TabId) > 0;
}

void FTabManager::UnregisterAllTabSpawners()
{
	TabSpawner.Empty();
}

TSharedPtr<FTabSpawnerEntry> FTabManager::FindTabSpawnerFor(FName TabId) const
{
	const TSharedRef<FTabSpawnerEntry>* Entry = TabSpawner.Find(TabId);
	return Entry ? TSharedPtr<FTabSpawnerEntry>(*Entry) : nullptr;
}

TSharedRef<FWorkspaceItem> FTabManager::AddLocalWorkspaceMenuCategory(const FText& CategoryTitle)
{
	return LocalWorkspaceMenuRoot->AddGroup(CategoryTitle);
}

void FTabManager::ClearLocalWorkspaceMenuCategories()
{
	LocalWorkspaceMenuRoot->ClearItems();
}

// Requires a registered spawner with a bound delegate. The new tab gets its id and manager, is
// marked open, is added to the stack, is taken off both closed lists, is tracked as live, and is
// then activated so it becomes the latest tab.
TSharedRef<SDockTab> FTabManager::SpawnTab(const FTabId& TabId, const TSharedRef<SDockingTabStack>& Stack)
{
	const TSharedRef<FTabSpawnerEntry>* Entry = TabSpawner.Find(TabId.TabType);
	checkf(Entry, TEXT("No tab spawner for '%s'"), *TabId.ToString());
	checkf((*Entry)->OnSpawnTab.IsBound(), TEXT("The tab spawner for '%s' spawns nothing"), *TabId.ToString());
	TSharedRef<SDockTab> Tab = (*Entry)->OnSpawnTab.Execute(FSpawnTabArgs(nullptr, TabId));
	Tab->SetLayoutIdentifier(TabId);
	Tab->SetTabManager(AsShared());
	Tab->MarkOpen();
	(*Entry)->SpawnedTabPtr = Tab;
	Stack->AddTab(Tab);
	Stack->ClosedTabIds.Remove(TabId);
	ClosedTabs.Remove(TabId);
	LiveTabs.Add(Tab);
	Tab->ActivateInParent();
	return Tab;
}

// Builds the widget tree for a node recursively. Opened tabs that have a spawner are spawned into
// a new stack widget. Closed tabs, and opened tabs without a spawner, are recorded as closed in
// that stack and in the manager, so they can be reopened there later.
TSharedRef<SWidget> FTabManager::RestoreNode(const TSharedRef<FLayoutNode>& Node)
{
	if (TSharedPtr<FStack> Stack = Node->AsStack())
	{
		TSharedRef<SDockingTabStack> StackWidget = MakeShared<SDockingTabStack>();
		for (const FTab& Tab : Stack->GetTabs())
		{
			if (Tab.TabState == ETabState::OpenedTab && TabSpawner.Contains(Tab.TabId.TabType))
			{
				SpawnTab(Tab.TabId, StackWidget);
			}
			else
			{
				if (Tab.TabState == ETabState::OpenedTab)
				{
					UE_LOG(LogTabManager, Warning, TEXT("No tab spawner for '%s'; the tab stays closed"),
						*Tab.TabId.ToString());
				}
				StackWidget->ClosedTabIds.Add(Tab.TabId);
				ClosedTabs.AddUnique(Tab.TabId);
			}
		}
		return StackWidget;
	}
	// Any node that is not a stack must be a splitter. Areas are splitters whose widget is typed
	// SDockingArea.
	TSharedPtr<FSplitter> Splitter = Node->AsSplitter();
	checkf(Splitter.IsValid(), TEXT("A layout node is neither a stack nor a splitter"));
	TSharedRef<SDockingNode> SplitterWidget = MakeShared<SDockingNode>(
		Node->AsArea().IsValid() ? FName(TEXT("SDockingArea")) : FName(TEXT("SDockingSplitter")));
	for (const TSharedRef<FLayoutNode>& Child : Splitter->GetChildNodes())
	{
		SplitterWidget->AddChildNode(RestoreNode(Child));
	}
	return SplitterWidget;
}

TSharedPtr<SWidget> FTabManager::RestoreFrom(
	const TSharedRef<FLayout>& Layout, const TSharedPtr<SWindow>& ParentWindow, const bool bEmbedTitleAreaContent)
{
	(void)ParentWindow;
	(void)bEmbedTitleAreaContent;
	// Every area must be primary, and the window and title-area arguments are unused.
	for (const TSharedRef<FArea>& Area : Layout->GetAreas())
	{
		checkf(Area->IsPrimary(), TEXT("Floating areas are not supported headless (layout '%s')"),
			*Layout->GetLayoutName().ToString());
	}
	// The active layout is replaced and the old live tree dropped before the new one is built.
	// Only the first primary area is restored, and null is returned when there is none.
	ActiveLayout = Layout;
	LiveArea.Reset();
	TSharedPtr<FArea> PrimaryArea = Layout->GetPrimaryArea();
	if (!PrimaryArea.IsValid())
	{
		return nullptr;
	}
	LiveArea = RestoreNode(PrimaryArea.ToSharedRef());
	return LiveArea;
}

// Drops the live tree and the live-tab list without going through RequestCloseTab, so no close
// delegates run.
void FTabManager::CloseAllAreas()
{
	LiveArea.Reset();
	LiveTabs.Empty();
}

namespace
{
// Recurses through area and splitter widgets by type name and stops at stacks. Widgets of any
// other type are skipped.
void CollectStacks(const TSharedRef<SWidget>& Widget, TArray<TSharedRef<SDockingTabStack>>& OutStacks)
{
	if (Widget->GetType() == FName(TEXT("SDockingTabStack")))
	{
		OutStacks.Add(StaticCastSharedRef<SDockingTabStack>(Widget));
		return;
	}
	if (Widget->GetType() == FName(TEXT("SDockingArea")) || Widget->GetType() == FName(TEXT("SDockingSplitter")))
	{
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			CollectStacks(Children->GetChildAt(Index), OutStacks);
		}
	}
}
}

TArray<TSharedRef<SDockingTabStack>> FTabManager::GetLiveStacks() const
{
	TArray<TSharedRef<SDockingTabStack>> Stacks;
	if (LiveArea.IsValid())
	{
		CollectStacks(LiveArea.ToSharedRef(), Stacks);
	}
	return Stacks;
}

// Copies the active layout through its text form, so the description used for restoring is left
// unchanged. Each tab in the copy is then marked opened if an open live tab has the same id, and
// closed otherwise.
TSharedRef<FTabManager::FLayout> FTabManager::PersistLayout() const
{
	checkf(ActiveLayout.IsValid(), TEXT("PersistLayout before any layout was restored"));
	// A copy through the text form, with each tab's state as it is now.
	TSharedRef<FLayout> Copy = FLayout::NewFromString(ActiveLayout->ToString()).ToSharedRef();
	// Update captures itself by reference so it can recurse; it is only used while this function
	// runs.
	TFunction<void(const TSharedRef<FLayoutNode>&)> Update = [this, &Update](const TSharedRef<FLayoutNode>& Node) {
		if (TSharedPtr<FStack> Stack = Node->AsStack())
		{
			for (FTab& Tab : Stack->Tabs)
			{
				Tab.TabState = FindExistingLiveTab(Tab.TabId).IsValid() ? ETabState::OpenedTab : ETabState::ClosedTab;
			}
		}
		else if (TSharedPtr<FSplitter> Splitter = Node->AsSplitter())
		{
			for (const TSharedRef<FLayoutNode>& Child : Splitter->GetChildNodes())
			{
				Update(Child);
			}
		}
	};
	for (const TSharedRef<FArea>& Area : Copy->GetAreas())
	{
		Update(Area);
	}
	return Copy;
}

void FTabManager::SavePersistentLayout()
{
	// Does nothing before a layout has been restored. Otherwise it hands the current state to
	// OnPersistLayout, if that delegate is bound.
	if (ActiveLayout.IsValid())
	{
		OnPersistLayout.ExecuteIfBound(PersistLayout());
	}
}

TSharedPtr<SDockTab> FTabManager::FindExistingLiveTab(const FTabId& TabId) const
{
	// Linear scan that skips expired and closed tabs and returns the first match.
	for (const TWeakPtr<SDockTab>& WeakTab : LiveTabs)
	{
		TSharedPtr<SDockTab> Tab = WeakTab.Pin();
		if (Tab.IsValid() && Tab->IsOpen() && Tab->GetLayoutIdentifier() == TabId)
		{
			return Tab;
		}
	}
	return nullptr;
}

// An existing open tab is returned and brought forward unless bInvokeAsInactive is set. Otherwise
// a spawner is required. The new tab goes into the first live stack that lists its id as closed,
// or else into the first stack in depth-first order. Example: with stacks S1 and S2, where S2
// lists Log as closed, Log opens in S2.
TSharedPtr<SDockTab> FTabManager::TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive)
{
	if (TSharedPtr<SDockTab> Existing = FindExistingLiveTab(TabId))
	{
		if (!bInvokeAsInactive)
		{
			Existing->ActivateInParent();
		}
		return Existing;
	}
	if (!TabSpawner.Contains(TabId.TabType))
	{
		UE_LOG(LogTabManager, Warning, TEXT("Cannot invoke tab '%s': no spawner"), *TabId.ToString());
		return nullptr;
	}
	TArray<TSharedRef<SDockingTabStack>> Stacks = GetLiveStacks();
	checkf(Stacks.Num() > 0,
		TEXT("Cannot invoke tab '%s': no restored layout to open it in (new windows are not "
			 "supported headless)"),
		*TabId.ToString());
	TSharedRef<SDockingTabStack> Target = Stacks[0];
	for (const TSharedRef<SDockingTabStack>& Stack : Stacks)
	{
		if (Stack->ClosedTabIds.Contains(TabId))
		{
			Target = Stack;
			break;
		}
	}
	return SpawnTab(TabId, Target);
}

void FTabManager::SetMenuMultiBox(const TSharedPtr<FMultiBox> NewMultiBox, const TSharedPtr<SWidget> NewMenuWidget)
{
	MenuMultiBox = NewMultiBox;
	MenuWidget = NewMenuWidget;
}

void FTabManager::OnTabClosed(const TSharedRef<SDockTab>& ClosedTab)
{
	// Also prunes expired entries while removing the closed tab; the tab's id is added to
	// ClosedTabs at most once.
	LiveTabs.RemoveAll([&ClosedTab](const TWeakPtr<SDockTab>& Tab) {
		return !Tab.IsValid() || Tab.Pin() == ClosedTab;
	});
	ClosedTabs.AddUnique(ClosedTab->GetLayoutIdentifier());
}

// The global tab manager.

const TSharedRef<FGlobalTabmanager>& FGlobalTabmanager::Get()
{
	// Created on the first call and kept for the rest of the program.
	static TSharedRef<FGlobalTabmanager> Instance = MakeShareable(new FGlobalTabmanager());
	return Instance;
}

void FGlobalTabmanager::ResetForTests()
{
	FGlobalTabmanager& Manager = *Get();
	// The stacks are moved out first and released only after the other lists are cleared.
	TArray<TSharedRef<SDockingTabStack>> Dropped = MoveTemp(Manager.Windows);
	Manager.Windows.Empty();
	Manager.LiveTabs.Empty();
	Manager.SubTabManagers.Empty();
	Manager.TabSpawner.Empty();
	Manager.ClosedTabs.Empty();
	Dropped.Empty();
}

FGlobalTabmanager::FGlobalTabmanager()
	: FTabManager(nullptr)
{
}

TSharedRef<FTabManager> FGlobalTabmanager::NewTabManager(const TSharedRef<SDockTab>& InOwnerTab)
{
	TSharedRef<FTabManager> Manager = MakeShareable(new FTabManager(InOwnerTab));
	// Dead managers are pruned before the new one is added, so the list does not grow with expired
	// entries.
	SubTabManagers.RemoveAll([](const TWeakPtr<FTabManager>& Existing) {
		return !Existing.IsValid();
	});
	SubTabManagers.Add(Manager);
	return Manager;
}

// Puts the tab in the window stack that already holds Beside. When Beside is null or sits in no
// window, a new stack is appended to Windows. The tab is then marked open, tracked as live and
// made the latest activated.
void FGlobalTabmanager::OpenInStack(const TSharedRef<SDockTab>& Tab, const TSharedPtr<SDockTab>& Beside)
{
	TSharedPtr<SDockingTabStack> Stack;
	if (Beside.IsValid())
	{
		for (const TSharedRef<SDockingTabStack>& Window : Windows)
		{
			if (Window->GetTabs().Contains(Beside.ToSharedRef()))
			{
				Stack = Window;
				break;
			}
		}
	}
	if (!Stack.IsValid())
	{
		Stack = MakeShared<SDockingTabStack>();
		Windows.Add(Stack.ToSharedRef());
	}
	Tab->SetTabManager(AsShared());
	Tab->MarkOpen();
	Stack->AddTab(Tab);
	LiveTabs.Add(Tab);
	Tab->ActivateInParent();
}

// Unlike the base version, a new tab always goes into a new window stack and never into a restored
// layout. Whether the spawn delegate is bound is not checked here.
TSharedPtr<SDockTab> FGlobalTabmanager::TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive)
{
	if (TSharedPtr<SDockTab> Existing = FindExistingLiveTab(TabId))
	{
		if (!bInvokeAsInactive)
		{
			Existing->ActivateInParent();
		}
		return Existing;
	}
	const TSharedRef<FTabSpawnerEntry>* Entry = TabSpawner.Find(TabId.TabType);
	if (!Entry)
	{
		UE_LOG(LogTabManager, Warning, TEXT("Cannot invoke tab '%s': no spawner"), *TabId.ToString());
		return nullptr;
	}
	TSharedRef<SDockTab> Tab = (*Entry)->OnSpawnTab.Execute(FSpawnTabArgs(nullptr, TabId));
	Tab->SetLayoutIdentifier(TabId);
	(*Entry)->SpawnedTabPtr = Tab;
	OpenInStack(Tab, nullptr);
	return Tab;
}

TSharedPtr<SDockTab> FGlobalTabmanager::FLiveTabSearch::Search(const FGlobalTabmanager& Manager) const
{
	// Looks up the tab type with instance INDEX_NONE; a None id finds nothing.
	return SearchForTabId.IsNone() ? nullptr : Manager.FindExistingLiveTab(FTabId(SearchForTabId));
}

TSharedPtr<SDockTab> FGlobalTabmanager::FRequireClosedTab::Search(const FGlobalTabmanager& Manager) const
{
	(void)Manager;
	// Always null, so the caller opens a new stack.
	return nullptr;
}

TSharedPtr<SDockTab> FGlobalTabmanager::FLastMajorOrNomadTab::Search(const FGlobalTabmanager& Manager) const
{
	// Prefers the most recently activated major or nomad tab, then falls back to the fallback id
	// unless that id is None.
	if (TSharedPtr<SDockTab> Active = Manager.GetActiveMajorOrNomadTab())
	{
		return Active;
	}
	return FallbackTabId.IsNone() ? nullptr : Manager.FindExistingLiveTab(FTabId(FallbackTabId));
}

// The tab must not be open yet. It takes the placeholder id, then opens beside an open tab with
// that id, else beside whatever the search preference finds, else in a new stack.
void FGlobalTabmanager::InsertNewDocumentTab(
	FName PlaceholderId, const FSearchPreference& SearchPreference, const TSharedRef<SDockTab>& UnmanagedTab)
{
	checkf(!UnmanagedTab->IsOpen(), TEXT("InsertNewDocumentTab with a tab that is open already"));
	UnmanagedTab->SetLayoutIdentifier(FTabId(PlaceholderId));
	TSharedPtr<SDockTab> Beside = FindExistingLiveTab(FTabId(PlaceholderId));
	if (!Beside.IsValid())
	{
		Beside = SearchPreference.Search(*this);
	}
	OpenInStack(UnmanagedTab, Beside);
}

void FGlobalTabmanager::OnTabClosed(const TSharedRef<SDockTab>& ClosedTab)
{
	// Sub-managers owned by the closing tab save their layout before the tab leaves the live list.
	for (const TWeakPtr<FTabManager>& WeakManager : SubTabManagers)
	{
		TSharedPtr<FTabManager> Manager = WeakManager.Pin();
		if (Manager.IsValid() && Manager->GetOwnerTab() == ClosedTab)
		{
			Manager->SavePersistentLayout();
		}
	}
	FTabManager::OnTabClosed(ClosedTab);
	// Window stacks left empty by the close are dropped.
	Windows.RemoveAll([](const TSharedRef<SDockingTabStack>& Window) {
		return Window->IsEmpty();
	});
}

void FGlobalTabmanager::DrawAttentionToTabManager(const TSharedRef<FTabManager>& ChildManager)
{
	if (TSharedPtr<SDockTab> Owner = ChildManager->GetOwnerTab())
	{
		Owner->ActivateInParent();
	}
}

TArray<TSharedRef<SDockTab>> FGlobalTabmanager::GetLiveMajorTabs() const
{
	// Returns every live open tab whatever its role; GetActiveMajorOrNomadTab does the role
	// filtering.
	TArray<TSharedRef<SDockTab>> Result;
	for (const TWeakPtr<SDockTab>& WeakTab : LiveTabs)
	{
		TSharedPtr<SDockTab> Tab = WeakTab.Pin();
		if (Tab.IsValid() && Tab->IsOpen())
		{
			Result.Add(Tab.ToSharedRef());
		}
	}
	return Result;
}

TSharedPtr<SDockTab> FGlobalTabmanager::GetActiveMajorOrNomadTab() const
{
	TSharedPtr<SDockTab> Latest;
	for (const TSharedRef<SDockTab>& Tab : GetLiveMajorTabs())
	{
		// Because the comparison is >=, a tie in activation time goes to the tab that comes later
		// in LiveTabs.
		if ((Tab->GetTabRole() == ETabRole::MajorTab || Tab->GetTabRole() == ETabRole::NomadTab) &&
			(!Latest.IsValid() || Tab->GetLastActivationTime() >= Latest->GetLastActivationTime()))
		{
			Latest = Tab;
		}
	}
	return Latest;
}
