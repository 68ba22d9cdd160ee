// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

/**
 * Saves every package of the run with unsaved changes into its file in the project's content
 * folder and prints each one it wrote with its asset's class and size on disk. False when a save
 * was refused (the engine's log says why).
 */
bool SaveDirtyPackages();

/**
 * Loads every package file in the project's content folder and prints each asset (public object
 * directly in its package) with its class and its package's size on disk, in package order. False
 * when a package file could not be loaded.
 */
bool ListProjectAssets(const FString& ProjectDir);
