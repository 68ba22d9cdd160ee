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

} // namespace

FMappedBuffer::~FMappedBuffer()
{
	Release();
}

FMappedBuffer::FMappedBuffer(FMappedBuffer&& Other) noexcept
	: Data(std::exchange(Other.Data, nullptr))
	, Capacity(std::exchange(Other.Capacity, 0))
	, bHugePages(std::exchange(Other.bHugePages, false))
{
}

FMappedBuffer& FMappedBuffer::operator=(FMappedBuffer&& Other) noexcept
{
	if (this != &Other)
	{
		Release();
		Data = std::exchange(Other.Data, nullptr);
		Capacity = std::exchange(Other.Capacity, 0);
		bHugePages = std::exchange(Other.bHugePages, false);
	}
	return *this;
}

bool FMappedBuffer::Grow(size_t Size)
{
	if (Size <= Capacity)
	{
		return true;
	}
	// Fresh memory is faulted in small pages: getting huge ones may mean compacting memory
	// first, which stalls the filling of a large buffer on a busy machine for many times longer.
	SetHugePages(false);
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

void FMappedBuffer::SetHugePages(bool bEnabled)
{
	if (Data == nullptr || bEnabled == bHugePages || (bEnabled && Capacity < HugePageSize))
	{
		return;
	}
	// Only advice: without transparent huge pages the buffer simply keeps small pages. Pages
	// that are present are gathered into huge ones in the background.
	if (::madvise(Data, Capacity, bEnabled ? MADV_HUGEPAGE : MADV_NOHUGEPAGE) == 0)
	{
		bHugePages = bEnabled;
	}
}

void FMappedBuffer::Release()
{
	if (Data != nullptr)
	{
		::munmap(Data, Capacity);
		Data = nullptr;
		Capacity = 0;
		bHugePages = false;
	}
}
} // namespace ZevEcal
