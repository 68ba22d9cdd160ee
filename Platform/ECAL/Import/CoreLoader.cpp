/*
 * Resolves libecal_core.so's versioned entry table once and caches it for all later calls.
 * GetCoreTable checks the cache without a lock, then checks again under LoadMutex before loading
 * the library, fetching the table and publishing it. GetLoadedCoreTable only reads the cache. A
 * failed load leaves the cache null, so the next GetCoreTable call tries again.
 */
#include "CoreLoader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace ZevEcalImport
{
namespace
{
// The release store in GetCoreTable pairs with the acquire loads, so a thread that sees the
// pointer also sees the table's contents.
std::atomic<const FZevEcalCoreTable*> LoadedTable = nullptr;
std::mutex LoadMutex;

void ReportFailure(const char* CallerName, const std::string& Reason)
{
	std::fprintf(stderr, "eCAL: %s failed: %s could not be loaded: %s\n", CallerName, ZEV_ECAL_CORE_LIBRARY_NAME,
		Reason.c_str());
	std::fflush(stderr);
}

std::string LastLoaderError()
{
	const char* Error = ::dlerror();
	return Error != nullptr ? Error : "unknown reason";
}
} // namespace

const FZevEcalCoreTable* GetCoreTable(const char* CallerName)
{
	if (const FZevEcalCoreTable* Table = LoadedTable.load(std::memory_order_acquire))
	{
		return Table;
	}
	std::lock_guard Lock(LoadMutex);
	// Another thread may have loaded the table while this one waited for the lock.
	if (const FZevEcalCoreTable* Table = LoadedTable.load(std::memory_order_acquire))
	{
		return Table;
	}
	// The handle is never closed: the library stays loaded for the life of the process.
	void* Library = ::dlopen(ZEV_ECAL_CORE_LIBRARY_NAME, RTLD_NOW | RTLD_NOLOAD);
	if (Library == nullptr)
	{
		Library = ::dlopen(ZEV_ECAL_CORE_LIBRARY_NAME, RTLD_NOW);
	}
	if (Library == nullptr)
	{
		ReportFailure(CallerName, LastLoaderError());
		return nullptr;
	}
	const auto GetTable = reinterpret_cast<FZevEcalCoreGetTableFunction>(::dlsym(Library, ZEV_ECAL_CORE_TABLE_SYMBOL));
	if (GetTable == nullptr)
	{
		ReportFailure(CallerName, LastLoaderError());
		return nullptr;
	}
	const FZevEcalCoreTable* Table = GetTable(ZEV_ECAL_CORE_TABLE_VERSION);
	// A table shorter than FZevEcalCoreTable lacks entries this side calls, so it is refused like
	// a version mismatch.
	if (Table == nullptr || Table->Version != ZEV_ECAL_CORE_TABLE_VERSION || Table->Size < sizeof(FZevEcalCoreTable))
	{
		ReportFailure(CallerName, "its entry table is of another version");
		return nullptr;
	}
	LoadedTable.store(Table, std::memory_order_release);
	return Table;
}

const FZevEcalCoreTable* GetLoadedCoreTable()
{
	return LoadedTable.load(std::memory_order_acquire);
}
} // namespace ZevEcalImport
