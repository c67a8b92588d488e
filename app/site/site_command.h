#pragma once

struct CommandLine;

// Runs --site for a checked command line: writes the station's page and its pictures into
// the output folder, painting only what changed since the last run, whole or not at all.
// Starts the application object itself, from main's arguments, only when there is something
// to paint; the offscreen platform must be chosen already. Returns the exit code.
int RunSite(const CommandLine& commandLine, int& argc, char** argv);
