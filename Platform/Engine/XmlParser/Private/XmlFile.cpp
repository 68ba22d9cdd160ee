/*
 * Reads an XML document, from a file or from a string, into an FXmlNode tree through expat's
 * callbacks. LoadFile converts the text to UTF-8 and parses it in one call. FXmlTreeBuilder grows
 * the tree with a stack of open elements and a parallel stack holding each one's text. The builder
 * holds the partial tree until LoadFile either gives its root to RootNode or deletes it on a parse
 * error, so a failed load leaves no root and sets an error message.
 */
#include "XmlFile.h"

#include "Misc/FileHelper.h"

#include <expat.h>
#include <string>

// Builds the node tree from expat's callbacks. Text is gathered per element and trimmed when
// the element ends.
class FXmlTreeBuilder
{
public:
	// Nodes are made and deleted here because FXmlNode's constructor and destructor are private to
	// its friends.
	static FXmlNode* NewNode() { return new FXmlNode(); }
	static void DeleteNode(FXmlNode* Node) { delete Node; }

	static void OnStart(void* UserData, const XML_Char* Name, const XML_Char** Attributes)
	{
		FXmlTreeBuilder& Builder = *static_cast<FXmlTreeBuilder*>(UserData);
		FXmlNode* Node = NewNode();
		Node->Tag = UTF8_TO_TCHAR(Name);
		// Attributes is a null-terminated array of name and value pairs, so the index steps by
		// two.
		for (int32 Index = 0; Attributes[Index]; Index += 2)
		{
			Node->Attributes.Emplace(
				FString(UTF8_TO_TCHAR(Attributes[Index])), FString(UTF8_TO_TCHAR(Attributes[Index + 1])));
		}
		if (Builder.Open.Num() == 0)
		{
			Builder.Root = Node;
		}
		else
		{
			TArray<FXmlNode*>& Siblings = Builder.Open.Last()->Children;
			if (Siblings.Num() > 0)
			{
				Siblings.Last()->NextNode = Node;
			}
			Siblings.Add(Node);
		}
		Builder.Open.Add(Node);
		// Each open element gets its own text buffer, which is popped together with it in OnEnd.
		Builder.Texts.Emplace();
	}

	static void OnEnd(void* UserData, const XML_Char*)
	{
		FXmlTreeBuilder& Builder = *static_cast<FXmlTreeBuilder*>(UserData);
		// Text on both sides of a child element is joined before trimming: for "<a> x <b/> y </a>"
		// the content of a is "x  y".
		Builder.Open.Last()->Content = FString(UTF8_TO_TCHAR(Builder.Texts.Last().c_str())).TrimStartAndEnd();
		Builder.Open.Pop();
		Builder.Texts.Pop();
	}

	static void OnText(void* UserData, const XML_Char* Text, int Length)
	{
		FXmlTreeBuilder& Builder = *static_cast<FXmlTreeBuilder*>(UserData);
		if (Builder.Texts.Num() > 0)
		{
			// expat can deliver one element's text in several chunks, so each chunk is appended.
			Builder.Texts.Last().append(Text, Length);
		}
	}

	FXmlNode* Root = nullptr;
	TArray<FXmlNode*> Open;
	TArray<std::string> Texts;
};

FXmlFile::FXmlFile(const FString& InFile, EConstructMethod::Type ConstructMethod)
{
	LoadFile(InFile, ConstructMethod);
}

FXmlFile::~FXmlFile()
{
	Clear();
}

void FXmlFile::Clear()
{
	FXmlTreeBuilder::DeleteNode(RootNode);
	RootNode = nullptr;
	ErrorMessage.Empty();
}

bool FXmlFile::LoadFile(const FString& InFile, EConstructMethod::Type ConstructMethod)
{
	// Clearing first means a failed load never keeps the previous tree.
	Clear();
	FString Document;
	if (ConstructMethod == EConstructMethod::ConstructFromFile)
	{
		if (!FFileHelper::LoadFileToString(Document, *InFile))
		{
			ErrorMessage = FString::Printf(TEXT("Failed to load the file %s"), *InFile);
			return false;
		}
	}
	else
	{
		Document = InFile;
	}

	const std::string Utf8 = TCHAR_TO_UTF8(*Document);
	FXmlTreeBuilder Builder;
	XML_Parser Parser = XML_ParserCreate("UTF-8");
	XML_SetUserData(Parser, &Builder);
	XML_SetElementHandler(Parser, &FXmlTreeBuilder::OnStart, &FXmlTreeBuilder::OnEnd);
	XML_SetCharacterDataHandler(Parser, &FXmlTreeBuilder::OnText);
	const bool bParsed = XML_Parse(Parser, Utf8.data(), static_cast<int>(Utf8.size()), XML_TRUE) == XML_STATUS_OK;
	if (!bParsed)
	{
		ErrorMessage = FString::Printf(TEXT("%s at line %d"), UTF8_TO_TCHAR(XML_ErrorString(XML_GetErrorCode(Parser))),
			static_cast<int32>(XML_GetCurrentLineNumber(Parser)));
		// Deleting the root frees every node parsed so far, since each node hangs in its parent's
		// Children.
		FXmlTreeBuilder::DeleteNode(Builder.Root);
	}
	else
	{
		RootNode = Builder.Root;
	}
	XML_ParserFree(Parser);
	return bParsed;
}
