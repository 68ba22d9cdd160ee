// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <istream>
#include <optional>

#include <cereal/archives/binary.hpp>

namespace ZevWeftaCore
{
class PayloadInputBuffer;

/**
 * Binary input archive that also keeps its stream, so the readers can compare every count they
 * read with the bytes the stream still holds and reject an impossible count before they allocate
 * for it. Decode payloads through this archive. A plain cereal::BinaryInputArchive works as well,
 * but since its stream cannot be asked, large containers then grow in bounded steps instead.
 *
 * On a stream over a PayloadInputBuffer the readers copy blocks straight out of the payload's
 * bytes instead of through the stream.
 *
 * The readers, which take any binary input archive, recognise this one by its address among the
 * archives alive on their thread (the core is built without RTTI): make, use and destroy it on one
 * thread. The payload must not grow while it is read: the end of the stream is looked up once.
 */
class ZEVWEFTACORE_API PayloadInputArchive final : public cereal::BinaryInputArchive
{
public:
	explicit PayloadInputArchive(std::istream& InStream);
	~PayloadInputArchive();

	PayloadInputArchive(const PayloadInputArchive&) = delete;
	PayloadInputArchive& operator=(const PayloadInputArchive&) = delete;

	/** The PayloadInputArchive that Archive is, when it is one of this thread; else null. */
	static PayloadInputArchive* FindOnThisThread(const cereal::BinaryInputArchive& Archive);

	/** Bytes between the read position and the end of the stream; nothing when the stream cannot seek. */
	std::optional<uint64_t> GetBytesLeft();

	/** The payload's bytes in memory when the stream reads them from a PayloadInputBuffer, else null. */
	PayloadInputBuffer* GetPayloadInMemory() const { return payloadInMemory; }

private:
	std::istream& stream;
	PayloadInputBuffer* payloadInMemory = nullptr;
	std::optional<std::streamoff> endPosition;
	bool bEndLookedUp = false;
};
} // namespace ZevWeftaCore
