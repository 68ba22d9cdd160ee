// Copyright ZEV. All Rights Reserved.

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include <ecal/ecal_payload_writer.h>

#include "WeftaEncoding.h"
#include "WeftaFileStreamBuffer.h"
#include "WeftaFrame.h"
#include "WeftaObject.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaPlatformFile.h"
#include "WeftaSentFileFolders.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCore
{
namespace
{
void ReportSendFailed(const WeftaMessage& Message, const std::string& Reason)
{
	std::cerr << "Wefta: sending message " << static_cast<int32_t>(Message) << " failed: " << ToLogText(Reason)
			  << std::endl;
}

// No failure of a send reaches its caller, an editor's game thread among them: it is reported and
// the send returns false.
template <typename SendFunction>
bool SendWithoutThrowing(const WeftaMessage& Message, SendFunction&& Send)
{
	try
	{
		return Send();
	}
	catch (const std::exception& Exception)
	{
		ReportSendFailed(Message, Exception.what());
	}
	catch (...)
	{
		ReportSendFailed(Message, "an unknown exception");
	}
	return false;
}

// Reported on the narrow standard output: on this platform wide and narrow output cannot share
// one C stream, and a wide write would silence every later narrow line of the process.
void ReportFileCreationFailed(const std::filesystem::path& Path, const std::string& Reason)
{
	std::cout << "Temporary file creation failed : " << ToLogText(PathToWide(Path)) << std::endl;
	std::cerr << "Wefta: " << ToLogText(Reason) << std::endl;
}

/** Writes the record into a new file at Path; on failure the caller removes what was written. */
bool WriteTemporaryFile(
	const std::filesystem::path& Path, const std::function<void(cereal::BinaryOutputArchive&)>& WriteRecord)
{
	PlatformFile File;
	std::string Error;
	if (!File.CreateNew(Path, Error))
	{
		ReportFileCreationFailed(Path, "the temporary file cannot be created: " + Error);
		return false;
	}
	FileWriteBuffer Buffer(File);
	try
	{
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		WriteRecord(Archive);
		if (!Buffer.Flush())
		{
			Error = "the file did not take every byte";
		}
	}
	catch (const cereal::Exception& Exception)
	{
		Error = Exception.what();
	}
	std::string CloseError;
	if (!File.Close(CloseError) && Error.empty())
	{
		Error = "closing it failed: " + CloseError;
	}
	if (Error.empty())
	{
		return true;
	}
	std::cerr << "Wefta: writing the temporary file " << ToLogText(PathToWide(Path)) << " failed: " << ToLogText(Error)
			  << std::endl;
	return false;
}

/** The bytes an object's payload takes, counted by encoding it without storing anything. */
std::size_t CountPayloadBytes(const std::function<void(cereal::BinaryOutputArchive&)>& WritePayload)
{
	PayloadCountingBuffer Counter;
	{
		std::ostream Stream(&Counter);
		cereal::BinaryOutputArchive Archive(Stream);
		WritePayload(Archive);
	}
	return Counter.Size();
}

/**
 * Writes an object's frame, the header and then the payload, straight into the memory the
 * middleware provides for the sample, so that the payload is encoded once and copied nowhere.
 */
class ObjectFrameWriter : public eCAL::CPayloadWriter
{
public:
	ObjectFrameWriter(WeftaMessage InMessage, std::size_t InPayloadSize,
		const std::function<void(cereal::BinaryOutputArchive&)>& InWritePayload)
		: message(InMessage)
		, payloadSize(InPayloadSize)
		, writePayload(InWritePayload)
	{
	}

	bool WriteFull(void* Buffer, size_t Size) override
	{
		bFailed = true;
		if (Size != GetSize())
		{
			return false;
		}
		char* const Frame = static_cast<char*>(Buffer);
		try
		{
			WriteFrameHeader(Frame, message, payloadSize, false);
			PayloadSpanBuffer Span(Frame + FrameHeaderSize, payloadSize);
			{
				std::ostream Stream(&Span);
				cereal::BinaryOutputArchive Archive(Stream);
				writePayload(Archive);
			}
			bFailed = Span.Size() != payloadSize;
		}
		catch (const std::exception& Exception)
		{
			std::cerr << "Wefta: writing message " << static_cast<int32_t>(message)
					  << " into the middleware's memory failed: " << ToLogText(Exception.what()) << std::endl;
		}
		return !bFailed;
	}

	size_t GetSize() override { return FrameHeaderSize + payloadSize; }

	/** True when the middleware had the frame written and the writing failed. */
	bool HasFailed() const { return bFailed; }

private:
	const WeftaMessage message;
	const std::size_t payloadSize;
	const std::function<void(cereal::BinaryOutputArchive&)>& writePayload;
	bool bFailed = false;
};
} // namespace

bool WeftaObject::canSend(const WeftaMessage& Message) const
{
	return Message != WeftaMessage::None && publisher.IsCreated() && publisher.IsSubscribed();
}

void WeftaObject::fillSendBuffer(const WeftaMessage& Message, PayloadOutputBuffer& Buffer, bool bFileReference)
{
	WriteFrameHeader(Buffer.HeaderData(), Message, Buffer.Size(), bFileReference);
}

bool WeftaObject::sendFrame(PayloadOutputBuffer& Buffer, long long Time)
{
	return publisher.Send(Buffer.FrameData(), Buffer.FrameSize(), Time) != 0;
}

// The payload is encoded once, behind room kept for the header, and the frame goes to the
// middleware from that same memory.
bool WeftaObject::encodeAndSend(
	PayloadOutputBuffer& Buffer, const WeftaMessage& Message, const PayloadWriter& WritePayload)
{
	{
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		WritePayload(Archive);
	}
	fillSendBuffer(Message, Buffer, false);
	return sendFrame(Buffer, timeOut);
}

bool WeftaObject::sendPayload(const WeftaMessage& Message, const PayloadWriter& WritePayload)
{
	std::unique_lock<std::mutex> Lock(sendBufferMutex, std::try_to_lock);
	if (!Lock.owns_lock())
	{
		PayloadOutputBuffer Buffer(FrameHeaderSize, maxPayloadSize);
		return encodeAndSend(Buffer, Message, WritePayload);
	}
	if (!sendBuffer || sendBuffer->GetMaxSize() != maxPayloadSize)
	{
		sendBuffer = std::make_unique<PayloadOutputBuffer>(FrameHeaderSize, maxPayloadSize);
	}
	sendBuffer->Clear();
	bool bSent = false;
	try
	{
		bSent = encodeAndSend(*sendBuffer, Message, WritePayload);
	}
	catch (...)
	{
		// An encoding that failed may have grown the buffer to the limit: do not keep that.
		sendBuffer.reset();
		throw;
	}
	if (sendBuffer->Capacity() > KeptBufferLimit)
	{
		sendBuffer.reset();
	}
	return bSent;
}

std::size_t WeftaObject::keptSendBufferBytes()
{
	const std::lock_guard<std::mutex> Lock(sendBufferMutex);
	return sendBuffer ? sendBuffer->Capacity() : 0;
}

bool WeftaObject::sendChecked(const WeftaMessage& Message, const PayloadWriter& WritePayload)
{
	return SendWithoutThrowing(Message, [&] {
		return canSend(Message) && sendPayload(Message, WritePayload);
	});
}

bool WeftaObject::sendUnchecked(const WeftaMessage& Message, const PayloadWriter& WritePayload)
{
	return SendWithoutThrowing(Message, [&] {
		return sendPayload(Message, WritePayload);
	});
}

// The payload is sized first, without being stored; one that fits the limit is encoded once,
// straight into the middleware's memory for the sample. One over the limit, or one whose writing
// failed (memory ran out), goes through the temporary file.
bool WeftaObject::sendObject(const WeftaMessage& Message, const PayloadWriter& WriteRecord)
{
	return SendWithoutThrowing(Message, [&] {
		if (!canSend(Message))
		{
			return false;
		}
		const std::size_t PayloadSize = CountPayloadBytes(WriteRecord);
		if (PayloadSize <= maxPayloadSize)
		{
			ObjectFrameWriter Writer(Message, PayloadSize, WriteRecord);
			if (publisher.Send(Writer, timeOut) != 0)
			{
				return true;
			}
			if (!Writer.HasFailed())
			{
				return false;
			}
		}
		return sendThroughTemporaryFile(Message, WriteRecord);
	});
}

// The file goes into a fresh private folder: no other send's file is overwritten before it is
// read, and nothing can have been planted at its name.
bool WeftaObject::sendThroughTemporaryFile(const WeftaMessage& Message, const PayloadWriter& WriteRecord)
{
	if (tempFolderPath.empty())
	{
		initDefaultTempFolderPath();
	}
	const std::optional<std::filesystem::path> TempFolder = WideToPath(tempFolderPath);
	if (!TempFolder)
	{
		std::cout << "Temporary file creation failed : " << ToLogText(tempFolderPath) << std::endl;
		std::cerr << "Wefta: the temporary folder's name holds a character no file name can" << std::endl;
		return false;
	}
	sentFolders->Sweep();
	std::filesystem::path Folder;
	std::string Error;
	if (!sentFolders->Create(*TempFolder, Folder, Error))
	{
		ReportFileCreationFailed(
			*TempFolder / TemporaryFileName, "the temporary file's folder cannot be created: " + Error);
		return false;
	}
	const std::filesystem::path File = Folder / TemporaryFileName;
	if (!WriteTemporaryFile(File, WriteRecord))
	{
		sentFolders->Discard(Folder);
		return false;
	}
	sentFolders->Record(Folder);
	if (!sendFileContentMessage(Message, PathToWide(File)))
	{
		sentFolders->Discard(Folder);
		return false;
	}
	return true;
}

bool WeftaObject::sendFileContentMessage(const WeftaMessage& Message, const std::wstring& Path)
{
	PayloadOutputBuffer Buffer(FrameHeaderSize);
	{
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		Write(Archive, Path);
	}
	fillSendBuffer(Message, Buffer, true);
	return sendFrame(Buffer, -1);
}

bool WeftaObject::SendData(const WeftaMessage& Message)
{
	return sendChecked(Message, [](cereal::BinaryOutputArchive&) {});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Info);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const JointAnimation& Animation)
{
	return sendObject(Message, [&](cereal::BinaryOutputArchive& Archive) {
		WriteJointAnimationRecord(Archive, Info, Animation);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const MeshAnimation& Animation)
{
	return sendObject(Message, [&](cereal::BinaryOutputArchive& Archive) {
		WriteMeshAnimationRecord(Archive, Info, Animation);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const PackingOptions& Options)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Info);
		Write(Archive, Options);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const SurfaceMesh& Mesh)
{
	return sendObject(Message, [&](cereal::BinaryOutputArchive& Archive) {
		WriteSurfaceMeshRecord(Archive, Info, Mesh);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const PackingOptions& Options)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Options);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const SceneStatus& Status)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Status);
	});
}

// Sent whatever the state of the link and whatever the id: this send makes none of the checks.
bool WeftaObject::SendData(const WeftaMessage& Message, const USDWeftaOptions& Options)
{
	return sendUnchecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Options);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const std::wstring& Text)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Text);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, bool bValue)
{
	return sendChecked(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, bValue);
	});
}
} // namespace ZevWeftaCore
