// Copyright ZEV. All Rights Reserved.

#include "WeftaObject.h"

#include <filesystem>
#include <system_error>

#include "WeftaPayloadBuffer.h"
#include "WeftaSentFileFolders.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCore
{
namespace
{
// Shared by the subscriber and the publisher, so that both ends of the link ask for the same
// history depth and reliability; only the template argument differs.
template <typename QOSType>
QOSType LinkQOS()
{
	QOSType QOS;
	QOS.history_kind = eCAL::QOS::keep_all_history_qos;
	QOS.history_kind_depth = 16;
	QOS.reliability = eCAL::QOS::best_effort_reliability_qos;
	return QOS;
}
} // namespace

WeftaObject::WeftaObject()
	: maxPayloadSize(PayloadOutputBuffer::DefaultMaxSize)
	, sentFolders(std::make_unique<SentFileFolders>())
{
}

WeftaObject::~WeftaObject()
{
	// The qualified name binds the call to this class's Destroy without any virtual lookup, so the
	// subscriber, publisher and send buffer are released before the members go away.
	WeftaObject::Destroy();
}

bool WeftaObject::Create(const std::string& TopicName, const std::string& SendSuffix, const std::string& ReceiveSuffix)
{
	// Destroy runs first, so calling Create again on a live object tears down the earlier link;
	// each failure below calls Destroy too, leaving no half-made pair and an empty topic name.
	Destroy();
	topicName = TopicName;

	subscriber.SetQOS(LinkQOS<eCAL::QOS::SReaderQOS>());
	if (!subscriber.Create(TopicName + ReceiveSuffix))
	{
		Destroy();
		return false;
	}
	// The callback captures this, so it must not fire after the object is gone; Destroy removes
	// the subscriber before any member is destroyed.
	subscriber.AddReceiveCallback([this](const char* ReceivedTopic, const eCAL::SReceiveCallbackData* Data) {
		onResponseDataReceiveCallback(ReceivedTopic, Data);
	});

	publisher.SetQOS(LinkQOS<eCAL::QOS::SWriterQOS>());
	if (!publisher.Create(TopicName + SendSuffix))
	{
		Destroy();
		return false;
	}
	// The order matters: every layer is switched off first and then shared memory is switched back
	// on. In the other order the first call would turn shared memory off again.
	publisher.SetLayerMode(eCAL::TLayer::tlayer_all, eCAL::TLayer::smode_off);
	publisher.SetLayerMode(eCAL::TLayer::tlayer_shm, eCAL::TLayer::smode_on);
	return true;
}

void WeftaObject::Destroy()
{
	if (subscriber.IsCreated())
	{
		subscriber.Destroy();
	}
	if (publisher.IsCreated())
	{
		publisher.Destroy();
	}
	topicName.clear();
	sentFolders->Sweep();
	// The lock keeps a send running on another thread from using sendBuffer while it is reset.
	std::lock_guard<std::mutex> Lock(sendBufferMutex);
	sendBuffer.reset();
}

bool WeftaObject::IsDataSendable() const
{
	// Sendable only once the publisher exists and at least one subscriber is matched to it.
	return publisher.IsCreated() && publisher.IsSubscribed();
}

std::string WeftaObject::GetTopicName() const
{
	return topicName;
}

int64_t WeftaObject::GetTimeOut() const
{
	return timeOut;
}

void WeftaObject::SetTimeOut(int64_t InTimeOut)
{
	timeOut = InTimeOut;
}

std::wstring WeftaObject::GetTempFolderPath()
{
	if (tempFolderPath.empty())
	{
		initDefaultTempFolderPath();
	}
	return tempFolderPath;
}

void WeftaObject::SetTempFolderPath(const std::wstring& InPath)
{
	tempFolderPath = InPath;
}

std::size_t WeftaObject::GetMaxPayloadSize() const
{
	return maxPayloadSize;
}

void WeftaObject::SetMaxPayloadSize(std::size_t InMaxSize)
{
	maxPayloadSize = InMaxSize;
}

void WeftaObject::initDefaultTempFolderPath()
{
	// Without a usable temporary directory the folder stays empty and the file's folder lands in
	// the working directory.
	std::error_code Error;
	const std::filesystem::path Folder = std::filesystem::temp_directory_path(Error);
	// On failure the folder is left empty, and the next GetTempFolderPath call tries the lookup
	// again.
	tempFolderPath = Error ? std::wstring() : PathToWide(Folder);
}
} // namespace ZevWeftaCore
