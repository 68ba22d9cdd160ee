// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/TabManager.h"
#include "Interfaces/IMainFrameModule.h"
#include "ToolMenus.h"

namespace
{
class FMainFrameModule : public IMainFrameModule
{
public:
	TSharedRef<SWidget> MakeMainMenu(const TSharedPtr<FTabManager>& TabManager, const FName MenuName,
		FToolMenuContext& ToolMenuContext) const override
	{
		checkf(TabManager.IsValid(), TEXT("A main menu needs a tab manager"));
		// Main menus are menu bars whatever kind their own registration names.
		UToolMenu* MainMenu = UToolMenus::Get()->GenerateMenu(MenuName, ToolMenuContext);
		MainMenu->MenuType = EMultiBoxType::MenuBar;
		TSharedRef<SWidget> MenuWidget = UToolMenus::Get()->GenerateWidget(MainMenu);
		if (TabManager->AllowsWindowMenuBar())
		{
			TabManager->SetMenuMultiBox(nullptr, MenuWidget);
		}
		return MenuWidget;
	}
};
}

IMPLEMENT_MODULE(FMainFrameModule, MainFrame)
