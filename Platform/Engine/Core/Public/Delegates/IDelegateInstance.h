#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

// Identifies one binding of a delegate, so that it can be removed from a
// multicast delegate. A default handle is invalid.
class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType)
		: ID(GenerateNewID())
	{
	}

	[[nodiscard]] bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	static CORE_API uint64 GenerateNewID();

	uint64 ID = 0;
};

// What a delegate binding is bound to, independent of its signature.
class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	// False once the object the binding targets (shared or engine object) is gone.
	[[nodiscard]] virtual bool IsSafeToExecute() const = 0;
	// True when the binding targets this object (raw, shared or engine object).
	[[nodiscard]] virtual bool HasSameObject(const void* InUserObject) const = 0;
	// The engine object the binding targets, if any.
	[[nodiscard]] virtual UObject* GetUObject() const { return nullptr; }
	[[nodiscard]] virtual FDelegateHandle GetHandle() const = 0;
};
