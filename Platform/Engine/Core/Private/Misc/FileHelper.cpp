/*
 * Reads and writes whole files with C stdio and converts between bytes and strings. Loading reads
 * in 64 KiB chunks. String loading honours a UTF-16 byte-order mark in either byte order or a
 * UTF-8 mark, and reads everything else as UTF-8. Saving creates the parent directory, encodes
 * according to EEncodingOptions, and truncates or appends depending on the append bit of the write
 * flags. The read flags, hash options and file manager arguments are accepted but not used.
 */
#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <cstdio>
#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogFileHelper, Log, All);

namespace
{
// Append mode is the only write flag the stand-in honours (FILEWRITE_Append).
constexpr uint32 FileWriteAppend = 0x04;

// Returns false when the file can't be opened, when fewer bytes are written than asked, or when
// fclose reports an error. A zero size writes nothing but still creates or truncates the file.
bool WriteBytes(const uint8* Data, int64 Size, const TCHAR* Filename, uint32 WriteFlags)
{
	const FString Path(Filename);
	const FString Directory = FPaths::GetPath(Path);
	if (!Directory.IsEmpty())
	{
		IFileManager::Get().MakeDirectory(*Directory, true);
	}
	FILE* File = std::fopen(TCHAR_TO_UTF8(*Path), (WriteFlags & FileWriteAppend) ? "ab" : "wb");
	if (!File)
	{
		UE_LOG(LogFileHelper, Warning, TEXT("Could not open '%s' for writing"), Filename);
		return false;
	}
	const bool bWritten = Size == 0 || std::fwrite(Data, 1, (size_t)Size, File) == (size_t)Size;
	const bool bClosed = std::fclose(File) == 0;
	if (!bWritten || !bClosed)
	{
		UE_LOG(LogFileHelper, Warning, TEXT("Could not write '%s'"), Filename);
	}
	return bWritten && bClosed;
}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	(void)Flags;
	FILE* File = std::fopen(TCHAR_TO_UTF8(Filename), "rb");
	if (!File)
	{
		return false;
	}
	Result.Reset();
	// A read shorter than the buffer means end of file or an error, and ferror tells the two
	// apart. Result is reset only after the open succeeds, so a failed open leaves it unchanged.
	uint8 Buffer[65536];
	bool bOk = true;
	while (true)
	{
		const size_t Read = std::fread(Buffer, 1, sizeof(Buffer), File);
		if (Read > 0)
		{
			const int32 Offset = Result.Num();
			Result.AddUninitialized((int32)Read);
			std::memcpy(Result.GetData() + Offset, Buffer, Read);
		}
		if (Read < sizeof(Buffer))
		{
			bOk = std::ferror(File) == 0;
			break;
		}
	}
	std::fclose(File);
	return bOk;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	Result.Empty();
	// The byte-order mark decides how each two-byte unit is read, and an odd last byte is dropped.
	// With FF FE (little-endian), the bytes 41 00 become 'A'.
	if (Size >= 2 && ((Buffer[0] == 0xFF && Buffer[1] == 0xFE) || (Buffer[0] == 0xFE && Buffer[1] == 0xFF)))
	{
		const bool bLittleEndian = Buffer[0] == 0xFF;
		const int32 NumChars = (Size - 2) / 2;
		TArray<TCHAR> Chars;
		Chars.Reserve(NumChars);
		for (int32 Index = 0; Index < NumChars; ++Index)
		{
			const uint8 Lo = Buffer[2 + Index * 2 + (bLittleEndian ? 0 : 1)];
			const uint8 Hi = Buffer[2 + Index * 2 + (bLittleEndian ? 1 : 0)];
			Chars.Add((TCHAR)(Lo | (Hi << 8)));
		}
		Result = FString(Chars.Num(), Chars.GetData());
		return;
	}
	int32 Start = 0;
	// A UTF-8 mark is skipped; without any mark the bytes are still read as UTF-8.
	if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		Start = 3;
	}
	const FUTF8ToTCHAR Converted(reinterpret_cast<const UTF8CHAR*>(Buffer + Start), Size - Start);
	Result = FString(Converted.Length(), Converted.Get());
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	(void)VerifyFlags;
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Reset();
	int32 LineStart = 0;
	const int32 Length = Text.Len();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		if (Text[Index] == TEXT('\n'))
		{
			// Both \n and \r\n end a line. A final line without a terminator is kept, but a
			// trailing newline adds no empty line. Example: "a\r\nb\n" gives [a, b].
			const int32 LineEnd = (Index > LineStart && Text[Index - 1] == TEXT('\r')) ? Index - 1 : Index;
			Result.Add(Text.Mid(LineStart, LineEnd - LineStart));
			LineStart = Index + 1;
		}
	}
	if (LineStart < Length)
	{
		Result.Add(Text.Mid(LineStart));
	}
	return true;
}

bool FFileHelper::SaveArrayToFile(
	TArrayView<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	(void)FileManager;
	return WriteBytes(Array.GetData(), Array.Num(), Filename, WriteFlags);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
	IFileManager* FileManager, uint32 WriteFlags)
{
	(void)FileManager;
	TArray<uint8> Bytes;
	switch (EncodingOptions)
	{
		case EEncodingOptions::ForceUnicode:
		{
			// ForceUnicode writes a little-endian UTF-16 mark and then each TCHAR's low two bytes,
			// which BufferToString reads back.
			Bytes.Add(0xFF);
			Bytes.Add(0xFE);
			for (const TCHAR Char : String)
			{
				Bytes.Add((uint8)(Char & 0xFF));
				Bytes.Add((uint8)(Char >> 8));
			}
			break;
		}
		case EEncodingOptions::ForceAnsi:
		{
			for (const TCHAR Char : String)
			{
				// ForceAnsi keeps characters below 0x100 as single bytes and writes '?' for all
				// others.
				Bytes.Add(Char < 0x100 ? (uint8)Char : (uint8)'?');
			}
			break;
		}
		case EEncodingOptions::ForceUTF8:
		case EEncodingOptions::ForceUTF8WithoutBOM:
		case EEncodingOptions::AutoDetect:
		{
			// Only ForceUTF8 adds the three-byte mark; AutoDetect and ForceUTF8WithoutBOM write
			// bare UTF-8.
			if (EncodingOptions == EEncodingOptions::ForceUTF8)
			{
				Bytes.Add(0xEF);
				Bytes.Add(0xBB);
				Bytes.Add(0xBF);
			}
			const FTCHARToUTF8 Converted(*String, String.Len());
			const uint8* Utf8 = reinterpret_cast<const uint8*>(Converted.Get());
			Bytes.Append(Utf8, Converted.Length());
			break;
		}
	}
	return WriteBytes(Bytes.GetData(), Bytes.Num(), Filename, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
	EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	// Every line gets LINE_TERMINATOR, including the last one.
	FString Text;
	for (const FString& Line : Lines)
	{
		Text += Line;
		Text += LINE_TERMINATOR;
	}
	return SaveStringToFile(Text, Filename, EncodingOptions, FileManager, WriteFlags);
}
