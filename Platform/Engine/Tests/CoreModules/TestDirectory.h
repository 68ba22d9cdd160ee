#pragma once

#include "CoreMinimal.h"

// A fresh folder under the system's temporary folder, deleted with its
// contents when the object goes.
class FTestDirectory
{
public:
	FTestDirectory();
	~FTestDirectory();
	FTestDirectory(const FTestDirectory&) = delete;
	FTestDirectory& operator=(const FTestDirectory&) = delete;

	// The folder, without a trailing '/'.
	const FString& GetPath() const { return Path; }
	// Writes a UTF-8 file below the folder, making its folders.
	FString WriteFile(const FString& RelativePath, const FString& Contents) const;

private:
	FString Path;
};
