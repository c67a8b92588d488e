#include "command_import.h"
#include "command_line.h"
#include "command_line_picture.h"
#include "command_line_report.h"
#include "command_output.h"
#include "command_undo_import.h"
#include "desktop_system.h"
#include "fonts.h"
#include "site_command.h"
#include "vantrel_app.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

// A headless run talks to scripts: one line of its own on failure, not Qt's chatter about the
// offscreen platform (a missing runtime folder and the like).
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}

} // namespace

int main(int argc, char** argv)
{
    ConnectToTerminal();
    const CommandLineResult parsed = ParseCommandLine(CommandArguments(argc, argv));
    if (!parsed.ok()) {
        PrintError(parsed.error);
        // A viewer started from a shortcut: nobody sees that line. A script's run is left to
        // its exit code, never held up by a box.
        if (parsed.commandLine.action == CommandAction::Viewer && !ErrorLinesAreSeen())
            ShowStartFailure(argc, argv, parsed.error);
        return 2;
    }
    const CommandLine& cl = parsed.commandLine;
    switch (cl.action) {
    case CommandAction::Help:
        WriteToTerminal(stdout, TerminalText(CommandLineHelp()).toStdString());
        return 0;
    case CommandAction::Version:
        std::puts("vantrel " VANTREL_VERSION);
        return 0;
    case CommandAction::Stats:
    case CommandAction::Csv: {
        PrepareHeadlessRun();
        QCoreApplication app(argc, argv);
        return RunReport(cl);
    }
    case CommandAction::Export: {
        PrepareHeadlessRun();
        qInstallMessageHandler(QuietQtMessages);
        QApplication app(argc, argv);
        InstallFontSubstitutions();
        return RunPictureExport(cl);
    }
    case CommandAction::Site:
        PrepareHeadlessRun();
        qInstallMessageHandler(QuietQtMessages);
        return RunSite(cl, argc, argv);
    case CommandAction::Import:
        return RunImportCommand(cl);
    case CommandAction::UndoImport:
        return RunUndoImportCommand(cl);
    case CommandAction::Viewer:
        break;
    }
    return RunViewer(argc, argv, ViewerStartFrom(cl));
}
