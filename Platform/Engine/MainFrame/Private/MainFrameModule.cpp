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
		TSharedRef<SWidget> MenuWidget = UToolMenus::Get()->GenerateWidget(MenuName, ToolMenuContext);
		if (TabManager->AllowsWindowMenuBar())
		{
			TabManager->SetMenuMultiBox(nullptr, MenuWidget);
		}
		return MenuWidget;
	}
};
}

IMPLEMENT_MODULE(FMainFrameModule, MainFrame)
