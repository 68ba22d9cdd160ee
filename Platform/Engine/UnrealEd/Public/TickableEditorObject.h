// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

enum class ETickableTickType : uint8
{
	Conditional,
	Always,
	Never,
};

// The statistics identifier of a tickable object; headless there are no statistics, only the
// name the object gives, which tests can read.
struct TStatId
{
	const TCHAR* Name = nullptr;
};

// Declares the stat identifier of a tickable object and returns it; the group and category are
// the engine's bookkeeping and are not kept.
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) return TStatId{TEXT(#StatId)};

// An object of the editor that is ticked once per editor frame, after the editor's timers, from
// its construction to its destruction. Objects made or destroyed during a tick take effect from
// the next tick.
class UNREALED_API FTickableEditorObject
{
public:
	FTickableEditorObject();
	virtual ~FTickableEditorObject();
	FTickableEditorObject(const FTickableEditorObject&) = delete;
	FTickableEditorObject& operator=(const FTickableEditorObject&) = delete;

	virtual void Tick(float DeltaTime) = 0;
	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	// Asked each frame for a conditional object.
	virtual bool IsTickable() const { return true; }
	virtual TStatId GetStatId() const = 0;

	// Ticks every registered object that wants a tick; the engine loop calls it each frame.
	static void TickObjects(float DeltaSeconds);
	// How many objects are registered.
	static int32 GetNumTickableObjects();
};
