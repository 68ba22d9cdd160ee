#pragma once

#include "CoreMinimal.h"

// One attribute of an element: its name and its value.
class XMLPARSER_API FXmlAttribute
{
public:
	FXmlAttribute(const FString& InTag, const FString& InValue)
		: Tag(InTag)
		, Value(InValue)
	{
	}

	const FString& GetTag() const { return Tag; }
	const FString& GetValue() const { return Value; }

private:
	FString Tag;
	FString Value;
};

// One element of a document: tag, attributes, text content (trimmed) and child elements. A node
// owns its children; nodes belong to the FXmlFile that read them.
class XMLPARSER_API FXmlNode
{
	friend class FXmlFile;
	friend class FXmlTreeBuilder;

public:
	FXmlNode(const FXmlNode&) = delete;
	FXmlNode& operator=(const FXmlNode&) = delete;

	const FXmlNode* GetNextNode() const { return NextNode; }
	const TArray<FXmlNode*>& GetChildrenNodes() const { return Children; }
	const FXmlNode* GetFirstChildNode() const { return Children.Num() > 0 ? Children[0] : nullptr; }
	// The first child element with the tag (compared without regard to case, as the engine does).
	const FXmlNode* FindChildNode(const FString& InTag) const;
	const FString& GetTag() const { return Tag; }
	const FString& GetContent() const { return Content; }
	const TArray<FXmlAttribute>& GetAttributes() const { return Attributes; }
	// The attribute's value; empty when the element has no such attribute.
	FString GetAttribute(const FString& InTag) const;

private:
	FXmlNode() = default;
	~FXmlNode();

	FString Tag;
	FString Content;
	TArray<FXmlAttribute> Attributes;
	TArray<FXmlNode*> Children;
	FXmlNode* NextNode = nullptr;
};
