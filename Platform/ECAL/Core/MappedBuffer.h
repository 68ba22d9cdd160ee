#pragma once

#include <cstddef>

namespace ZevEcal
{
/**
 * Anonymous memory that grows without copying: the mapping is resized by the kernel, which moves
 * page-table entries, not bytes. A buffer that is kept for reuse may ask for transparent huge
 * pages (SetHugePages); growing it withdraws the request for the whole buffer again.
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

	/** Asks for (or no longer for) transparent huge pages; only for buffers of 2 MiB and more. */
	void SetHugePages(bool bEnabled);

	char* GetData() const { return Data; }
	size_t GetCapacity() const { return Capacity; }

private:
	char* Data = nullptr;
	size_t Capacity = 0;
	bool bHugePages = false;
};
} // namespace ZevEcal
