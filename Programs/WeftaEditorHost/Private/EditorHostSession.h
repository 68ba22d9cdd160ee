// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorHostLink.h"
#include "EditorHostOptions.h"
#include "LaunchEngineLoop.h"

#include <atomic>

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
	/** Closes the link and shuts the engine down: modules in reverse order, the middleware with the core. */
	void Stop();

	/** Runs the game thread's loop until Done holds (true), or until TimeoutSeconds or an interruption (false). */
	bool RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds);

	/** Set from a signal handler: every wait ends at once. */
	static std::atomic<bool> bInterrupted;

	const FEditorHostOptions& GetOptions() const { return Options; }
	const FString& GetProjectDir() const { return ProjectDir; }
	FEditorHostLink& GetLink() { return Link; }

private:
	bool MakeProjectDir();

	FEditorHostOptions Options;
	FString ProjectDir;
	FEngineLoop EngineLoop;
	FEditorHostLink Link;
	bool bEngineStarted = false;
};
