#pragma once

struct CommandLine;

// Runs --site for a checked command line: writes the station's page and its pictures into
// the output folder, painting only what changed since the last run, whole or not at all.
// Needs a QApplication. Returns the exit code.
int RunSite(const CommandLine& commandLine);
