#pragma once

#include "command_line.h"

// --import: reads the export and adds its readings to the folder, or with --dry-run prints
// what it found. One line on stderr and exit code 1 when the file cannot be imported or the
// folder not written (the folder then is as it was); 0 otherwise.
int RunImportCommand(const CommandLine& commandLine);
