#pragma once

#include <cstddef>

namespace eCAL
{
/**
 * Writes a sample straight into the memory the publisher provides, instead of handing it a
 * finished buffer to copy. The publisher asks GetSize first and then has the payload written
 * into exactly that many bytes.
 */
class CPayloadWriter
{
public:
	virtual ~CPayloadWriter() = default;

	/** Writes the whole payload into Buffer (Size bytes); false sends nothing. */
	virtual bool WriteFull(void* Buffer, size_t Size) = 0;

	/** Writes into a buffer that still holds this writer's previous payload of the same size. */
	virtual bool WriteModified(void* Buffer, size_t Size) { return WriteFull(Buffer, Size); }

	/** The payload's size in bytes. */
	virtual size_t GetSize() = 0;
};
} // namespace eCAL
