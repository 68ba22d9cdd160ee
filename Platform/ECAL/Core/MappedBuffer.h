#pragma once

#include <cstddef>

namespace ZevEcal
{
/**
 * Anonymous memory that grows without copying: the mapping is resized by the kernel, which moves
 * page-table entries, not bytes. Buffers of a few megabytes and more ask for transparent huge
 * pages, so that filling fresh memory costs one fault per 2 MiB instead of one per 4 KiB.
 */
class FMappedBuffer
{
public:
	FMappedBuffer() = default;
	~FMappedBuffer();

	FMappedBuffer(FMappedBuffer&& Other) noexcept;
	FMappedBuffer& operator=(FMappedBuffer&& Other) noexcept;
	FMappedBuffer(const FMappedBuffer&) = delete;
	FMappedBuffer& operator=(const FMappedBuffer&) = delete;

	/** Grows to at least Size bytes, keeping the contents; false when memory ran out. */
	bool Grow(size_t Size);

	/** Gives back everything beyond Size bytes. */
	void Shrink(size_t Size);

	void Release();

	char* GetData() const { return Data; }
	size_t GetCapacity() const { return Capacity; }

private:
	char* Data = nullptr;
	size_t Capacity = 0;
};
} // namespace ZevEcal
