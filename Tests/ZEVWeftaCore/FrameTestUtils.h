// Copyright ZEV. All Rights Reserved.

#pragma once

#include <string>
#include <vector>

#include "WeftaFrame.h"

namespace ZevWeftaCoreTests
{
/** A frame as the link carries it: header, then the payload bytes. */
inline std::string MakeFrame(WeftaMessage Message, const std::string& Payload, bool bFileReference = false)
{
	std::string Frame(FrameHeaderSize, '\0');
	WriteFrameHeader(Frame.data(), Message, Payload.size(), bFileReference);
	return Frame + Payload;
}

/** Received bytes and whether they count as a frame. */
struct FFrameAcceptanceCase
{
	const char* Name;
	std::string Bytes;
	bool bAccepted;
};

/**
 * Received data counts as a frame by its magic and its size alone: the header's length, its
 * reserved bytes and its message id are not checked. Shared by the header's parser tests and the
 * receive path's, which must agree.
 */
inline std::vector<FFrameAcceptanceCase> FrameAcceptanceCases()
{
	const std::string Header = MakeFrame(WeftaMessage::SceneStatusUpdate, "");
	auto Changed = [](std::string Bytes, std::size_t Offset, char Value) {
		Bytes[Offset] = Value;
		return Bytes;
	};
	const std::string WithPayload = MakeFrame(WeftaMessage::UpdateAll, "ab");
	return {
		{"exactly a header", Header, true},
		{"a header and a payload", WithPayload, true},
		{"one byte short of a header", Header.substr(0, FrameHeaderSize - 1), false},
		{"nothing", std::string(), false},
		{"a sixth byte that is not zero", Changed(Header, 5, '!'), false},
		{"a first byte that differs", Changed(Header, 0, 'w'), false},
		{"a total length larger than the data", Changed(WithPayload, FrameTotalLengthOffset + 4, '\x01'), true},
		{"a total length smaller than the data", Changed(WithPayload, FrameTotalLengthOffset, '\0'), true},
		{"reserved bytes set", Changed(Header, FrameHeaderSize - 1, '\x01'), true},
		{"an unknown message id", MakeFrame(static_cast<WeftaMessage>(1234), ""), true},
	};
}
} // namespace ZevWeftaCoreTests
