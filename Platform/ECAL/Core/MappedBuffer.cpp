#include "MappedBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace ZevEcal
{
namespace
{
constexpr size_t HugePageSize = size_t(2) << 20;

size_t RoundUp(size_t Size, size_t Multiple)
{
	return (Size + Multiple - 1) / Multiple * Multiple;
}

size_t MappingSize(size_t Size)
{
	// Whole huge pages once a buffer is big enough to use them.
	static const size_t PageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
	return Size >= HugePageSize ? RoundUp(Size, HugePageSize) : RoundUp(Size, PageSize);
}

void AdviseHugePages(char* Data, size_t Size)
{
	if (Size >= HugePageSize)
	{
		// Only advice: without transparent huge pages the buffer simply keeps small pages.
		::madvise(Data, Size, MADV_HUGEPAGE);
	}
}
} // namespace

FMappedBuffer::~FMappedBuffer()
{
	Release();
}

FMappedBuffer::FMappedBuffer(FMappedBuffer&& Other) noexcept
	: Data(std::exchange(Other.Data, nullptr))
	, Capacity(std::exchange(Other.Capacity, 0))
{
}

FMappedBuffer& FMappedBuffer::operator=(FMappedBuffer&& Other) noexcept
{
	if (this != &Other)
	{
		Release();
		Data = std::exchange(Other.Data, nullptr);
		Capacity = std::exchange(Other.Capacity, 0);
	}
	return *this;
}

bool FMappedBuffer::Grow(size_t Size)
{
	if (Size <= Capacity)
	{
		return true;
	}
	const size_t NewCapacity = MappingSize(Size);
	void* NewData = Data == nullptr
		? ::mmap(nullptr, NewCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
		: ::mremap(Data, Capacity, NewCapacity, MREMAP_MAYMOVE);
	if (NewData == MAP_FAILED)
	{
		return false;
	}
	Data = static_cast<char*>(NewData);
	Capacity = NewCapacity;
	AdviseHugePages(Data, Capacity);
	return true;
}

void FMappedBuffer::Shrink(size_t Size)
{
	if (Data == nullptr)
	{
		return;
	}
	if (Size == 0)
	{
		Release();
		return;
	}
	const size_t NewCapacity = MappingSize(Size);
	if (NewCapacity < Capacity && ::mremap(Data, Capacity, NewCapacity, 0) != MAP_FAILED)
	{
		Capacity = NewCapacity;
	}
}

void FMappedBuffer::Release()
{
	if (Data != nullptr)
	{
		::munmap(Data, Capacity);
		Data = nullptr;
		Capacity = 0;
	}
}
} // namespace ZevEcal
