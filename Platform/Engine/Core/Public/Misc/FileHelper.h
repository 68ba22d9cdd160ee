#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/UnrealString.h"

class IFileManager;

// Whole-file reading and writing.
struct CORE_API FFileHelper
{
	enum class EHashOptions
	{
		None = 0,
		EnableVerify = 1 << 0,
		ErrorMissingHash = 1 << 1,
	};

	// How SaveStringToFile encodes text. AutoDetect writes UTF-8 without a
	// byte-order mark on this platform.
	enum class EEncodingOptions
	{
		AutoDetect,
		ForceAnsi,
		ForceUnicode,
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
	// Reads UTF-8 (with or without a byte-order mark) and UTF-16 with a byte-order mark.
	static bool LoadFileToString(
		FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);
	// One entry per line, empty lines included; "\r\n" and "\n" both end a line.
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	// Decodes a buffer as LoadFileToString does.
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	// Writers make the missing folders of the file's path.
	static bool SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename,
		IFileManager* FileManager = nullptr, uint32 WriteFlags = 0);
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = nullptr,
		uint32 WriteFlags = 0);
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = nullptr,
		uint32 WriteFlags = 0);
};
