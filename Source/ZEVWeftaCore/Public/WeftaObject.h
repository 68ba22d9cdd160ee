// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>

#include <ecal/ecal.h>

#include "WeftaTypes.h"

namespace cereal
{
class BinaryOutputArchive;
}

namespace ZevWeftaCore
{
class PayloadOutputBuffer;
class SentFileFolders;

/**
 * One end of the link: a publisher on the base topic plus the send suffix and a subscriber on the
 * base topic plus the receive suffix, restricted to shared memory. Every message is a 35-byte frame
 * header followed by its payload. An object payload too large to build in memory travels as a
 * temporary file whose path is sent instead; the receiver reads and deletes that file. Each such
 * file lies in a fresh folder of its own inside the temporary folder, which only this user may
 * enter and which the sender removes once the receiver has deleted the file.
 *
 * Received messages are handed to onDataReceive on the middleware's receive thread. A message that
 * fails there (a payload that does not decode, a callback that throws, a temporary file that cannot
 * be read or deleted) is dropped with one line on the standard error stream; the next message is
 * handled normally.
 *
 * The object takes no lock: Create, Destroy and the setters must not run while a message is being
 * received or sent.
 */
class ZEVWEFTACORE_API WeftaObject
{
public:
	WeftaObject();
	virtual ~WeftaObject();

	WeftaObject(const WeftaObject&) = delete;
	WeftaObject& operator=(const WeftaObject&) = delete;

	/** Opens the link on the base topic; any earlier connection and every registered callback are dropped first. */
	virtual bool Create(const std::string& TopicName) = 0;
	/** Closes the link. Safe in any state. */
	virtual void Destroy();

	/** True when the publisher is created and at least one subscriber listens on its topic: the only sign that the peer is there. */
	bool IsDataSendable() const;

	std::string GetTopicName() const;

	/** The time argument of every in-memory send; -1 after construction. */
	int64_t GetTimeOut() const;
	void SetTimeOut(int64_t InTimeOut);

	/** The folder that holds the temporary files' folders; the system's temporary directory unless set. */
	std::wstring GetTempFolderPath();
	void SetTempFolderPath(const std::wstring& InPath);

	/** Largest payload built in memory before an object send falls back to the temporary file. */
	std::size_t GetMaxPayloadSize() const;
	void SetMaxPayloadSize(std::size_t InMaxSize);

	// Each send returns false without sending before Create, after Destroy, while no subscriber
	// listens and for WeftaMessage::None; the USDWeftaOptions send is the exception and skips
	// these checks. Object sends fall back to the temporary file when the payload cannot be built
	// in memory. No send throws: any failure is reported on the standard error stream and the
	// send returns false.
	bool SendData(const WeftaMessage& Message);
	bool SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info);
	bool SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const JointAnimation& Animation);
	bool SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const MeshAnimation& Animation);
	bool SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const PackingOptions& Options);
	bool SendData(const WeftaMessage& Message, const ObjectTypeInfo& Info, const SurfaceMesh& Mesh);
	bool SendData(const WeftaMessage& Message, const PackingOptions& Options);
	bool SendData(const WeftaMessage& Message, const SceneStatus& Status);
	bool SendData(const WeftaMessage& Message, const USDWeftaOptions& Options);
	bool SendData(const WeftaMessage& Message, const std::wstring& Text);
	bool SendData(const WeftaMessage& Message, bool bValue);
	// A string literal would otherwise be sent as the bool true.
	bool SendData(const WeftaMessage& Message, const wchar_t* Text) = delete;
	bool SendData(const WeftaMessage& Message, const char* Text) = delete;

protected:
	/** Opens the transport: publishes on TopicName + SendSuffix, subscribes to TopicName + ReceiveSuffix. */
	bool Create(const std::string& TopicName, const std::string& SendSuffix, const std::string& ReceiveSuffix);

	/** Called on the receive thread for every accepted message, with its payload. */
	virtual void onDataReceive(const WeftaMessage& Message, std::istream& Payload) = 0;

	/**
	 * The receive path behind the middleware: accepts or drops one frame as received (header and
	 * payload) and hands an accepted message to onDataReceive.
	 */
	void receiveFrame(const void* Data, std::size_t Size);

	/** Bytes of memory the send buffer keeps for the next send; 0 when none is kept. */
	std::size_t keptSendBufferBytes();

private:
	using PayloadWriter = std::function<void(cereal::BinaryOutputArchive&)>;

	bool canSend(const WeftaMessage& Message) const;
	bool sendChecked(const WeftaMessage& Message, const PayloadWriter& WritePayload);
	bool sendUnchecked(const WeftaMessage& Message, const PayloadWriter& WritePayload);
	bool sendPayload(const WeftaMessage& Message, const PayloadWriter& WritePayload);
	bool encodeAndSend(PayloadOutputBuffer& Buffer, const WeftaMessage& Message, const PayloadWriter& WritePayload);
	bool sendObject(const WeftaMessage& Message, const PayloadWriter& WritePayload);
	bool sendThroughTemporaryFile(const WeftaMessage& Message, const PayloadWriter& WriteRecord);
	bool sendFrame(PayloadOutputBuffer& Buffer, long long Time);

	void fillSendBuffer(const WeftaMessage& Message, PayloadOutputBuffer& Buffer, bool bFileReference);
	bool sendFileContentMessage(const WeftaMessage& Message, const std::wstring& Path);
	void onResponseDataReceiveCallback(const char* TopicName, const eCAL::SReceiveCallbackData* Data);
	void initDefaultTempFolderPath();

	void receiveFileReference(const WeftaMessage& Message, std::istream& Payload);
	void dispatch(const WeftaMessage& Message, std::istream& Payload, const char* Source);

	std::string topicName;
	eCAL::CSubscriber subscriber;
	eCAL::CPublisher publisher;
	int64_t timeOut = -1;
	std::wstring tempFolderPath;
	std::size_t maxPayloadSize;

	/**
	 * The buffer of every send but the objects' (those are encoded straight into the middleware's
	 * memory for the sample). Kept from one send to the next (until Destroy) while it holds at
	 * most KeptBufferLimit bytes: fresh memory for every payload costs more than encoding it, but
	 * a buffer grown by a large payload is released after its send. A send that finds it in use by
	 * another thread encodes into a buffer of its own.
	 */
	std::unique_ptr<PayloadOutputBuffer> sendBuffer;
	std::mutex sendBufferMutex;

	std::unique_ptr<SentFileFolders> sentFolders;
};
} // namespace ZevWeftaCore
