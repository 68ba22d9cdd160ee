// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <istream>
#include <optional>

#include <cereal/archives/binary.hpp>

namespace ZevWeftaCore
{
/**
 * Binary input archive that also keeps its stream, so the readers can compare every count they
 * read with the bytes the stream still holds and reject an impossible count before they allocate
 * for it. Decode payloads through this archive. A plain cereal::BinaryInputArchive works as well,
 * but since its stream cannot be asked, large containers then grow in bounded steps instead.
 *
 * The payload must not grow while it is read: the end of the stream is looked up once.
 */
class ZEVWEFTACORE_API PayloadInputArchive final : public cereal::BinaryInputArchive
{
public:
	explicit PayloadInputArchive(std::istream& InStream);

	/** Bytes between the read position and the end of the stream; nothing when the stream cannot seek. */
	std::optional<uint64_t> GetBytesLeft();

private:
	std::istream& stream;
	std::optional<std::streamoff> endPosition;
	bool bEndLookedUp = false;
};
} // namespace ZevWeftaCore
