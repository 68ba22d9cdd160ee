// Copyright ZEV. All Rights Reserved.

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "WeftaEncoding.h"
#include "WeftaFrame.h"
#include "WeftaObject.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaReceivedFile.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCore
{
namespace
{
// One line whatever the reason holds: a received string may carry a newline of its own.
void ReportDropped(const WeftaMessage& Message, const std::string& Reason)
{
	std::cerr << "Wefta: dropped message " << static_cast<int32_t>(Message) << ": " << ToLogText(Reason) << std::endl;
}
} // namespace

void WeftaObject::onResponseDataReceiveCallback(const char* /*TopicName*/, const eCAL::SReceiveCallbackData* Data)
{
	if (Data == nullptr || Data->buf == nullptr || Data->size < 0)
	{
		return;
	}
	receiveFrame(Data->buf, static_cast<std::size_t>(Data->size));
}

void WeftaObject::receiveFrame(const void* Data, std::size_t Size)
{
	const std::optional<FrameHeader> Header = ParseFrameHeader(Data, Size);
	if (!Header)
	{
		return;
	}
	// The payload is decoded where the middleware delivered it, without a copy.
	PayloadInputBuffer Buffer(static_cast<const char*>(Data) + FrameHeaderSize, Size - FrameHeaderSize);
	std::istream Payload(&Buffer);
	if (Header->bFileReference)
	{
		receiveFileReference(Header->Message, Payload);
	}
	else
	{
		dispatch(Header->Message, Payload, "its payload");
	}
}

// Nothing may escape onto the middleware's thread: an exception there would end the process.
void WeftaObject::dispatch(const WeftaMessage& Message, std::istream& Payload, const char* Source)
{
	try
	{
		onDataReceive(Message, Payload);
	}
	catch (const std::exception& Exception)
	{
		ReportDropped(Message, std::string(Source) + " failed: " + Exception.what());
	}
	catch (...)
	{
		ReportDropped(Message, std::string(Source) + " failed with an unknown exception");
	}
}

void WeftaObject::receiveFileReference(const WeftaMessage& Message, std::istream& Payload)
{
	std::wstring Path;
	try
	{
		PayloadInputArchive Archive(Payload);
		Read(Archive, Path);
	}
	catch (const std::exception& Exception)
	{
		ReportDropped(Message, std::string("the temporary file path does not decode: ") + Exception.what());
		return;
	}

	ReceivedFile File;
	const ReceivedFile::EOpenResult Opened = File.Open(Path);
	if (Opened != ReceivedFile::EOpenResult::Opened)
	{
		// A refused file is not opened either, so it is reported as one that is missing; the reason
		// goes to the error line.
		std::cout << "Temporary File does not exist in path." << std::endl;
		const bool bRefused =
			Opened == ReceivedFile::EOpenResult::Refused || Opened == ReceivedFile::EOpenResult::NotRegularFile;
		ReportDropped(Message,
			(bRefused ? "refused the temporary file " : "cannot open the temporary file ") + ToLogText(Path) + ": " +
				File.GetOpenError());
		return;
	}

	dispatch(Message, File.GetStream(), "the temporary file");
	std::string Error;
	if (!File.CloseAndDelete(Error))
	{
		std::cerr << "Wefta: could not delete the temporary file " << ToLogText(Path) << ": " << Error << std::endl;
	}
}
} // namespace ZevWeftaCore
