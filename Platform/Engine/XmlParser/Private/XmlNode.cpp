/*
 * Lookups over an element's children and attributes, and the destructor through which a node frees
 * its whole subtree.
 */
#include "XmlNode.h"

FXmlNode::~FXmlNode()
{
	for (FXmlNode* Child : Children)
	{
		delete Child;
	}
}

const FXmlNode* FXmlNode::FindChildNode(const FString& InTag) const
{
	for (const FXmlNode* Child : Children)
	{
		// The first match in document order wins.
		if (Child->Tag.Equals(InTag, ESearchCase::IgnoreCase))
		{
			return Child;
		}
	}
	return nullptr;
}

FString FXmlNode::GetAttribute(const FString& InTag) const
{
	for (const FXmlAttribute& Attribute : Attributes)
	{
		if (Attribute.GetTag() == InTag)
		{
			return Attribute.GetValue();
		}
	}
	return FString();
}
