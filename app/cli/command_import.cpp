#include "command_import.h"

#include "command_output.h"
#include "desktop_system.h"
#include "graph_settings.h"
#include "import_run.h"
#include "profile_store.h"

int RunImportCommand(const CommandLine& cl)
{
    // A sea-level pressure is turned back with the altitude the viewer reduces it with again:
    // --altitude, else the profile's 標高.
    ImportOverrides overrides = cl.importOverrides;
    if (!overrides.altitude) {
        ProfileStore profile;
        overrides.altitude = GraphSettings::Read(profile).m_altitude;
    }
    // The paths as the file system names them, whatever their characters.
    const ImportRun run = RunImport(DataPath(cl.importFile),
                                    DataPath(cl.folder.value_or(QString())), overrides, cl.dryRun);
    if (!run.ok) {
        PrintError(QString::fromStdString(run.error));
        return 1;
    }
    if (cl.dryRun)
        WriteToTerminal(stdout, ImportFindings(run));
    else
        WriteToTerminal(stdout, ImportSummaryLine(run) + '\n');
    if (LooksLikeAnotherLogger(run.written))
        PrintError(QStringLiteral("%1 of the %2 minutes the folder had already differ from the "
                                  "export by more than 2 degrees or 10 %: is it another logger's "
                                  "folder? %3")
                       .arg(run.written.alreadyThereApart)
                       .arg(run.written.alreadyThere)
                       .arg(cl.dryRun ? QStringLiteral("Import it into a folder of its own.")
                                      : QStringLiteral("--undo-import takes this import out.")));
    return 0;
}
