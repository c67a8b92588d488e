#include "command_import.h"

#include "command_output.h"
#include "desktop_system.h"
#include "import_run.h"

int RunImportCommand(const CommandLine& cl)
{
    // The paths as the file system names them, whatever their characters.
    const ImportRun run =
        RunImport(DataPath(cl.importFile), DataPath(cl.folder.value_or(QString())),
                  cl.importOverrides, cl.dryRun);
    if (!run.ok) {
        PrintError(QString::fromStdString(run.error));
        return 1;
    }
    if (cl.dryRun)
        WriteToTerminal(stdout, ImportFindings(run));
    else
        WriteToTerminal(stdout, ImportSummaryLine(run) + '\n');
    return 0;
}
