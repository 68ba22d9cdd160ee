/*
 * Checks two core facilities. The thread running the tests is recorded as the game thread, with
 * the editor and game-thread-id flags set, while a newly spawned std::thread is not.
 * ENUM_CLASS_FLAGS gives a scoped enum bitwise operators plus the EnumHasAllFlags, EnumHasAnyFlags
 * and EnumRemoveFlags helpers.
 */
#include "CoreMinimal.h"
#include "HAL/PlatformTLS.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CoreGlobalsTest, TheThreadThatLoadedCoreIsTheGameThread)
{
	EXPECT_TRUE(GIsEditor);
	EXPECT_TRUE(GIsGameThreadIdInitialized);
	EXPECT_TRUE(IsInGameThread());
	EXPECT_EQ(GGameThreadId, FPlatformTLS::GetCurrentThreadId());

	bool bOtherThreadIsGameThread = true;
	uint32 OtherThreadId = 0;
	std::thread Worker([&] {
		bOtherThreadIsGameThread = IsInGameThread();
		OtherThreadId = FPlatformTLS::GetCurrentThreadId();
	});
	// Join before the checks: the lambda writes both locals by reference, so their values are only
	// final once the worker has finished.
	Worker.join();
	EXPECT_FALSE(bOtherThreadIsGameThread);
	EXPECT_NE(OtherThreadId, GGameThreadId);
}

namespace
{
enum class ETestFlags : uint8
{
	None = 0,
	Mesh = 1 << 0,
	Material = 1 << 1,
	Texture = 1 << 2,
};
ENUM_CLASS_FLAGS(ETestFlags)
} // namespace

TEST(EnumClassFlagsTest, FlagOperators)
{
	ETestFlags Flags = ETestFlags::Mesh | ETestFlags::Texture;
	EXPECT_TRUE(EnumHasAllFlags(Flags, ETestFlags::Mesh | ETestFlags::Texture));
	// EnumHasAllFlags needs every bit. Flags is Mesh|Texture (0b101), which lacks Material
	// (0b010), so this check fails; the next check passes through the shared Mesh bit.
	EXPECT_FALSE(EnumHasAllFlags(Flags, ETestFlags::Mesh | ETestFlags::Material));
	EXPECT_TRUE(EnumHasAnyFlags(Flags, ETestFlags::Mesh | ETestFlags::Material));
	EnumRemoveFlags(Flags, ETestFlags::Mesh);
	EXPECT_EQ(Flags, ETestFlags::Texture);
	Flags |= ETestFlags::Material;
	EXPECT_TRUE(!!(Flags & ETestFlags::Material));
	EXPECT_TRUE(!(Flags & ETestFlags::Mesh));
	EXPECT_EQ(~ETestFlags::None & ETestFlags::Texture, ETestFlags::Texture);
}
