// Copyright ZEV. All Rights Reserved.

#include "EditorModeManager.h"
#include "Toolkits/BaseToolkit.h"
#include "Toolkits/ToolkitManager.h"
#include "Widgets/SWidget.h"

#include <gtest/gtest.h>

namespace
{
// A host that records what the toolkit manager tells it.
class FRecordingHost : public IToolkitHost, public TSharedFromThis<FRecordingHost>
{
public:
	// The host reports its own destruction to the manager; ADestroyedHostTakesOnlyItsOwnToolkits
	// relies on this to see the manager drop that host's toolkits.
	~FRecordingHost() override { FToolkitManager::Get().OnToolkitHostDestroyed(this); }

	TSharedRef<SWidget> GetParentWidget() override { return SNullWidget::NullWidget; }
	void BringToFront() override {}
	TSharedPtr<FTabManager> GetTabManager() const override { return nullptr; }
	// Hosted records the start and finish notifications so the tests can check which toolkits the
	// manager says are hosted.
	void OnToolkitHostingStarted(const TSharedRef<IToolkit>& Toolkit) override { Hosted.Add(Toolkit); }
	void OnToolkitHostingFinished(const TSharedRef<IToolkit>& Toolkit) override { Hosted.Remove(Toolkit); }
	UWorld* GetWorld() const override { return nullptr; }
	// The const accessor must hand back a mutable reference, hence the const_cast;
	// AToolkitReachesItsHostsModesAndKeys compares this address.
	FEditorModeTools& GetEditorModeManager() const override { return const_cast<FEditorModeTools&>(ModeTools); }
	UTypedElementCommonActions* GetCommonActions() const override { return nullptr; }
	FName GetStatusBarName() const override { return TEXT("Recording"); }
	void AddViewportOverlayWidget(TSharedRef<SWidget>, int32) override {}
	void RemoveViewportOverlayWidget(TSharedRef<SWidget>) override {}
	FOnActiveViewportChanged& OnActiveViewportChanged() override { return ActiveViewportChanged; }

	TArray<TSharedPtr<IToolkit>> Hosted;
	FEditorModeTools ModeTools;
	FOnActiveViewportChanged ActiveViewportChanged;
};

class FPlainToolkit : public FBaseToolkit
{
public:
	// The host is set directly on construction, so IsHosted and the host's mode tools are
	// available without the manager ever seeing the toolkit.
	explicit FPlainToolkit(const TSharedRef<IToolkitHost>& Host) { ToolkitHost = Host; }
	FName GetToolkitFName() const override { return TEXT("Plain"); }
	FText GetBaseToolkitName() const override { return FText::FromString(TEXT("Plain")); }
	FString GetWorldCentricTabPrefix() const override { return FString(); }
	bool IsAssetEditor() const override { return false; }
	const TArray<UObject*>* GetObjectsCurrentlyBeingEdited() const override { return nullptr; }
	FLinearColor GetWorldCentricTabColorScale() const override { return FLinearColor::White; }
};
}

TEST(ToolkitManager, KeepsAToolkitFromHostingUntilItCloses)
{
	TSharedRef<FRecordingHost> Host = MakeShared<FRecordingHost>();
	TWeakPtr<IToolkit> WeakToolkit;
	{
		// This local is the test's only strong reference, so once the scope ends only the manager
		// can keep the toolkit alive.
		TSharedRef<IToolkit> Toolkit = MakeShared<FPlainToolkit>(Host);
		WeakToolkit = Toolkit;
		FToolkitManager::Get().RegisterNewToolkit(Toolkit);
		ASSERT_EQ(Host->Hosted.Num(), 1);
		EXPECT_EQ(Host->Hosted[0], Toolkit);
		// Cleared so that, after CloseToolkit, an empty list can only mean the finish notification
		// removed the entry.
		Host->Hosted.Empty();
	}
	ASSERT_TRUE(WeakToolkit.IsValid()) << "the manager keeps an open toolkit";
	// Re-added so the finish notification from CloseToolkit has an entry to remove.
	Host->Hosted.Add(WeakToolkit.Pin());
	// Pin makes a strong reference that lasts only for this call, so afterwards an invalid weak
	// pointer means the manager let go of its own reference.
	FToolkitManager::Get().CloseToolkit(WeakToolkit.Pin().ToSharedRef());
	EXPECT_TRUE(Host->Hosted.IsEmpty()) << "the host was told the hosting finished";
	EXPECT_FALSE(WeakToolkit.IsValid());
}

TEST(ToolkitManager, ADestroyedHostTakesOnlyItsOwnToolkits)
{
	TSharedPtr<FRecordingHost> Doomed = MakeShared<FRecordingHost>();
	TSharedRef<FRecordingHost> Survivor = MakeShared<FRecordingHost>();
	TWeakPtr<IToolkit> InDoomed;
	TWeakPtr<IToolkit> InSurvivor;
	{
		TSharedRef<IToolkit> First = MakeShared<FPlainToolkit>(Doomed.ToSharedRef());
		TSharedRef<IToolkit> Second = MakeShared<FPlainToolkit>(Survivor);
		InDoomed = First;
		InSurvivor = Second;
		FToolkitManager::Get().RegisterNewToolkit(First);
		FToolkitManager::Get().RegisterNewToolkit(Second);
	}
	// Dropping the test's only pointer to Doomed runs its destructor, which calls
	// OnToolkitHostDestroyed on the shared manager.
	Doomed.Reset();
	EXPECT_FALSE(InDoomed.IsValid());
	// The toolkit in the surviving host must still be held; it is then closed, and its weak
	// pointer confirms that it is released as well.
	ASSERT_TRUE(InSurvivor.IsValid());
	FToolkitManager::Get().CloseToolkit(InSurvivor.Pin().ToSharedRef());
	EXPECT_FALSE(InSurvivor.IsValid());
}

TEST(ToolkitManager, AToolkitReachesItsHostsModesAndKeys)
{
	TSharedRef<FRecordingHost> Host = MakeShared<FRecordingHost>();
	// This toolkit is never registered with the manager, so every check below goes through the
	// host given to it.
	FPlainToolkit Toolkit(Host);
	EXPECT_TRUE(Toolkit.IsHosted());
	EXPECT_EQ(&Toolkit.GetEditorModeManager(), &Host->ModeTools);
	EXPECT_EQ(Toolkit.GetToolkitName().ToString(), TEXT("Plain"));
	EXPECT_TRUE(Toolkit.GetTabSuffix().IsEmpty());
}
