/*
 * Undoes the last import in the chosen data folder and turns the outcome into one line of text and
 * an exit code.
 */
#include "command_undo_import.h"

#include "command_output.h"
#include "desktop_system.h"
#include "import_undo.h"

#include <cstdio>

int RunUndoImportCommand(const CommandLine& cl)
{
    const ImportUndo undo = UndoLastImport(DataPath(cl.folder.value_or(QString())));
    switch (undo.outcome) {
    case ImportUndo::Outcome::Undone:
        std::puts(undo.text.c_str());
        return 0;
    case ImportUndo::Outcome::NothingToUndo:
    case ImportUndo::Outcome::Refused:
        PrintError(QString::fromStdString(undo.text));
        return 2;
    // Leaves the switch for the shared ending, which returns 1.
    case ImportUndo::Outcome::Failed:
        break;
    }
    PrintError(QString::fromStdString(undo.text));
    return 1;
}
