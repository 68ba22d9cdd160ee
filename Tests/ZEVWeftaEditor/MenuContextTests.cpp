// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The menu context only names the toolkit; a plain stand-in of it is enough to hold a weak pointer.
class FZEVEditorToolkit
{
public:
	int32 Id = 7;
};

TEST(ZEVEditorToolkitMenuContext, IsAnEngineObjectOfTheModulesScriptPackage)
{
	UClass* Class = UZEVEditorToolkitMenuContext::StaticClass();
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/ZEVWeftaEditor.ZEVEditorToolkitMenuContext"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());

	UZEVEditorToolkitMenuContext* Context = NewObject<UZEVEditorToolkitMenuContext>(GetTransientPackage());
	ASSERT_NE(Context, nullptr);
	EXPECT_FALSE(Context->Toolkit.IsValid()) << "no toolkit at construction";
}

TEST(ZEVEditorToolkitMenuContext, PinsTheToolkitOnlyWhileItLives)
{
	UZEVEditorToolkitMenuContext* Context = NewObject<UZEVEditorToolkitMenuContext>(GetTransientPackage());
	TSharedPtr<FZEVEditorToolkit> Toolkit = MakeShared<FZEVEditorToolkit>();
	Context->Toolkit = Toolkit;
	TSharedPtr<FZEVEditorToolkit> Pinned = Context->Toolkit.Pin();
	ASSERT_TRUE(Pinned.IsValid());
	EXPECT_EQ(Pinned->Id, 7);
	EXPECT_EQ(Toolkit.GetSharedReferenceCount(), 2) << "the context itself holds no strong reference";
	Pinned.Reset();
	Toolkit.Reset();
	EXPECT_FALSE(Context->Toolkit.Pin().IsValid());
}
