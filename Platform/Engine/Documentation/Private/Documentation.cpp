// Copyright ZEV. All Rights Reserved.

#include "IDocumentation.h"

#include "Modules/ModuleManager.h"
#include "Widgets/SToolTip.h"

namespace
{
class FDocumentation : public IDocumentation
{
public:
	TSharedRef<SToolTip> CreateToolTip(const TAttribute<FText>& Text, const TSharedPtr<SWidget>& OverrideContent,
		const FString& Link, const FString& ExcerptName) const override
	{
		// Only plain text tool tips are built. Link and ExcerptName are ignored, and override
		// content fails the check.
		checkf(!OverrideContent.IsValid(), TEXT("Documentation tool tips with content of their own are not supported"));
		(void)Link;
		(void)ExcerptName;
		return SNew(SToolTip).Text(Text);
	}

	// Nothing is shown. Every call, duplicates included, is appended and reports success, so
	// callers can read the list back until ClearOpenedPages.
	bool Open(const FString& Link, FDocumentationSourceInfo Source) override
	{
		OpenedPages.Add(FOpenedPage{Link, Source});
		return true;
	}

	const TArray<FOpenedPage>& GetOpenedPages() const override { return OpenedPages; }
	void ClearOpenedPages() override { OpenedPages.Empty(); }

private:
	TArray<FOpenedPage> OpenedPages;
};

class FDocumentationModule : public IDocumentationModule
{
public:
	TSharedRef<IDocumentation> GetDocumentation() const override { return Documentation; }

private:
	// There is one instance per module, so every IDocumentation::Get() returns this same object
	// and its opened-page list.
	TSharedRef<IDocumentation> Documentation = MakeShared<FDocumentation>();
};
}

TSharedRef<IDocumentation> IDocumentation::Get()
{
	return FModuleManager::LoadModuleChecked<IDocumentationModule>(TEXT("Documentation")).GetDocumentation();
}

IMPLEMENT_MODULE(FDocumentationModule, Documentation)
