#include "command_line.h"
#include "headless_report.h"
#include "vantrel_app.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "vantrel: %s\n", parsed.error.toLocal8Bit().constData());
        return 2;
    }
    const CommandLine& cl = parsed.commandLine;
    switch (cl.action) {
    case CommandAction::Help:
        std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandAction::Version:
        std::puts("vantrel " VANTREL_VERSION);
        return 0;
    case CommandAction::Stats:
    case CommandAction::Csv: {
        // Headless: never reach for a display, whatever the environment says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication app(argc, argv);
        return RunReport(cl);
    }
    case CommandAction::Export:
        std::fputs("vantrel: --export is not available yet.\n", stderr);
        return 2;
    case CommandAction::Viewer:
        break;
    }
    return RunViewer(argc, argv, ViewerStartFrom(cl));
}
