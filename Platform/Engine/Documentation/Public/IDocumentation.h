// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/Attribute.h"
#include "Modules/ModuleInterface.h"

class SToolTip;
class SWidget;

// Where a documentation page was opened from.
struct FDocumentationSourceInfo
{
	FDocumentationSourceInfo() = default;
	FDocumentationSourceInfo(const FString& InSource, const FString& InMedium, const FString& InCampaign)
		: Source(InSource)
		, Medium(InMedium)
		, Campaign(InCampaign)
	{
	}

	FString Source;
	FString Medium;
	FString Campaign;
};

// The editor's documentation: rich tool tips and pages opened by link. Headless nothing is
// shown; opened links are kept for whoever plays the editor to read.
class DOCUMENTATION_API IDocumentation
{
public:
	// The documentation of the "Documentation" module, which this loads.
	static TSharedRef<IDocumentation> Get();
	virtual ~IDocumentation() = default;

	virtual TSharedRef<SToolTip> CreateToolTip(const TAttribute<FText>& Text,
		const TSharedPtr<SWidget>& OverrideContent, const FString& Link, const FString& ExcerptName) const = 0;
	virtual bool Open(const FString& Link, FDocumentationSourceInfo Source = FDocumentationSourceInfo()) = 0;

	struct FOpenedPage
	{
		FString Link;
		FDocumentationSourceInfo Source;
	};
	virtual const TArray<FOpenedPage>& GetOpenedPages() const = 0;
	virtual void ClearOpenedPages() = 0;
};

class IDocumentationModule : public IModuleInterface
{
public:
	virtual TSharedRef<IDocumentation> GetDocumentation() const = 0;
};
