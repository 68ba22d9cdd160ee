// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "Dialogs/DlgPickAssetPath.h"
#include "Misc/ModalResponder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
class AssetPathDialogTest : public ::testing::Test
{
protected:
	// Resetting before and after drops any set responder and any request history from other tests.
	void SetUp() override { FModalResponder::Reset(); }
	void TearDown() override { FModalResponder::Reset(); }

	// Shows a dialog proposing /Game/StaticMesh; the responder answers with Answer.
	static TSharedRef<SDlgPickAssetPath> ShowAnswered(const FModalAnswer& Answer, EAppReturnType::Type& OutResult)
	{
		// Every modal request gets the same Answer, so ShowModal returns at once without a window.
		FModalResponder::Set([Answer](const FModalRequest&) {
			return Answer;
		});
		const TSharedRef<SDlgPickAssetPath> Dialog =
			SNew(SDlgPickAssetPath)
				.Title(FText::FromString(TEXT("Choose New StaticMesh Location")))
				.DefaultAssetPath(FText::FromString(TEXT("/Game/StaticMesh")));
		// The dialog is returned so the caller can read the folder and name the answer left in it.
		OutResult = Dialog->ShowModal();
		return Dialog;
	}
};

TEST_F(AssetPathDialogTest, TheRequestCarriesTitleAndProposedAsset)
{
	const TSharedRef<SDlgPickAssetPath> Dialog = SNew(SDlgPickAssetPath)
													 .Title(FText::FromString(TEXT("Pick")))
													 .DefaultAssetPath(FText::FromString(TEXT("/Game/Meshes/Shirt_1")));
	// The default path is split at its last slash into folder "/Game/Meshes" and name "Shirt_1".
	EXPECT_EQ(Dialog->GetAssetPath().ToString(), TEXT("/Game/Meshes"));
	EXPECT_EQ(Dialog->GetAssetName().ToString(), TEXT("Shirt_1"));

	// Unattended, the dialog is cancelled and keeps what it proposed.
	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Cancel);
	// The request records the dialog kind and title, the proposed full path as its message and
	// OkCancel as its buttons.
	const TArray<FModalRequest> History = FModalResponder::GetHistory();
	ASSERT_EQ(History.Num(), 1);
	EXPECT_EQ(History[0].Kind, FName(TEXT("PickAssetPath")));
	EXPECT_EQ(History[0].Title, TEXT("Pick"));
	EXPECT_EQ(History[0].Message, TEXT("/Game/Meshes/Shirt_1"));
	EXPECT_EQ(History[0].MessageType, EAppMsgType::OkCancel);
	EXPECT_EQ(Dialog->GetFullAssetPath().ToString(), TEXT("/Game/Meshes/Shirt_1"));
}

// Name is used for printing and for the test name. Button and Text are what the responder answers.
// Result, Path and AssetName are what the dialog must end with.
struct FAnswerCase
{
	const char* Name;
	EAppReturnType::Type Button;
	const TCHAR* Text;
	EAppReturnType::Type Result;
	const TCHAR* Path;
	const TCHAR* AssetName;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const FAnswerCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class AssetPathAnswerTest : public AssetPathDialogTest, public ::testing::WithParamInterface<FAnswerCase>
{
};

TEST_P(AssetPathAnswerTest, TheAnswerGivesResultFolderAndName)
{
	const FAnswerCase& Case = GetParam();
	FModalAnswer Answer;
	Answer.ReturnType = Case.Button;
	Answer.Text = Case.Text;
	// Starts at No, which none of the cases expect, so the check only passes if the dialog sets
	// the result.
	EAppReturnType::Type Result = EAppReturnType::No;
	const TSharedRef<SDlgPickAssetPath> Dialog = ShowAnswered(Answer, Result);
	EXPECT_EQ(Result, Case.Result);
	EXPECT_EQ(Dialog->GetAssetPath().ToString(), Case.Path);
	EXPECT_EQ(Dialog->GetAssetName().ToString(), Case.AssetName);
}

// For example, "/Game/Shirt" splits into folder "/Game" and name "Shirt", and a trailing slash
// leaves the name empty. Cancel keeps the proposed "/Game" and "StaticMesh" whatever text came
// back, and any other button is reported as Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, AssetPathAnswerTest,
	::testing::Values(FAnswerCase{"Confirmed", EAppReturnType::Ok, TEXT("/Game/Out/Shirt"), EAppReturnType::Ok,
						  TEXT("/Game/Out"), TEXT("Shirt")},
		FAnswerCase{"ConfirmedInTheContentRoot", EAppReturnType::Ok, TEXT("/Game/Shirt"), EAppReturnType::Ok,
			TEXT("/Game"), TEXT("Shirt")},
		FAnswerCase{"ConfirmedWithTheNameCleared", EAppReturnType::Ok, TEXT("/Game/Out/"), EAppReturnType::Ok,
			TEXT("/Game/Out"), TEXT("")},
		FAnswerCase{"Cancelled", EAppReturnType::Cancel, TEXT("/Game/Out/Shirt"), EAppReturnType::Cancel, TEXT("/Game"),
			TEXT("StaticMesh")},
		// Closing the window is no confirmation.
		FAnswerCase{"ClosedAnyOtherWay", EAppReturnType::No, TEXT(""), EAppReturnType::Cancel, TEXT("/Game"),
			TEXT("StaticMesh")}),
	[](const ::testing::TestParamInfo<FAnswerCase>& Info) {
	// Each case's Name becomes its test name.
	return std::string(Info.param.Name);
});

using AssetPathDialogDeathTest = AssetPathDialogTest;

TEST_F(AssetPathDialogDeathTest, AnAnswerThePickerCouldNotGiveStops)
{
	FModalAnswer Answer;
	Answer.ReturnType = EAppReturnType::Ok;
	EAppReturnType::Type Result = EAppReturnType::No;
	Answer.Text = TEXT("/NoSuchRoot/Shirt");
	// "/NoSuchRoot" is not a folder the picker offers. A name containing a dot is refused, and
	// both answers stop the process.
	EXPECT_DEATH(ShowAnswered(Answer, Result), "cannot offer the folder");
	Answer.Text = TEXT("/Game/Out/Bad.Name");
	EXPECT_DEATH(ShowAnswered(Answer, Result), "does not accept the name");
}
}
