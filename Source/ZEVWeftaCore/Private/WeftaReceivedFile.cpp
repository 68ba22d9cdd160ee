// Copyright ZEV. All Rights Reserved.

#include "WeftaReceivedFile.h"

#include <optional>

#include "WeftaFrame.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCore
{
ReceivedFile::ReceivedFile()
	: buffer(file)
	, stream(&buffer)
{
}

ReceivedFile::EOpenResult ReceivedFile::Open(const std::wstring& ReceivedPath)
{
	std::string Ignored;
	file.Close(Ignored);
	buffer.Reset();
	stream.clear();
	path.clear();

	// Every system call stops at a NUL: "notes.txt\0/temp_wefta_object.dat" would name notes.txt.
	if (ContainsControlCharacter(ReceivedPath))
	{
		openError = "it holds a control character";
		return EOpenResult::Refused;
	}
	const std::optional<std::filesystem::path> Path = WideToPath(ReceivedPath);
	if (!Path)
	{
		openError = "it holds a character no file name can";
		return EOpenResult::Refused;
	}
	if (Path->filename() != TemporaryFileName)
	{
		openError = "its file name is not " + std::string(TemporaryFileName);
		return EOpenResult::Refused;
	}
	path = *Path;

	switch (file.OpenExisting(path, openError))
	{
		case PlatformFile::EOpenResult::Opened:
			return EOpenResult::Opened;
		case PlatformFile::EOpenResult::Missing:
			return EOpenResult::Missing;
		case PlatformFile::EOpenResult::NotRegularFile:
			return EOpenResult::NotRegularFile;
		case PlatformFile::EOpenResult::Failed:
			break;
	}
	return EOpenResult::OpenFailed;
}

bool ReceivedFile::CloseAndDelete(std::string& OutError)
{
	if (!file.IsOpen())
	{
		OutError = "it is not open";
		return false;
	}
	const bool bDeleted = file.DeleteIfStillAt(path, OutError);
	buffer.Reset();
	return bDeleted;
}
} // namespace ZevWeftaCore
