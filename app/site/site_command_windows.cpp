/*
 * Refuses the command on Windows: prints why and returns 2.
 */
#include "site_command.h"

#include "command_output.h"

int RunSite(const CommandLine&, int&, char**)
{
    PrintError(QStringLiteral("--site is not available in the Windows build; run it on Linux"));
    return 2;
}
