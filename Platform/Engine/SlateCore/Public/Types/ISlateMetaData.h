// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Extra data a widget carries from its construction arguments (AddMetaData), found by type.
class SLATECORE_API ISlateMetaData
{
public:
	virtual ~ISlateMetaData() = default;
	virtual bool IsOfTypeName(const FName& Type) const = 0;
};

// The name automation finds a widget by; the widget's tag.
class SLATECORE_API FTagMetaData : public ISlateMetaData
{
public:
	explicit FTagMetaData(FName InTag)
		: Tag(InTag)
	{
	}
	explicit FTagMetaData(const TCHAR* InTag)
		: Tag(InTag)
	{
	}

	static const FName& GetTypeId()
	{
		static const FName Type(TEXT("FTagMetaData"));
		return Type;
	}
	bool IsOfTypeName(const FName& Type) const override { return Type == GetTypeId(); }

	FName Tag;
};
