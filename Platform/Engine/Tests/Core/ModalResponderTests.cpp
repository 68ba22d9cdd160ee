// Copyright ZEV. All Rights Reserved.

#include "Misc/MessageDialog.h"
#include "Misc/ModalResponder.h"

#include <gtest/gtest.h>

namespace
{
class ModalResponderTest : public ::testing::Test
{
protected:
	// The responder and its history are static, so they are reset before and after each test so
	// nothing carries over.
	void SetUp() override { FModalResponder::Reset(); }
	void TearDown() override { FModalResponder::Reset(); }
};

struct FUnattendedCase
{
	const char* Name;
	EAppMsgType::Type MessageType;
	EAppReturnType::Type Expected;
};

class UnattendedAnswerTest : public ModalResponderTest, public ::testing::WithParamInterface<FUnattendedCase>
{
};
}

TEST_P(UnattendedAnswerTest, WithoutAResponderTheBoxDeclinesAtOnce)
{
	// With no responder set, Open returns the declining answer for the message type at once and
	// still records the request.
	EXPECT_EQ(FMessageDialog::Open(GetParam().MessageType, FText::FromString(TEXT("Proceed?"))), GetParam().Expected);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 1);
}

// The lambda uses each case's Name as the test name suffix.
INSTANTIATE_TEST_SUITE_P(MessageDialog, UnattendedAnswerTest,
	::testing::Values(FUnattendedCase{"Ok", EAppMsgType::Ok, EAppReturnType::Ok},
		FUnattendedCase{"YesNo", EAppMsgType::YesNo, EAppReturnType::No},
		FUnattendedCase{"OkCancel", EAppMsgType::OkCancel, EAppReturnType::Cancel},
		FUnattendedCase{"YesNoCancel", EAppMsgType::YesNoCancel, EAppReturnType::Cancel},
		FUnattendedCase{"CancelRetryContinue", EAppMsgType::CancelRetryContinue, EAppReturnType::Cancel},
		FUnattendedCase{"YesNoYesAllNoAll", EAppMsgType::YesNoYesAllNoAll, EAppReturnType::No}),
	[](const ::testing::TestParamInfo<FUnattendedCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(ModalResponderTest, TheResponderAnswersAndEveryRequestIsRecorded)
{
	TArray<FString> Seen;
	FModalResponder::Set([&Seen](const FModalRequest& Request) {
		Seen.Add(Request.Message);
		FModalAnswer Answer;
		// Answers Yes to YesNo dialogs and Ok to everything else.
		Answer.ReturnType = Request.MessageType == EAppMsgType::YesNo ? EAppReturnType::Yes : EAppReturnType::Ok;
		return Answer;
	});

	EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(TEXT("Memory is low. Proceed?")),
				  FText::FromString(TEXT("Warning"))),
		EAppReturnType::Yes);
	// Debugf is recorded as an Ok message with an empty title.
	FMessageDialog::Debugf(FText::FromString(TEXT("There is no Wefta connection.")));

	const TArray<FModalRequest> History = FModalResponder::GetHistory();
	ASSERT_EQ(History.Num(), 2);
	EXPECT_EQ(History[0].Kind, FName(TEXT("MessageDialog")));
	EXPECT_EQ(History[0].Title, TEXT("Warning"));
	EXPECT_EQ(History[0].Message, TEXT("Memory is low. Proceed?"));
	EXPECT_EQ(History[0].MessageType, EAppMsgType::YesNo);
	EXPECT_EQ(History[1].MessageType, EAppMsgType::Ok);
	EXPECT_TRUE(History[1].Title.IsEmpty());
	EXPECT_EQ(Seen.Num(), 2);

	// ClearHistory drops the recorded requests.
	FModalResponder::ClearHistory();
	EXPECT_TRUE(FModalResponder::GetHistory().IsEmpty());
}
