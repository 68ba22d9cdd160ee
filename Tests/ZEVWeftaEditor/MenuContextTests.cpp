// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <type_traits>

// Until the toolkit class exists, a plain class of its name is enough to hold a weak pointer to.
// Two definitions of one class in a program would be undefined behaviour, so this test must move
// to a subclass of the real toolkit once it exists.
#if __has_include("Editor/ZEVEditorToolkit.h")
#error "Point the menu-context tests at a subclass of the real FZEVEditorToolkit"
#endif
class FZEVEditorToolkit
{
public:
	int32 Id = 7;
};

static_assert(std::is_same_v<decltype(UZEVEditorToolkitMenuContext::Toolkit), TWeakPtr<FZEVEditorToolkit>>,
	"the context pins nothing");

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
