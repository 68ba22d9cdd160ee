// Copyright ZEV. All Rights Reserved.

// Fuzz target of the payload readers. The first byte picks the message payload to read (and the
// archive to read it with), the rest is the payload. A read that fails with cereal::Exception is
// the expected answer to bad bytes; any other exception escapes and is a finding, as is every
// sanitizer report. A read that succeeds must also:
// - have consumed at least as many bytes as the value's encoding takes (fewer only when a map
//   repeated a key, whose later entries are dropped);
// - give the same value when the same bytes are read again into it, since the client decodes every
//   message into the memory of the previous one;
// - be read back from its own encoding unchanged.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <string>
#include <string_view>
#include <tuple>

#include "FuzzEncoding.h"
#include "WeftaPayloadArchive.h"
#include "WeftaPayloadBuffer.h"

namespace
{
using namespace ZevWeftaFuzz;

[[noreturn]] void Fail(const char* What)
{
	std::fprintf(stderr, "FuzzPayloadDecoders: %s\n", What);
	std::abort();
}

template <typename... Types>
std::string EncodeTuple(const std::tuple<Types...>& Values)
{
	return std::apply(
		[](const auto&... Value) {
		return EncodeValues(Value...);
		},
		Values);
}

/** Reads the values in order; the number of bytes read, or -1 when the payload does not decode. */
template <typename ArchiveType, typename... Types>
std::streamoff TryRead(std::string_view Bytes, std::tuple<Types...>& Values)
{
	PayloadInputBuffer Buffer(Bytes.data(), Bytes.size());
	std::istream Stream(&Buffer);
	try
	{
		ArchiveType Archive(Stream);
		std::apply(
			[&Archive](auto&... Value) {
			(Read(Archive, Value), ...);
			},
			Values);
	}
	catch (const cereal::Exception&)
	{
		return -1;
	}
	return static_cast<std::streamoff>(Stream.tellg());
}

template <typename ArchiveType, typename... Types>
void CheckRead(std::string_view Bytes)
{
	std::tuple<Types...> Values;
	const std::streamoff Consumed = TryRead<ArchiveType>(Bytes, Values);
	if (Consumed < 0)
	{
		return;
	}
	const std::string Encoded = EncodeTuple(Values);
	// A map entry whose key came before is dropped, so the encoding can be shorter, never longer.
	if (Encoded.size() > static_cast<std::size_t>(Consumed))
	{
		Fail("the value read encodes to more bytes than the read consumed");
	}

	if (TryRead<ArchiveType>(Bytes, Values) != Consumed)
	{
		Fail("reading the same bytes into the value read before failed or stopped elsewhere");
	}
	if (EncodeTuple(Values) != Encoded)
	{
		Fail("reading the same bytes into the value read before gave another value");
	}

	std::tuple<Types...> Again;
	if (TryRead<PayloadInputArchive>(Encoded, Again) != static_cast<std::streamoff>(Encoded.size()))
	{
		Fail("the encoding of a read value does not read back");
	}
	if (EncodeTuple(Again) != Encoded)
	{
		Fail("the encoding of a read value reads back as another value");
	}
}

template <typename... Types>
void CheckRead(std::string_view Bytes, bool bPlainArchive)
{
	if (bPlainArchive)
	{
		CheckRead<cereal::BinaryInputArchive, Types...>(Bytes);
	}
	else
	{
		CheckRead<PayloadInputArchive, Types...>(Bytes);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
	if (Size == 0)
	{
		return -1;
	}
	const uint8_t Selector = Data[0];
	const bool bPlainArchive = (Selector & PlainArchiveBit) != 0;
	const std::string_view Payload(reinterpret_cast<const char*>(Data) + 1, Size - 1);
	switch (static_cast<EDecodedPayload>((Selector & ~PlainArchiveBit) % uint8_t(EDecodedPayload::Count)))
	{
		case EDecodedPayload::ObjectSurfaceMesh:
			CheckRead<ObjectTypeInfo, SurfaceMesh>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::MeshAnimation:
			CheckRead<MeshAnimation>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::JointAnimation:
			CheckRead<JointAnimation>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::SceneStatus:
			CheckRead<SceneStatus>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::PackingOptions:
			CheckRead<PackingOptions>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::USDWeftaOptions:
			CheckRead<USDWeftaOptions>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::WideString:
			CheckRead<std::wstring>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::Bool:
			CheckRead<bool>(Payload, bPlainArchive);
			break;
		case EDecodedPayload::Count:
			break;
	}
	return 0;
}
