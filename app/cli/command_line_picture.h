#pragma once

struct CommandLine;

// Runs --export for a checked command line: paints what the view would paint at the given
// client size for that selection, without reading or writing the profile, and writes the
// PNG whole or not at all. Needs a QApplication. Returns the exit code.
int RunPictureExport(const CommandLine& commandLine);
