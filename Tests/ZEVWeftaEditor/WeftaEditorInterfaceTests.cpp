// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "FakeWeftaEditor.h"

#include <gtest/gtest.h>

TEST(WeftaEditorInterfaceTest, NamesTheWindowWithAPlainText)
{
	const TSharedRef<FFakeWeftaEditor> Editor = MakeShared<FFakeWeftaEditor>();
	// The fake is used only through the IZEVWeftaEditor reference, so the names come from whatever
	// that interface dispatches to.
	const IZEVWeftaEditor& Interface = *Editor;
	// The window name and its tooltip are expected to be the same plain text.
	EXPECT_EQ(Interface.GetToolkitName().ToString(), TEXT("ZEV/DW Wefta Editor"));
	EXPECT_EQ(Interface.GetToolkitToolTipText().ToString(), TEXT("ZEV/DW Wefta Editor"));
}

TEST(WeftaEditorInterfaceTest, EachEventReachesOnlyItsOwnSubscribers)
{
	const TSharedRef<FFakeWeftaEditor> Editor = MakeShared<FFakeWeftaEditor>();
	IZEVWeftaEditor& Interface = *Editor;
	int32 Closed = 0;
	int32 Registered = 0;
	int32 Unregistered = 0;
	int32 Other = 0;
	Interface.OnWeftaEditorClosed().AddLambda([&Closed] {
		++Closed;
	});
	Interface.OnTabSpawnersRegistered().AddLambda([&Registered](const TSharedRef<FTabManager>&) {
		++Registered;
	});
	Interface.OnTabSpawnersUnregistered().AddLambda([&Unregistered](const TSharedRef<FTabManager>&) {
		++Unregistered;
	});
	Interface.OnWeftaEditorEvent().AddLambda([&Other] {
		++Other;
	});

	// Only the closed event is broadcast. Counts of 1 for Closed and 0 for the rest show that each
	// accessor hands out a delegate of its own.
	Interface.OnWeftaEditorClosed().Broadcast();
	EXPECT_EQ(Closed, 1);
	EXPECT_EQ(Registered + Unregistered + Other, 0);
}
