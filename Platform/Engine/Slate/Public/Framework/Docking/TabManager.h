// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/WorkspaceItem.h"
#include "Misc/Attribute.h"
#include "Textures/SlateIcon.h"
#include "Types/SlateEnums.h"

class FMultiBox;
class FLayoutExtender;
class SDockTab;
class SDockingTabStack;
class SWidget;
class SWindow;

// Which tab: a tab type and, for documents of one type, an instance number (INDEX_NONE for none).
struct SLATE_API FTabId
{
	FTabId() = default;
	FTabId(const FName InTabType, const int32 InInstanceId = INDEX_NONE)
		: TabType(InTabType)
		, InstanceId(InInstanceId)
	{
	}

	bool HasValidType() const { return !TabType.IsNone(); }
	FString ToString() const;
	bool operator==(const FTabId& Other) const { return TabType == Other.TabType && InstanceId == Other.InstanceId; }

	FName TabType;
	int32 InstanceId = INDEX_NONE;
};

namespace ETabState
{
enum Type
{
	OpenedTab = 0x1 << 0,
	ClosedTab = 0x1 << 1,
	SidebarTab = 0x1 << 2,
	InvalidTab = 0x1 << 3,
};
}

enum ETabRole : uint8
{
	MajorTab,
	PanelTab,
	NomadTab,
	DocumentTab,
	NumRoles
};

// What a spawner is told about the tab it makes.
class SLATE_API FSpawnTabArgs
{
public:
	FSpawnTabArgs(const TSharedPtr<SWindow>& InOwnerWindow, const FTabId& InTabId)
		: TabIdBeingSpawned(InTabId)
		, OwnerWindow(InOwnerWindow)
	{
	}
	const FTabId& GetTabId() const { return TabIdBeingSpawned; }
	TSharedPtr<SWindow> GetOwnerWindow() const { return OwnerWindow; }

private:
	FTabId TabIdBeingSpawned;
	TSharedPtr<SWindow> OwnerWindow;
};

DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SDockTab>, FOnSpawnTab, const FSpawnTabArgs&);

namespace ETabSpawnerMenuType
{
enum Type
{
	Enabled,
	Disabled,
	Hidden,
};
}

// A registered way to make one kind of tab, shown in the workspace menu under its group.
class SLATE_API FTabSpawnerEntry : public FWorkspaceItem
{
public:
	FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod);

	FTabSpawnerEntry& SetDisplayName(const FText& InLegibleName);
	FTabSpawnerEntry& SetTooltipText(const FText& InTooltipText);
	// Moves the entry into that workspace group.
	FTabSpawnerEntry& SetGroup(const TSharedRef<FWorkspaceItem>& InGroup);
	FTabSpawnerEntry& SetIcon(const FSlateIcon& InIcon);
	// Hidden entries are left out of the menus of tabs.
	FTabSpawnerEntry& SetMenuType(const TAttribute<ETabSpawnerMenuType::Type>& InMenuType)
	{
		MenuType = InMenuType;
		return *this;
	}
	ETabSpawnerMenuType::Type GetMenuType() const { return MenuType.Get(ETabSpawnerMenuType::Enabled); }

	FName GetTabType() const { return TabType; }
	const FText& GetTooltipText() const { return TooltipText; }
	bool IsSpawned() const { return SpawnedTabPtr.IsValid(); }

private:
	friend class FTabManager;
	friend class FGlobalTabmanager;

	FName TabType;
	FOnSpawnTab OnSpawnTab;
	FText TooltipText;
	TWeakPtr<SDockTab> SpawnedTabPtr;
	TAttribute<ETabSpawnerMenuType::Type> MenuType;
};

// The tabs of one editor (or, for the global one, of the whole application): the spawners that
// make them and the layout in which they are arranged. Headless: the restored layout is a tree of
// docking widgets (areas, splitters and tab stacks) whose stacks hold the spawned tabs; floating
// windows, drag and drop and sidebars do not exist.
class SLATE_API FTabManager : public TSharedFromThis<FTabManager>
{
public:
	class FStack;
	class FSplitter;
	class FArea;

	class SLATE_API FLayoutNode : public TSharedFromThis<FLayoutNode>
	{
	public:
		virtual ~FLayoutNode() = default;
		virtual TSharedPtr<FStack> AsStack() { return nullptr; }
		virtual TSharedPtr<FSplitter> AsSplitter() { return nullptr; }
		virtual TSharedPtr<FArea> AsArea() { return nullptr; }
		float GetSizeCoefficient() const { return SizeCoefficient; }

	protected:
		float SizeCoefficient = 1.0f;
	};

	struct FTab
	{
		FTab(const FTabId& InTabId, ETabState::Type InTabState)
			: TabId(InTabId)
			, TabState(InTabState)
		{
		}
		FTabId TabId;
		ETabState::Type TabState;
	};

	class SLATE_API FStack : public FLayoutNode
	{
	public:
		TSharedRef<FStack> AddTab(const FName TabType, ETabState::Type InTabState);
		TSharedRef<FStack> AddTab(const FTab& Tab);
		TSharedRef<FStack> SetSizeCoefficient(const float InSizeCoefficient);
		TSharedRef<FStack> SetHideTabWell(const bool InHideTabWell);
		TSharedRef<FStack> SetForegroundTab(const FTabId& TabId);
		TSharedPtr<FStack> AsStack() override { return SharedThis(this); }

		const TArray<FTab>& GetTabs() const { return Tabs; }
		FName GetForegroundTab() const { return ForegroundTabId.TabType; }
		bool IsTabWellHidden() const { return bHideTabWell; }

	private:
		friend class FTabManager;
		friend class FLayout;
		TArray<FTab> Tabs;
		FTabId ForegroundTabId;
		bool bHideTabWell = false;
	};

	class SLATE_API FSplitter : public FLayoutNode
	{
	public:
		TSharedRef<FSplitter> Split(const TSharedRef<FLayoutNode>& InNode);
		TSharedRef<FSplitter> SetOrientation(const EOrientation InOrientation);
		TSharedRef<FSplitter> SetSizeCoefficient(const float InSizeCoefficient);
		TSharedPtr<FSplitter> AsSplitter() override { return SharedThis(this); }

		EOrientation GetOrientation() const { return Orientation; }
		const TArray<TSharedRef<FLayoutNode>>& GetChildNodes() const { return ChildNodes; }

	protected:
		friend class FTabManager;
		EOrientation Orientation = EOrientation::Orient_Horizontal;
		TArray<TSharedRef<FLayoutNode>> ChildNodes;
	};

	// The top of a layout: the primary area docks into the editor's window; other areas would be
	// floating windows, which do not exist headless.
	class SLATE_API FArea : public FSplitter
	{
	public:
		TSharedRef<FArea> Split(const TSharedRef<FLayoutNode>& InNode);
		TSharedRef<FArea> SetOrientation(const EOrientation InOrientation);
		TSharedPtr<FArea> AsArea() override { return SharedThis(this); }
		bool IsPrimary() const { return bIsPrimary; }

	private:
		friend class FTabManager;
		bool bIsPrimary = false;
	};

	class SLATE_API FLayout : public TSharedFromThis<FLayout>
	{
	public:
		explicit FLayout(const FName& InLayoutName)
			: LayoutName(InLayoutName)
		{
		}
		TSharedRef<FLayout> AddArea(const TSharedRef<FArea>& InArea);
		FName GetLayoutName() const { return LayoutName; }
		TSharedPtr<FArea> GetPrimaryArea() const;
		const TArray<TSharedRef<FArea>>& GetAreas() const { return Areas; }
		// Adds the extender's tabs beside the tabs they name. A tab the layout already holds is not
		// added again, so a saved layout that took the extensions before keeps them once.
		void ProcessExtensions(const FLayoutExtender& Extender);

		// The layout as one line of text, and back (null for text that is not a layout).
		FString ToString() const;
		static TSharedPtr<FLayout> NewFromString(const FString& LayoutAsText);

	private:
		FName LayoutName;
		TArray<TSharedRef<FArea>> Areas;
	};

	static TSharedRef<FLayout> NewLayout(const FName LayoutName) { return MakeShared<FLayout>(LayoutName); }
	static TSharedRef<FArea> NewPrimaryArea();
	static TSharedRef<FSplitter> NewSplitter() { return MakeShared<FSplitter>(); }
	static TSharedRef<FStack> NewStack() { return MakeShared<FStack>(); }

	DECLARE_DELEGATE_OneParam(FOnPersistLayout, const TSharedRef<FLayout>&);

	virtual ~FTabManager();

	// Registering a second spawner for one tab type stops.
	FTabSpawnerEntry& RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab);
	bool UnregisterTabSpawner(const FName TabId);
	void UnregisterAllTabSpawners();
	bool HasTabSpawner(FName TabId) const { return TabSpawner.Contains(TabId); }
	TSharedPtr<FTabSpawnerEntry> FindTabSpawnerFor(FName TabId) const;

	TSharedRef<FWorkspaceItem> GetLocalWorkspaceMenuRoot() const { return LocalWorkspaceMenuRoot; }
	TSharedRef<FWorkspaceItem> AddLocalWorkspaceMenuCategory(const FText& CategoryTitle);
	void ClearLocalWorkspaceMenuCategories();

	// Builds the layout's primary area as widgets, spawning its open tabs; null when the layout
	// has no primary area. A layout with other (floating) areas stops.
	TSharedPtr<SWidget> RestoreFrom(const TSharedRef<FLayout>& Layout, const TSharedPtr<SWindow>& ParentWindow,
		const bool bEmbedTitleAreaContent = false);
	// Forgets the restored areas; their tabs are dropped without being asked.
	void CloseAllAreas();
	// The restored layout with each tab's state as it is now.
	TSharedRef<FLayout> PersistLayout() const;
	// Hands PersistLayout to the persist callback.
	void SavePersistentLayout();
	void SetOnPersistLayout(const FOnPersistLayout& InHandler) { OnPersistLayout = InHandler; }

	// Brings the tab to the front, spawning it into the stack that lists it (or the first stack)
	// when it is not open.
	TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive = false);
	TSharedPtr<SDockTab> FindExistingLiveTab(const FTabId& TabId) const;

	TSharedPtr<SDockTab> GetOwnerTab() const { return OwnerTabPtr.Pin(); }
	void SetAllowWindowMenuBar(bool bInAllowWindowMenuBar) { bAllowPerWindowMenu = bInAllowWindowMenuBar; }
	bool AllowsWindowMenuBar() const { return bAllowPerWindowMenu; }
	// The menu bar that the main frame made for this tab manager's window.
	void SetMenuMultiBox(const TSharedPtr<FMultiBox> NewMultiBox, const TSharedPtr<SWidget> NewMenuWidget);
	TSharedPtr<SWidget> GetMenuWidget() const { return MenuWidget; }

	// Called by a tab of this manager when it closes.
	virtual void OnTabClosed(const TSharedRef<SDockTab>& ClosedTab);

protected:
	explicit FTabManager(const TSharedPtr<SDockTab>& InOwnerTab);
	friend class FGlobalTabmanager;

	TSharedRef<SDockTab> SpawnTab(const FTabId& TabId, const TSharedRef<SDockingTabStack>& Stack);
	TSharedRef<SWidget> RestoreNode(const TSharedRef<FLayoutNode>& Node);
	TArray<TSharedRef<SDockingTabStack>> GetLiveStacks() const;

	TMap<FName, TSharedRef<FTabSpawnerEntry>> TabSpawner;
	TSharedRef<FWorkspaceItem> LocalWorkspaceMenuRoot;
	TWeakPtr<SDockTab> OwnerTabPtr;
	TSharedPtr<FLayout> ActiveLayout;
	TSharedPtr<SWidget> LiveArea;
	TArray<TWeakPtr<SDockTab>> LiveTabs;
	TArray<FTabId> ClosedTabs;
	FOnPersistLayout OnPersistLayout;
	TSharedPtr<FMultiBox> MenuMultiBox;
	TSharedPtr<SWidget> MenuWidget;
	bool bAllowPerWindowMenu = false;
};

// The application's tab manager: major and nomad tabs, each in a window of its own unless a
// document is placed beside another tab. Headless, a window is a tab stack.
class SLATE_API FGlobalTabmanager : public FTabManager
{
public:
	// Where a new document tab goes when its placeholder tab is not open.
	class FSearchPreference
	{
	public:
		virtual ~FSearchPreference() = default;
		virtual TSharedPtr<SDockTab> Search(const FGlobalTabmanager& Manager) const = 0;
	};
	// Beside the live tab of that id (none: beside nothing, so in a new window).
	class SLATE_API FLiveTabSearch : public FSearchPreference
	{
	public:
		explicit FLiveTabSearch(FName InSearchForTabId = NAME_None)
			: SearchForTabId(InSearchForTabId)
		{
		}
		TSharedPtr<SDockTab> Search(const FGlobalTabmanager& Manager) const override;

	private:
		FName SearchForTabId;
	};
	// Only where the placeholder is; otherwise in a new window.
	class SLATE_API FRequireClosedTab : public FSearchPreference
	{
	public:
		TSharedPtr<SDockTab> Search(const FGlobalTabmanager& Manager) const override;
	};
	// Beside the last active major or nomad tab, else beside the live tab of the fallback id.
	class SLATE_API FLastMajorOrNomadTab : public FSearchPreference
	{
	public:
		explicit FLastMajorOrNomadTab(FName InFallbackTabId)
			: FallbackTabId(InFallbackTabId)
		{
		}
		TSharedPtr<SDockTab> Search(const FGlobalTabmanager& Manager) const override;

	private:
		FName FallbackTabId;
	};

	static const TSharedRef<FGlobalTabmanager>& Get();
	// Closes nothing: drops every tab, spawner and sub-manager, for tests that start afresh.
	static void ResetForTests();

	// A tab manager for the tabs inside a major tab.
	TSharedRef<FTabManager> NewTabManager(const TSharedRef<SDockTab>& InOwnerTab);
	FTabSpawnerEntry& RegisterNomadTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab)
	{
		return RegisterTabSpawner(TabId, OnSpawnTab);
	}
	// Opens a nomad tab in a window of its own, or brings it to the front.
	TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive = false);
	// Opens the document beside the live tab of the placeholder id, else where the search
	// preference says, else in a new window.
	void InsertNewDocumentTab(
		FName PlaceholderId, const FSearchPreference& SearchPreference, const TSharedRef<SDockTab>& UnmanagedTab);
	void DrawAttentionToTabManager(const TSharedRef<FTabManager>& ChildManager);

	// A closing major tab first has its tab manager persist its layout.
	void OnTabClosed(const TSharedRef<SDockTab>& ClosedTab) override;

	TSharedPtr<SDockTab> GetActiveMajorOrNomadTab() const;
	// Every open major or nomad tab, in the order they opened.
	TArray<TSharedRef<SDockTab>> GetLiveMajorTabs() const;

private:
	FGlobalTabmanager();
	void OpenInStack(const TSharedRef<SDockTab>& Tab, const TSharedPtr<SDockTab>& Beside);

	TArray<TSharedRef<SDockingTabStack>> Windows;
	TArray<TWeakPtr<FTabManager>> SubTabManagers;
};
