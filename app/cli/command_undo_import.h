#pragma once

#include "command_line.h"

// --undo-import: takes the last import out of the folder. Its one line on stdout and exit code
// 0 when done; one line on stderr and 2 when there is nothing to undo or a line it would
// remove has changed (nothing is touched), 1 when the folder could not be written.
int RunUndoImportCommand(const CommandLine& commandLine);
