#pragma once

#include "CoreMinimal.h"
#include "XmlNode.h"

namespace EConstructMethod
{
enum Type
{
	// The string names a file to read.
	ConstructFromFile,
	// The string is the document itself.
	ConstructFromBuffer,
};
}

// An XML document read into a tree of FXmlNode. Only elements, attributes and text are kept;
// a document that is not well formed leaves the file invalid with the reason in GetLastError.
class XMLPARSER_API FXmlFile
{
public:
	FXmlFile() = default;
	explicit FXmlFile(
		const FString& InFile, EConstructMethod::Type ConstructMethod = EConstructMethod::ConstructFromFile);
	~FXmlFile();

	FXmlFile(const FXmlFile&) = delete;
	FXmlFile& operator=(const FXmlFile&) = delete;

	bool LoadFile(const FString& InFile, EConstructMethod::Type ConstructMethod = EConstructMethod::ConstructFromFile);
	FString GetLastError() const { return ErrorMessage; }
	void Clear();
	bool IsValid() const { return RootNode != nullptr; }
	const FXmlNode* GetRootNode() const { return RootNode; }
	FXmlNode* GetRootNode() { return RootNode; }

private:
	FXmlNode* RootNode = nullptr;
	FString ErrorMessage;
};
