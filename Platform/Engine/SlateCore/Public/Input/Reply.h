// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// What a widget answers to an event: handled (routing stops) or not (routing goes on to its parent).
class SLATECORE_API FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

private:
	explicit FReply(bool bInIsHandled)
		: bIsHandled(bInIsHandled)
	{
	}

	bool bIsHandled;
};
