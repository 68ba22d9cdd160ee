// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorHostDialogs.h"
#include "EditorHostNotifications.h"
#include "EditorHostOptions.h"
#include "LaunchEngineLoop.h"

#include <atomic>

class FSlateStyleSet;

/** How a wait of the game thread's loop ended. */
enum class EEditorHostWait
{
	Done,
	TimedOut,
	/** A signal asked the host to stop; the reason is told once, when the host ends. */
	Interrupted
};

/**
 * One run of the editor: the UI application and the engine started on the session's project with
 * the plug-in's modules, the level editor whose menus open the Wefta editor window, the game
 * thread's loop, and what the script's actions share (the notifications seen). Everything runs on
 * the thread that made the session, which becomes the game thread.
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
	 * Closes the Wefta editor window if it is still open (which closes its link) and shuts the
	 * engine down: modules in reverse order, the middleware with the core. Then removes the
	 * project folder if the session made it and was not asked to keep it.
	 */
	void Stop();

	/** Runs the game thread's loop until Done holds, TimeoutSeconds have passed or the run is interrupted. */
	EEditorHostWait RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds);
	/** Runs the game thread's loop for that long (animations glide, notifications fade). */
	void RunFor(double Seconds);

	/** Set from a signal handler: every wait ends at once. */
	static std::atomic<bool> bInterrupted;

	const FEditorHostOptions& GetOptions() const { return Options; }
	const FString& GetProjectDir() const { return ProjectDir; }
	/** The notifications the editor showed, looked at after every tick. */
	FEditorHostNotifications& GetNotifications() { return Notifications; }
	/** The person answering the editor's dialogs, from the start of the engine to its end. */
	FEditorHostDialogs& GetDialogs() { return *Dialogs; }

private:
	bool MakeProjectDir();
	void RemoveTemporaryProjectDir();
	/** What the editor around the plug-in provides before a window opens: styles, commands, the level editor's menus. */
	void StartEditorFrame();
	void StopEditorFrame();
	void Tick();

	FEditorHostOptions Options;
	FString ProjectDir;
	FEngineLoop EngineLoop;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
	FEditorHostNotifications Notifications;
	TUniquePtr<FEditorHostDialogs> Dialogs;
	bool bEngineStarted = false;
	bool bEditorFrameStarted = false;
	/** The project folder is a fresh temporary one that goes when the session ends. */
	bool bRemoveProjectDir = false;
};
