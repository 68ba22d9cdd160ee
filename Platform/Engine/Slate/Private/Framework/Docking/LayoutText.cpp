// Copyright ZEV. All Rights Reserved.

// The text form of a tab layout: JSON on one line, as saved in the layout configuration.

#include "Framework/Docking/TabManager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace
{
using FJson = nlohmann::json;

// These helpers convert between FString and UTF-8 std::string, because nlohmann::json keeps its
// strings as UTF-8.
std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

FString FromUtf8(const std::string& Text)
{
	return FString(UTF8_TO_TCHAR(Text.c_str()));
}

// Writes a node as a JSON object. Stacks carry their tab-well flag, foreground tab and tab list.
// Areas and splitters carry their orientation and their children in order. A tab state other than
// OpenedTab is written as ClosedTab.
FJson NodeToJson(const TSharedRef<FTabManager::FLayoutNode>& Node)
{
	FJson Result;
	Result["SizeCoefficient"] = Node->GetSizeCoefficient();
	if (TSharedPtr<FTabManager::FStack> Stack = Node->AsStack())
	{
		Result["Type"] = "Stack";
		Result["HideTabWell"] = Stack->IsTabWellHidden();
		Result["ForegroundTab"] = ToUtf8(Stack->GetForegroundTab().ToString());
		FJson Tabs = FJson::array();
		for (const FTabManager::FTab& Tab : Stack->GetTabs())
		{
			Tabs.push_back({{"TabId", ToUtf8(Tab.TabId.TabType.ToString())}, {"InstanceId", Tab.TabId.InstanceId},
				{"TabState", Tab.TabState == ETabState::OpenedTab ? "OpenedTab" : "ClosedTab"}});
		}
		Result["Tabs"] = Tabs;
		return Result;
	}
	TSharedPtr<FTabManager::FSplitter> Splitter = Node->AsSplitter();
	// A node that is not a stack is treated as a splitter. Areas are tagged Area so NewFromString
	// can tell them apart from splitters.
	Result["Type"] = Node->AsArea().IsValid() ? "Area" : "Splitter";
	Result["Orientation"] = Splitter->GetOrientation() == EOrientation::Orient_Vertical ? "Vertical" : "Horizontal";
	FJson Children = FJson::array();
	for (const TSharedRef<FTabManager::FLayoutNode>& Child : Splitter->GetChildNodes())
	{
		Children.push_back(NodeToJson(Child));
	}
	Result["Nodes"] = Children;
	return Result;
}

// Any orientation text other than Vertical reads back as horizontal.
EOrientation OrientationOf(const FJson& Json)
{
	return Json.at("Orientation").get<std::string>() == "Vertical" ? EOrientation::Orient_Vertical
																   : EOrientation::Orient_Horizontal;
}

// Rebuilds a stack or splitter from an object written by NodeToJson. A missing key or a wrong
// value type throws from at/get, and an unknown node type or tab state throws runtime_error;
// NewFromString catches all of these. Type Area is rejected below the top level.
TSharedRef<FTabManager::FLayoutNode> NodeFromJson(const FJson& Json)
{
	const std::string Type = Json.at("Type").get<std::string>();
	const float Size = Json.at("SizeCoefficient").get<float>();
	if (Type == "Stack")
	{
		TSharedRef<FTabManager::FStack> Stack = FTabManager::NewStack();
		Stack->SetSizeCoefficient(Size);
		Stack->SetHideTabWell(Json.at("HideTabWell").get<bool>());
		const FString Foreground = FromUtf8(Json.at("ForegroundTab").get<std::string>());
		// The foreground tab was written through FTabId::ToString; the text None maps back to
		// NAME_None.
		Stack->SetForegroundTab(FTabId(Foreground == TEXT("None") ? NAME_None : FName(*Foreground)));
		for (const FJson& Tab : Json.at("Tabs"))
		{
			const std::string State = Tab.at("TabState").get<std::string>();
			// A misspelled state fails the whole parse instead of silently closing the tab.
			if (State != "OpenedTab" && State != "ClosedTab")
			{
				throw std::runtime_error("unknown tab state");
			}
			Stack->AddTab(FTabManager::FTab(
				FTabId(FName(*FromUtf8(Tab.at("TabId").get<std::string>())), Tab.at("InstanceId").get<int32>()),
				State == "OpenedTab" ? ETabState::OpenedTab : ETabState::ClosedTab));
		}
		return Stack;
	}
	if (Type == "Splitter")
	{
		TSharedRef<FTabManager::FSplitter> Splitter = FTabManager::NewSplitter();
		Splitter->SetOrientation(OrientationOf(Json));
		Splitter->SetSizeCoefficient(Size);
		for (const FJson& Child : Json.at("Nodes"))
		{
			Splitter->Split(NodeFromJson(Child));
		}
		return Splitter;
	}
	throw std::runtime_error("unknown layout node");
}
}

// Builds one JSON object with a Layout type marker, the name, and the areas, each area flagged
// with Primary.
FString FTabManager::FLayout::ToString() const
{
	FJson Result;
	Result["Type"] = "Layout";
	Result["Name"] = ToUtf8(LayoutName.ToString());
	FJson AreasJson = FJson::array();
	for (const TSharedRef<FArea>& Area : Areas)
	{
		FJson AreaJson = NodeToJson(Area);
		AreaJson["Primary"] = Area->IsPrimary();
		AreasJson.push_back(AreaJson);
	}
	Result["Areas"] = AreasJson;
	// dump() without an indent gives a single line, which is the form the config value takes.
	return FromUtf8(Result.dump());
}

// Returns null rather than throwing on bad input. This covers a wrong top-level type, any area
// that is not both of type Area and primary, and any exception raised during parsing.
TSharedPtr<FTabManager::FLayout> FTabManager::FLayout::NewFromString(const FString& LayoutAsText)
{
	try
	{
		const FJson Json = FJson::parse(ToUtf8(LayoutAsText));
		if (Json.at("Type").get<std::string>() != "Layout")
		{
			return nullptr;
		}
		TSharedRef<FLayout> Layout = NewLayout(FName(*FromUtf8(Json.at("Name").get<std::string>())));
		for (const FJson& AreaJson : Json.at("Areas"))
		{
			if (AreaJson.at("Type").get<std::string>() != "Area" || !AreaJson.at("Primary").get<bool>())
			{
				return nullptr;
			}
			// Every accepted area is rebuilt as a primary area, and its child nodes are added in
			// their saved order.
			TSharedRef<FArea> Area = NewPrimaryArea();
			Area->SetOrientation(OrientationOf(AreaJson));
			for (const FJson& Child : AreaJson.at("Nodes"))
			{
				Area->Split(NodeFromJson(Child));
			}
			Layout->AddArea(Area);
		}
		return Layout;
	}
	catch (const std::exception&)
	{
		return nullptr;
	}
}
