// Relaunching the process-wide objects: a run of the client's script mode, the gallery or a test
// starts from a fresh home, or relaunches the application inside one process.
//
// Every process-wide object that keeps state in memory registers a reset the first time it is
// created (platform/base/process_wide.h); simulateRelaunch() runs them all, so each drops what
// it holds in memory and reads its files again on next use, exactly as a new process would.
#pragma once

#include <string>

namespace base::driving {

// Drops the main loop's queued tasks and runs every process-wide reset.
void simulateRelaunch();

// Points the process at `home` (created if missing) and simulates a relaunch there.
void useHome(const std::string& home);

// A fresh, empty temporary home; returns its path.
std::string useFreshHome();

// Removes the application and installs it again: everything in the home goes except the
// keychain directory and the settings file (the machine's configuration, not the
// application's data); then a relaunch.
void simulateReinstall();

}  // namespace base::driving
