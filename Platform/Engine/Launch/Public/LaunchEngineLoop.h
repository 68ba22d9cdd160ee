#pragma once

#include "CoreMinimal.h"

// Starts, runs and stops the engine in a program: the editor host and tests.
//
// PreInit takes the project from the command line's first token: a .uproject
// file, or a project folder whose project file is <Folder>/<FolderName>.uproject
// (the file itself need not exist; the folder must). It makes the calling
// thread the game thread, sets the project's paths, starts the configuration
// system on the project's files, mounts "/Game/" on the project's Content
// folder and each enabled plug-in with content on its own ("/ZEVWefta/"), and
// loads the enabled plug-ins' modules phase by phase up to PostDefault; Init
// loads the PostEngineInit phase. Tick advances the application clock (real
// time, or FApp's fixed time step), runs the game thread's queued tasks and
// ticks the core ticker. Exit runs what is still queued, then shuts the modules
// down in the reverse order of their start-up and writes the configuration.
class LAUNCH_API FEngineLoop
{
public:
	FEngineLoop();

	// 0 when the engine started with every plug-in module loaded. 1 when the
	// project is missing or not a folder (nothing was started). 2 when a
	// plug-in's module could not be loaded: every phase was still loaded as far
	// as it goes and the errors are in the log, so the caller decides whether
	// it can run without that module.
	int32 PreInit(const TCHAR* CmdLine);
	// 0, or 2 as PreInit when a module of the last phase could not be loaded.
	int32 Init();
	void Tick();
	void Exit();

private:
	// Real time of the previous tick; negative before the first.
	double LastTickSeconds = -1.0;
	bool bStarted = false;
};
