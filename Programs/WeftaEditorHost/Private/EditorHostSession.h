// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorHostLink.h"
#include "EditorHostOptions.h"
#include "LaunchEngineLoop.h"

#include <atomic>

/** How a wait of the game thread's loop ended. */
enum class EEditorHostWait
{
	Done,
	TimedOut,
	/** A signal asked the host to stop; the reason is told once, when the host ends. */
	Interrupted
};

/**
 * One run of the editor: the engine started on the session's project with the plug-in's modules,
 * the game thread's loop, and what the script's actions share (the link). Everything runs on the
 * thread that made the session, which becomes the game thread.
 */
class FEditorHostSession
{
public:
	explicit FEditorHostSession(const FEditorHostOptions& InOptions);
	~FEditorHostSession();

	FEditorHostSession(const FEditorHostSession&) = delete;
	FEditorHostSession& operator=(const FEditorHostSession&) = delete;

	/** Makes the project folder and starts the engine; false (with the reason written) when the plug-in cannot run. */
	bool Start();
	/**
	 * Closes the link and shuts the engine down: modules in reverse order, the middleware with the
	 * core. Then removes the project folder if the session made it and was not asked to keep it.
	 */
	void Stop();

	/** Runs the game thread's loop until Done holds, TimeoutSeconds have passed or the run is interrupted. */
	EEditorHostWait RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds);

	/** Set from a signal handler: every wait ends at once. */
	static std::atomic<bool> bInterrupted;

	const FEditorHostOptions& GetOptions() const { return Options; }
	const FString& GetProjectDir() const { return ProjectDir; }
	FEditorHostLink& GetLink() { return Link; }

private:
	bool MakeProjectDir();
	void RemoveTemporaryProjectDir();

	FEditorHostOptions Options;
	FString ProjectDir;
	FEngineLoop EngineLoop;
	FEditorHostLink Link;
	bool bEngineStarted = false;
	/** The project folder is a fresh temporary one that goes when the session ends. */
	bool bRemoveProjectDir = false;
};
