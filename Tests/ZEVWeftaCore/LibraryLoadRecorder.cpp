// Copyright ZEV. All Rights Reserved.

#include "LibraryLoadRecorder.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

namespace ZevWeftaCoreTests
{
namespace
{
struct FRecorderState
{
	std::mutex Mutex;
	std::vector<std::string> Requests;
	std::vector<std::string> MissingFileNames;
};

FRecorderState& GetState()
{
	static FRecorderState State;
	return State;
}

std::string GetFileName(const std::string& Path)
{
	const std::string::size_type Slash = Path.rfind('/');
	return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

/** Records the request; true when the file is to look missing. */
bool RecordRequest(const char* File)
{
	FRecorderState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	State.Requests.emplace_back(File);
	const std::vector<std::string>& Missing = State.MissingFileNames;
	return std::find(Missing.begin(), Missing.end(), GetFileName(File)) != Missing.end();
}
} // namespace

namespace LibraryLoadRecorder
{
std::vector<std::string> GetRequests()
{
	FRecorderState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	return State.Requests;
}

void Reset()
{
	FRecorderState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	State.Requests.clear();
	State.MissingFileNames.clear();
}

void MakeMissing(const std::string& FileName)
{
	FRecorderState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	State.MissingFileNames.push_back(FileName);
}
} // namespace LibraryLoadRecorder
} // namespace ZevWeftaCoreTests

// The program's own definition comes before the C library's in the global lookup, so every
// library of the process calls this one.
extern "C" void* dlopen(const char* File, int Mode) noexcept
{
	using FDlopen = void* (*)(const char*, int);
	static const FDlopen SystemDlopen = reinterpret_cast<FDlopen>(::dlsym(RTLD_NEXT, "dlopen"));
	if (File != nullptr && ZevWeftaCoreTests::RecordRequest(File))
	{
		// A folder that cannot exist, so the loader itself fails as for a missing file and
		// dlerror() explains it.
		const std::string MissingPath = "/nonexistent-zevwefta-test-folder/" + ZevWeftaCoreTests::GetFileName(File);
		return SystemDlopen(MissingPath.c_str(), Mode);
	}
	return SystemDlopen(File, Mode);
}
