// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "TestEditorToolkit.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <type_traits>

// A compile-time check that the context holds the toolkit only through a weak pointer.
static_assert(std::is_same_v<decltype(UZEVEditorToolkitMenuContext::Toolkit), TWeakPtr<FZEVEditorToolkit>>,
	"the context pins nothing");

TEST(ZEVEditorToolkitMenuContext, IsAnEngineObjectOfTheModulesScriptPackage)
{
	UClass* Class = UZEVEditorToolkitMenuContext::StaticClass();
	// The class lives in the module's script package and derives from UObject directly.
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/ZEVWeftaEditor.ZEVEditorToolkitMenuContext"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());

	UZEVEditorToolkitMenuContext* Context = NewObject<UZEVEditorToolkitMenuContext>(GetTransientPackage());
	ASSERT_NE(Context, nullptr);
	EXPECT_FALSE(Context->Toolkit.IsValid()) << "no toolkit at construction";
}

TEST(ZEVEditorToolkitMenuContext, PinsTheToolkitOnlyWhileItLives)
{
	UZEVEditorToolkitMenuContext* Context = NewObject<UZEVEditorToolkitMenuContext>(GetTransientPackage());
	TSharedPtr<FZEVEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	Context->Toolkit = Toolkit;
	TSharedPtr<FZEVEditorToolkit> Pinned = Context->Toolkit.Pin();
	ASSERT_TRUE(Pinned.IsValid());
	EXPECT_EQ(Pinned->GetToolkitFName(), FName(TEXT("ZEVTestEditor")));
	// Two strong references exist, Toolkit and Pinned; a third would mean the context kept one.
	EXPECT_EQ(Toolkit.GetSharedReferenceCount(), 2) << "the context itself holds no strong reference";
	Pinned.Reset();
	Toolkit.Reset();
	// Once both strong references are gone, pinning yields an invalid pointer.
	EXPECT_FALSE(Context->Toolkit.Pin().IsValid());
}
