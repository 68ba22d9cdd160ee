// Copyright ZEV. All Rights Reserved.

#include "DetailsViewTestTypes.h"
#include "Framework/Application/HeadlessUI.h"
#include "IDetailsView.h"
#include "Misc/NotifyHook.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// Records what the details view tells its hook.
class FRecordingHook : public FNotifyHook
{
public:
	// Each notification appends one line, "pre <name>" or "post <name>" with " set" added for
	// ValueSet changes, so a test can compare the whole sequence at once.
	void NotifyPreChange(FProperty* Property) override { Calls.push_back("pre " + Name(Property)); }
	void NotifyPostChange(const FPropertyChangedEvent& Event, FProperty* Property) override
	{
		Calls.push_back("post " + Name(Property) + (Event.ChangeType == EPropertyChangeType::ValueSet ? " set" : ""));
	}

	std::vector<std::string> Calls;

private:
	static std::string Name(const FProperty* Property) { return TCHAR_TO_UTF8(*Property->GetName()); }
};

class DetailsViewTest : public testing::Test
{
protected:
	// The view gets the hook before any object is shown. Both objects are created in the transient
	// package, and the strong pointers keep them from being collected during the test.
	void SetUp() override
	{
		FDetailsViewArgs Args;
		Args.NotifyHook = &Hook;
		View = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).CreateDetailView(Args);
		First.Reset(NewObject<UDetailsViewTestObject>(GetTransientPackage(), TEXT("First"), RF_Transient));
		Second.Reset(NewObject<UDetailsViewTestObject>(GetTransientPackage(), TEXT("Second"), RF_Transient));
	}

	// The whole view as rendered by the headless UI; tests search this text for quoted rows.
	std::string Dump() const { return TCHAR_TO_UTF8(*FHeadlessUI::Dump(View.ToSharedRef())); }
	// Wraps the text in double quotes so that a search for "Count: 3" cannot match inside a longer
	// row such as "Count: 30".
	static std::string Row(const TCHAR* Text) { return std::string("\"") + TCHAR_TO_UTF8(Text) + "\""; }

	FRecordingHook Hook;
	TSharedPtr<IDetailsView> View;
	TStrongObjectPtr<UDetailsViewTestObject> First;
	TStrongObjectPtr<UDetailsViewTestObject> Second;
};
}

TEST_F(DetailsViewTest, ShowsTheEditablePropertiesOfEachObjectWithTheirValues)
{
	First->Partner = Second.Get();
	View->SetObjects({First.Get()});

	const std::string Text = Dump();
	for (const TCHAR* Expected : {TEXT("First"), TEXT("Count: 3"), TEXT("Scale: 1.5"), TEXT("bEnabled: true"),
			 TEXT("Label: Sleeve"), TEXT("Partner: Second"), TEXT("Fixed: 7 (read-only)")})
	{
		EXPECT_NE(Text.find(Row(Expected)), std::string::npos) << "missing " << TCHAR_TO_UTF8(Expected) << " in\n"
															   << Text;
	}
	// Hidden is a bare UPROPERTY with neither EditAnywhere nor VisibleAnywhere, so its name must
	// not appear anywhere in the dump.
	EXPECT_EQ(Text.find("Hidden"), std::string::npos) << "a property not editable in the editor is left out";
}

TEST_F(DetailsViewTest, AnEmptySelectionShowsNothing)
{
	View->SetObjects({First.Get(), Second.Get()});
	// Each shown object gets one element tagged DetailsObject, so two objects give two elements
	// and an empty selection gives none.
	EXPECT_EQ(FHeadlessUI::FindByTag(View.ToSharedRef(), TEXT("DetailsObject")).Num(), 2);

	View->SetObjects({});
	EXPECT_EQ(FHeadlessUI::FindByTag(View.ToSharedRef(), TEXT("DetailsObject")).Num(), 0);
	EXPECT_TRUE(View->GetSelectedObjects().IsEmpty());
}

TEST_F(DetailsViewTest, EditingTellsTheHookBeforeAndAfterAndChangesEveryShownObject)
{
	View->SetObjects({First.Get(), Second.Get()});
	// One edit applies to every selected object, and the hook hears exactly one pre and one post
	// for it, not one pair per object.
	ASSERT_TRUE(View->SetPropertyValueFromText(TEXT("Count"), TEXT("12")));
	EXPECT_EQ(First->Count, 12);
	EXPECT_EQ(Second->Count, 12);
	EXPECT_EQ(Hook.Calls, (std::vector<std::string>{"pre Count", "post Count set"}));
	EXPECT_NE(Dump().find(Row(TEXT("Count: 12"))), std::string::npos) << "the rows show the new value";
}

// What the view refuses leaves the objects and the hook alone.
struct FRefusedEdit
{
	const char* Name;
	const TCHAR* Property;
	const TCHAR* Text;
};

// gtest prints a failing case by its short name through this overload instead of dumping the
// struct's bytes.
void PrintTo(const FRefusedEdit& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class DetailsViewRefusalTest : public DetailsViewTest, public testing::WithParamInterface<FRefusedEdit>
{
};

TEST_P(DetailsViewRefusalTest, ChangesNothingAndTellsNoOne)
{
	View->SetObjects({First.Get()});
	// Each case is refused for a different reason: unparsable text, trailing characters, "1" for a
	// bool, a visible-only property, an unshown property or an unknown name. In every case the
	// defaults of 3, 7, 9, 1.5 and true must remain and the hook must stay silent.
	EXPECT_FALSE(View->SetPropertyValueFromText(GetParam().Property, GetParam().Text));
	EXPECT_EQ(First->Count, 3);
	EXPECT_EQ(First->Fixed, 7);
	EXPECT_EQ(First->Hidden, 9);
	EXPECT_FLOAT_EQ(First->Scale, 1.5f);
	EXPECT_TRUE(First->bEnabled);
	EXPECT_TRUE(Hook.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, DetailsViewRefusalTest,
	testing::Values(FRefusedEdit{"NotANumber", TEXT("Count"), TEXT("many")},
		FRefusedEdit{"TrailingText", TEXT("Scale"), TEXT("2.0x")},
		FRefusedEdit{"NotABool", TEXT("bEnabled"), TEXT("1")}, FRefusedEdit{"ReadOnly", TEXT("Fixed"), TEXT("8")},
		FRefusedEdit{"NotShown", TEXT("Hidden"), TEXT("8")},
		FRefusedEdit{"NoSuchProperty", TEXT("Missing"), TEXT("8")}),
	[](const testing::TestParamInfo<FRefusedEdit>& Info) {
	// The case's Name becomes the suffix of the test name, so it has to be a valid gtest
	// identifier and unique within the list.
	return std::string(Info.param.Name);
});

TEST_F(DetailsViewTest, TheReadOnlyPredicateDecidesForEditableProperties)
{
	View->SetObjects({First.Get()});
	// The delegate is asked once per property; here it marks only Label read-only, which changes
	// both its row text and whether edits to it are accepted.
	View->SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly::CreateLambda([](const FPropertyAndParent& Query) {
		return Query.Property.GetFName() == TEXT("Label");
	}));
	EXPECT_NE(Dump().find(Row(TEXT("Label: Sleeve (read-only)"))), std::string::npos);
	EXPECT_FALSE(View->SetPropertyValueFromText(TEXT("Label"), TEXT("Cuff")));
	EXPECT_TRUE(View->SetPropertyValueFromText(TEXT("Count"), TEXT("4")));

	View->SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly::CreateLambda([](const FPropertyAndParent&) {
		return false;
	}));
	EXPECT_TRUE(View->SetPropertyValueFromText(TEXT("Label"), TEXT("Cuff")));
	EXPECT_EQ(First->Label, TEXT("Cuff"));
	// The delegate can only make editable properties read-only; a VisibleAnywhere property stays
	// read-only even when the delegate returns false.
	EXPECT_FALSE(View->SetPropertyValueFromText(TEXT("Fixed"), TEXT("8"))) << "visible-only stays read-only";
}
