// Copyright ZEV. All Rights Reserved.

#include "FuzzEncoding.h"

#include "WeftaFrame.h"

namespace ZevWeftaFuzz
{
std::string MakeFrame(WeftaMessage Message, std::string_view Payload, bool bFileReference)
{
	std::string Frame(FrameHeaderSize, '\0');
	WriteFrameHeader(Frame.data(), Message, Payload.size(), bFileReference);
	Frame.append(Payload);
	return Frame;
}
} // namespace ZevWeftaFuzz
