/*
 * Exercises the engine's shared, weak and unique pointers: when an owned object is destroyed, how
 * ownership passes through casts and TSharedFromThis, and whether pointers work as hash keys.
 * FTracked and FShareable raise a caller-owned counter in their destructors, so each test reads
 * that counter to see exactly when, and how many times, objects died. One test pins a weak pointer
 * on a second thread while the main thread drops the last owner. The death tests check that misuse
 * stops with a specific message.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Counts its own destruction through a reference, so the counter must outlive every instance; the
// virtual destructor lets deletion through an FTracked pointer run a derived destructor too.
struct FTracked
{
	explicit FTracked(int32& InDestroyed, int32 InValue = 0)
		: Destroyed(InDestroyed)
		, Value(InValue)
	{
	}
	virtual ~FTracked() { ++Destroyed; }

	int32& Destroyed;
	int32 Value;
};

// Inherits both constructors so the cast tests can build a derived object with the same arguments
// as the base.
struct FDerivedTracked : FTracked
{
	using FTracked::FTracked;
};

class FShareable : public TSharedFromThis<FShareable>
{
public:
	explicit FShareable(int32& InDestroyed)
		: Destroyed(InDestroyed)
	{
	}
	~FShareable() { ++Destroyed; }

	// SharedThis hands back a reference on the owner that already exists, so it only works once a
	// shared pointer owns this object.
	TSharedRef<FShareable> GetSelf() { return SharedThis(this); }

private:
	int32& Destroyed;
};
} // namespace

TEST(TSharedPtrTest, WeakPointerIsEmptyOnceTheLastSharedReferenceIsGone)
{
	int32 Destroyed = 0;
	TWeakPtr<FTracked> Weak;
	{
		TSharedPtr<FTracked> First = MakeShared<FTracked>(Destroyed, 5);
		TSharedPtr<FTracked> Second = First;
		Weak = First;
		// The weak pointer adds no shared reference, so First and Second make the count 2.
		EXPECT_EQ(First.GetSharedReferenceCount(), 2);
		First.Reset();
		// Second still owns the object after First is reset, so the weak pointer stays valid and
		// the destroyed count stays 0.
		ASSERT_TRUE(Weak.IsValid());
		EXPECT_EQ(Weak.Pin()->Value, 5);
		EXPECT_EQ(Destroyed, 0);
	}
	// Second went out of scope as the last owner, which destroyed the object exactly once.
	EXPECT_EQ(Destroyed, 1);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	EXPECT_TRUE(Weak == nullptr);
}

TEST(TSharedPtrTest, OwnershipFormsDeleteExactlyOnce)
{
	int32 Destroyed = 0;
	{
		// Four FTracked objects are made here: FromShareable, FromRaw (which FromRef shares), the
		// unique one moved into MovedUnique, and WithDeleter.
		TSharedPtr<FTracked> FromShareable = MakeShareable(new FTracked(Destroyed));
		TSharedRef<FTracked> FromRaw(new FTracked(Destroyed));
		TSharedPtr<FTracked> FromRef = FromRaw;
		TUniquePtr<FTracked> Unique = MakeUnique<FTracked>(Destroyed);
		TUniquePtr<FTracked> MovedUnique = MoveTemp(Unique);
		EXPECT_FALSE(Unique.IsValid());
		int32 CustomDeletions = 0;
		TSharedPtr<FTracked> WithDeleter = MakeShareable(new FTracked(Destroyed), [&CustomDeletions](FTracked* Object) {
			++CustomDeletions;
			delete Object;
		});
		// Resetting the only owner runs the custom deleter right away, and that deleter's delete
		// is the first destruction counted.
		WithDeleter.Reset();
		EXPECT_EQ(CustomDeletions, 1);
		EXPECT_EQ(Destroyed, 1);
	}
	// The three objects left are each destroyed once at scope end; the moved-from unique pointer
	// is empty and deletes nothing.
	EXPECT_EQ(Destroyed, 4);
}

TEST(TSharedPtrTest, CastsShareOwnership)
{
	int32 Destroyed = 0;
	TSharedRef<FTracked> Base = MakeShared<FDerivedTracked>(Destroyed, 3);
	TSharedRef<FDerivedTracked> Derived = StaticCastSharedRef<FDerivedTracked>(Base);
	EXPECT_EQ(Derived->Value, 3);
	// Derived shares Base's owner rather than starting a new one, so the count is 2.
	EXPECT_EQ(Base.GetSharedReferenceCount(), 2);
	TSharedPtr<const FTracked> Const = Base;
	TSharedRef<FTracked> NonConst = ConstCastSharedRef<FTracked>(Const.ToSharedRef());
	EXPECT_EQ(NonConst, Base);
	TSharedPtr<FDerivedTracked> DerivedPtr = StaticCastSharedPtr<FDerivedTracked>(TSharedPtr<FTracked>(Base));
	EXPECT_TRUE(DerivedPtr == Derived.ToSharedPtr());
	// Casting a null shared pointer yields a null pointer, not an error.
	EXPECT_FALSE(StaticCastSharedPtr<FDerivedTracked>(TSharedPtr<FTracked>()).IsValid());
}

TEST(TSharedFromThisTest, AsSharedAndSharedThisShareTheOwner)
{
	int32 Destroyed = 0;
	TWeakPtr<FShareable> Weak;
	{
		TSharedRef<FShareable> Owner = MakeShared<FShareable>(Destroyed);
		TSharedRef<FShareable> Self = Owner->GetSelf();
		EXPECT_EQ(Self, Owner);
		// Owner, Self and the temporary returned by AsShared make three references.
		EXPECT_EQ(Owner->AsShared().GetSharedReferenceCount(), 3);
		Weak = Owner->AsWeak();
		EXPECT_TRUE(Owner->DoesSharedInstanceExist());
	}
	EXPECT_EQ(Destroyed, 1);
	EXPECT_FALSE(Weak.IsValid());

	TSharedPtr<FShareable> FromShareable = MakeShareable(new FShareable(Destroyed));
	// MakeShareable on a raw pointer also sets up AsShared, just as MakeShared does.
	EXPECT_EQ(FromShareable->AsShared(), FromShareable.ToSharedRef());
}

TEST(TSharedFromThisDeathTest, AsSharedWithoutAnOwnerStops)
{
	int32 Destroyed = 0;
	FShareable OnTheStack(Destroyed);
	EXPECT_FALSE(OnTheStack.DoesSharedInstanceExist());
	// A stack object has no owner, so AsShared has nothing to share and stops the process.
	EXPECT_DEATH((void)OnTheStack.AsShared(), "AsShared called on an object that no shared pointer owns");
	EXPECT_DEATH((void)TSharedPtr<FShareable>().ToSharedRef(), "ToSharedRef called on a null shared pointer");
	EXPECT_DEATH((void)*TSharedPtr<FShareable>(), "Dereferencing a null shared pointer");
}

TEST(TSharedPtrTest, PinningRacesWithTheLastRelease)
{
	int32 Destroyed = 0;
	for (int32 Round = 0; Round < 200; ++Round)
	{
		// Each round gets a new object, so 200 rounds must end with exactly 200 destructions.
		TSharedPtr<FTracked> Shared = MakeShared<FTracked>(Destroyed);
		TWeakPtr<FTracked> Weak = Shared;
		std::atomic<bool> bStart{false};
		std::thread Pinner([&] {
			// Busy-waits so the pinning loop starts at about the same moment as the reset below,
			// which makes the race more likely.
			while (!bStart)
			{
			}
			for (int32 Index = 0; Index < 100; ++Index)
			{
				// Pin either gives null or an owner that keeps the object alive until Pinned
				// leaves scope, so the read below goes through a live object.
				if (TSharedPtr<FTracked> Pinned = Weak.Pin())
				{
					EXPECT_EQ(Pinned->Destroyed, Destroyed);
				}
			}
		});
		bStart = true;
		Shared.Reset();
		Pinner.join();
		// join waits for every pin to be released, so once it returns the last owner is gone and
		// the weak pointer has to be expired.
		EXPECT_FALSE(Weak.IsValid());
	}
	EXPECT_EQ(Destroyed, 200);
}

TEST(TSharedPtrTest, UsableAsMapKeys)
{
	int32 Destroyed = 0;
	TSharedRef<FTracked> A = MakeShared<FTracked>(Destroyed);
	TSharedRef<FTracked> B = MakeShared<FTracked>(Destroyed);
	TMap<TSharedPtr<FTracked>, int32> Map;
	// Each TSharedRef converts to a TSharedPtr key, and the two objects end up as separate entries
	// even though their contents match.
	Map.Add(A, 1);
	Map.Add(B, 2);
	EXPECT_EQ(Map.FindRef(A), 1);
	EXPECT_EQ(Map.FindRef(B), 2);
	TSet<TWeakPtr<FTracked>> Weaks;
	Weaks.Add(A);
	// A weak pointer made separately from A still finds the entry A added.
	EXPECT_TRUE(Weaks.Contains(TWeakPtr<FTracked>(A)));
}
