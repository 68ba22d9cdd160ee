// The per-user rendezvous folder: where it is, who may use it, and the removal of endpoints
// left behind by processes that are gone.

#include "Support/TestEnvironment.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using ZevEcalTest::FScopedRuntimeDirectory;

// lstat reports a symbolic link's own mode, not its target's. Masking with 07777 keeps the
// permission and special bits and drops the file type, so a directory mode of 040700 gives 0700.
// If lstat fails, a test failure naming the path is recorded and 0 is returned from the zeroed
// Status.
mode_t PermissionsOf(const std::string& Path)
{
	struct stat Status = {};
	EXPECT_EQ(::lstat(Path.c_str(), &Status), 0) << Path;
	return Status.st_mode & 07777;
}

// Creates or truncates the file and writes one byte. The temporary stream closes at the end of the
// statement.
void Touch(const std::string& Path)
{
	std::ofstream(Path).put('x');
}

// A process id that belonged to a process which has ended and been reaped.
pid_t DeadProcessId()
{
	// The child leaves with _exit at once, and waitpid reaps it, so the returned id no longer
	// names even a zombie.
	const pid_t Child = ::fork();
	if (Child == 0)
	{
		::_exit(0);
	}
	::waitpid(Child, nullptr, 0);
	return Child;
}

// Builds the form "<prefix>-<pid>-<serial>.pub", for example pid 4242 and serial 1 give
// "0123456789abcdef-4242-1.pub". Tests find a process's endpoints by the "-<pid>-" part.
std::string EndpointFileName(pid_t ProcessId, unsigned Serial)
{
	return "0123456789abcdef-" + std::to_string(ProcessId) + "-" + std::to_string(Serial) + ".pub";
}

class EcalRendezvousTest : public ::testing::Test
{
protected:
	// Keeps calling Finalize while it returns 0, so no initialisation made by the test carries
	// into the next one.
	void TearDown() override
	{
		while (eCAL::Finalize() == 0)
		{
		}
	}

	// As a fixture member it is built before each test and destroyed after TearDown. Each test
	// therefore gets a fresh folder, and Finalize runs before that folder is removed.
	FScopedRuntimeDirectory RuntimeDirectory;
};

TEST_F(EcalRendezvousTest, FolderIsCreatedForTheOwnerOnly)
{
	const std::string Folder = RuntimeDirectory.GetRendezvousFolder();
	// Initialize, not the fixture, creates the folder.
	ASSERT_FALSE(fs::exists(Folder));
	ASSERT_EQ(eCAL::Initialize(), 0);
	ASSERT_TRUE(fs::is_directory(Folder));
	EXPECT_EQ(PermissionsOf(Folder), 0700u);

	// Publishers' endpoints appear in it.
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create("Topic"));
	size_t EndpointCount = 0;
	for (const auto& Entry : fs::directory_iterator(Folder))
	{
		// Only ".pub" entries count, so other files in the folder do not change the result.
		EndpointCount += Entry.path().extension() == ".pub" ? 1 : 0;
	}
	EXPECT_EQ(EndpointCount, 1u);
}

// Prepare receives the rendezvous folder path and its parent temporary folder, and puts something
// unsafe at that path before Initialize. bNeedsRoot marks cases that need effective user id 0.
struct FUnsafeFolderCase
{
	const char* Name;
	void (*Prepare)(const std::string& Folder, const std::string& Parent);
	bool bNeedsRoot;
};

// The case's name stands for it in test names.
void PrintTo(const FUnsafeFolderCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalUnsafeFolderTest : public EcalRendezvousTest, public ::testing::WithParamInterface<FUnsafeFolderCase>
{
};

TEST_P(EcalUnsafeFolderTest, InitializeRefusesTheFolder)
{
	// The skip comes before Prepare, so a chown that would fail without root never runs.
	if (GetParam().bNeedsRoot && ::geteuid() != 0)
	{
		GTEST_SKIP() << "only root can give a folder to another user";
	}
	const std::string Folder = RuntimeDirectory.GetRendezvousFolder();
	GetParam().Prepare(Folder, RuntimeDirectory.GetPath());
	// Standard error is captured so that the refusal message can be checked for the folder's path.
	testing::internal::CaptureStderr();
	EXPECT_EQ(eCAL::Initialize(), -1);
	const std::string Errors = testing::internal::GetCapturedStderr();
	EXPECT_NE(Errors.find(Folder), std::string::npos) << Errors;
	EXPECT_FALSE(eCAL::IsInitialized());
}

// mkdir's mode is reduced by the umask, so each case follows it with chmod to set the exact bits.
INSTANTIATE_TEST_SUITE_P(Folders, EcalUnsafeFolderTest,
	::testing::Values(FUnsafeFolderCase{"OpenToTheGroup",
						  [](const std::string& Folder, const std::string&) {
	::mkdir(Folder.c_str(), 0750);
	::chmod(Folder.c_str(), 0750);
										},
						  false},
		FUnsafeFolderCase{"OpenToEveryone",
			[](const std::string& Folder, const std::string&) {
	::mkdir(Folder.c_str(), 0777);
	::chmod(Folder.c_str(), 0777);
						  },
			false},
	FUnsafeFolderCase{"OwnedByAnotherUser",
		[](const std::string& Folder, const std::string&) {
	::mkdir(Folder.c_str(), 0700);
	[[maybe_unused]] const int Result = ::chown(Folder.c_str(), 65534, 65534);
					  },
		true},
	FUnsafeFolderCase{"SymbolicLink",
		[](const std::string& Folder, const std::string& Parent) {
	// The link's target sits in the parent temporary folder and is removed with it. The target
	// itself has mode 0700, so the link is the only thing wrong.
	const std::string Target = Parent + "/elsewhere";
	::mkdir(Target.c_str(), 0700);
	::symlink(Target.c_str(), Folder.c_str());
					  },
		false},
	FUnsafeFolderCase{"NotADirectory",
		[](const std::string& Folder, const std::string&) {
	// A regular file of mode 0600 takes the folder's place.
	Touch(Folder);
	::chmod(Folder.c_str(), 0600);
					  },
		false}),
	[](const ::testing::TestParamInfo<FUnsafeFolderCase>& Info) {
	// Generated test names use the case's Name.
	return std::string(Info.param.Name);
	});

// Restores an environment variable when the test ends.
class FScopedVariable
{
public:
	// The previous value is copied into a string before setenv or unsetenv runs. With a null Value
	// the variable is removed.
	FScopedVariable(const char* InName, const char* Value)
		: Name(InName)
	{
		if (const char* Previous = std::getenv(Name))
		{
			PreviousValue = Previous;
		}
		if (Value != nullptr)
		{
			::setenv(Name, Value, 1);
		}
		else
		{
			::unsetenv(Name);
		}
	}

	~FScopedVariable()
	{
		if (PreviousValue)
		{
			::setenv(Name, PreviousValue->c_str(), 1);
		}
		else
		{
			::unsetenv(Name);
		}
	}

private:
	// Only the pointer is kept, so the name's storage must outlive the object; the callers pass
	// literals.
	const char* Name;
	// Empty when the variable was unset, so the destructor removes it again.
	std::optional<std::string> PreviousValue;
};

TEST_F(EcalRendezvousTest, DefaultFolderFollowsTheUserNotTheLogin)
{
	// Another login's runtime folder must not separate this user's processes.
	const FScopedVariable NoOverride("ZEV_ECAL_RENDEZVOUS_DIR", nullptr);
	// XDG_RUNTIME_DIR is pointed at the test's folder so the test can check that the default
	// location ignores it.
	const FScopedVariable LoginRuntime("XDG_RUNTIME_DIR", RuntimeDirectory.GetPath().c_str());
	const std::string UserFolder = "/tmp/zevwefta-ecal-" + std::to_string(::geteuid());
	ASSERT_EQ(eCAL::Initialize(), 0);
	ASSERT_TRUE(fs::is_directory(UserFolder));
	EXPECT_EQ(PermissionsOf(UserFolder), 0700u);

	eCAL::CPublisher Publisher;
	// The topic is unique because this folder in /tmp is shared with every other process of the
	// user.
	ASSERT_TRUE(Publisher.Create(ZevEcalTest::UniqueTopic("DefaultFolder")));
	size_t EndpointsOfThisProcess = 0;
	for (const auto& Entry : fs::directory_iterator(UserFolder))
	{
		const std::string Name = Entry.path().filename().string();
		// Entries are matched by "-<pid>-", so endpoints of other processes of the same user are
		// not counted.
		EndpointsOfThisProcess += Name.find("-" + std::to_string(::getpid()) + "-") != std::string::npos ? 1 : 0;
	}
	EXPECT_EQ(EndpointsOfThisProcess, 1u);
	// Nothing was created under the login's runtime folder.
	EXPECT_FALSE(fs::exists(RuntimeDirectory.GetPath() + "/zevwefta-ecal"));
}

TEST_F(EcalRendezvousTest, RelativeFolderOverrideIsRefused)
{
	const FScopedVariable Override("ZEV_ECAL_RENDEZVOUS_DIR", "relative/rendezvous");
	testing::internal::CaptureStderr();
	EXPECT_EQ(eCAL::Initialize(), -1);
	const std::string Errors = testing::internal::GetCapturedStderr();
	EXPECT_NE(Errors.find("ZEV_ECAL_RENDEZVOUS_DIR"), std::string::npos) << Errors;
	EXPECT_FALSE(eCAL::IsInitialized());
}

TEST_F(EcalRendezvousTest, EndpointsOfDeadProcessesAreRemovedAtInitialize)
{
	const std::string Folder = RuntimeDirectory.GetRendezvousFolder();
	// The folder exists with mode 0700 beforehand, so Initialize accepts it and finds the files
	// already in it.
	ASSERT_EQ(::mkdir(Folder.c_str(), 0700), 0);
	const std::string DeadEndpoint = Folder + "/" + EndpointFileName(DeadProcessId(), 1);
	// A file of this process's id is left over from an earlier process that had the same id.
	const std::string OwnLeftover = Folder + "/" + EndpointFileName(::getpid(), 7);
	// The parent process is running, so its endpoint must survive.
	const std::string LiveEndpoint = Folder + "/" + EndpointFileName(::getppid(), 1);
	// This name does not have the endpoint form, so it must be left alone.
	const std::string Unrelated = Folder + "/notes-123.txt";
	for (const std::string& Path : {DeadEndpoint, OwnLeftover, LiveEndpoint, Unrelated})
	{
		Touch(Path);
	}

	ASSERT_EQ(eCAL::Initialize(), 0);
	EXPECT_FALSE(fs::exists(DeadEndpoint));
	// The file is removed although its id is alive, because it is this process's id and the
	// process has made no endpoint yet.
	EXPECT_FALSE(fs::exists(OwnLeftover));
	EXPECT_TRUE(fs::exists(LiveEndpoint));
	EXPECT_TRUE(fs::exists(Unrelated));
}

TEST_F(EcalRendezvousTest, DestroyedPublisherRemovesItsEndpoint)
{
	ASSERT_EQ(eCAL::Initialize(), 0);
	// The folder is listed again on each call, so the counts before and after Destroy are
	// independent.
	const auto CountEndpoints = [&] {
		size_t Count = 0;
		for (const auto& Entry : fs::directory_iterator(RuntimeDirectory.GetRendezvousFolder()))
		{
			Count += Entry.path().extension() == ".pub" ? 1 : 0;
		}
		return Count;
	};
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create("Topic"));
	ASSERT_EQ(CountEndpoints(), 1u);
	ASSERT_TRUE(Publisher.Destroy());
	// Destroy removes the endpoint file itself, without waiting for Finalize.
	EXPECT_EQ(CountEndpoints(), 0u);
}
} // namespace
