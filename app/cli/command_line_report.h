#pragma once

struct CommandLine;

// Runs --stats or --csv for a checked command line; returns the exit code.
int RunReport(const CommandLine& commandLine);
