// Copyright ZEV. All Rights Reserved.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <system_error>

#include "WeftaEncoding.h"
#include "WeftaFrame.h"
#include "WeftaObject.h"
#include "WeftaPayloadBuffer.h"

namespace ZevWeftaCore
{
namespace
{
std::string ToDisplayPath(const std::wstring& Path)
{
	try
	{
		return std::filesystem::path(Path).string();
	}
	catch (const std::exception&)
	{
		return std::string(Path.begin(), Path.end());
	}
}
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
	try
	{
		return encodeAndSend(*sendBuffer, Message, WritePayload);
	}
	catch (...)
	{
		// An encoding that failed may have grown the buffer to the limit: do not keep that.
		sendBuffer.reset();
		throw;
	}
}

bool WeftaObject::sendObject(const WeftaMessage& Message, const PayloadWriter& WriteRecord)
{
	if (!canSend(Message))
	{
		return false;
	}
	try
	{
		return sendPayload(Message, WriteRecord);
	}
	catch (const cereal::Exception&)
	{
		// Too large for memory: the same bytes go through the temporary file below.
	}
	if (tempFolderPath.empty())
	{
		initDefaultTempFolderPath();
	}
	const std::wstring Path = (std::filesystem::path(tempFolderPath) / TemporaryFileName).wstring();
	if (!writeTemporaryFile(Path, WriteRecord))
	{
		return false;
	}
	return sendFileContentMessage(Message, Path);
}

// Reported on the narrow standard output: on this platform wide and narrow output cannot share
// one C stream, and a wide write would silence every later narrow line of the process.
bool WeftaObject::writeTemporaryFile(const std::wstring& Path, const PayloadWriter& WriteRecord)
{
	std::ofstream File(std::filesystem::path(Path), std::ios::binary | std::ios::trunc);
	if (!File.is_open())
	{
		std::cout << "Temporary file creation failed : " << ToDisplayPath(Path) << std::endl;
		return false;
	}
	std::string Error;
	try
	{
		cereal::BinaryOutputArchive Archive(File);
		WriteRecord(Archive);
		File.close();
		if (File.fail())
		{
			Error = "closing it failed";
		}
	}
	catch (const cereal::Exception& Exception)
	{
		Error = Exception.what();
	}
	if (Error.empty())
	{
		return true;
	}
	// A partial file would only fail on the receiving side; do not send it.
	File.close();
	std::error_code Ignored;
	std::filesystem::remove(std::filesystem::path(Path), Ignored);
	std::cerr << "Wefta: writing the temporary file " << ToDisplayPath(Path) << " failed: " << Error << std::endl;
	return false;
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
	return canSend(Message) && sendPayload(Message, [](cereal::BinaryOutputArchive&) {});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info)
{
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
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
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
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
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Options);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const SceneStatus& Status)
{
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Status);
	});
}

// Sent whatever the state of the link and whatever the id: this send makes none of the checks.
bool WeftaObject::SendData(const WeftaMessage& Message, const USDWeftaOptions& Options)
{
	return sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Options);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, const std::wstring& Text)
{
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, Text);
	});
}

bool WeftaObject::SendData(const WeftaMessage& Message, bool bValue)
{
	return canSend(Message) && sendPayload(Message, [&](cereal::BinaryOutputArchive& Archive) {
		Write(Archive, bValue);
	});
}
} // namespace ZevWeftaCore
