/*
 * Starts and ends the viewer. RunViewer checks for a display, builds the application object, lets
 * InitInstance create the profile and the frame, and then runs the event loop. The command line's
 * choices arrive as a ViewerStart and are applied to the frame before it is shown. Creation and
 * destruction follow one order: application, profile, frame, and the reverse.
 */
#include "vantrel_app.h"

#include "command_output.h"

#include "about_dlg.h"
#include "app_icon.h"
#include "command_line.h"
#include "desktop_system.h"
#include "fonts.h"
#include "main_frame.h"
#include "profile_store.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

CVantrelApp* CVantrelApp::s_instance = nullptr;

CVantrelApp::CVantrelApp(int& argc, char** argv)
{
    if (s_instance) {
        std::fputs("vantrel: a second application object\n", stderr);
        std::abort();
    }
    s_instance = this;
    // QApplication keeps using argc and argv, so both must outlive this object.
    m_application = std::make_unique<QApplication>(argc, argv);
    // The title that names the profile and the captions.
    QApplication::setApplicationName(QStringLiteral("ヴァントレル"));
}

CVantrelApp::~CVantrelApp()
{
    // The frame first: its view still writes to the profile.
    m_frame.reset();
    m_profile.reset();
    // Widgets need a living QApplication, so it goes after the frame. Clearing s_instance then
    // lets another CVantrelApp be constructed.
    m_application.reset();
    s_instance = nullptr;
}

void CVantrelApp::InstallQtTranslator()
{
    // The standard dialogs (the folder chooser above all) speak Japanese like the rest.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // installTranslator does not take ownership, which is why the translator is a member and not a
    // local. A failed load is reported, and the start goes on.
    if (m_qtTranslator.load(QStringLiteral("qtbase_ja"), folder))
        QApplication::installTranslator(&m_qtTranslator);
    else
        PrintError(QStringLiteral("no qtbase_ja translation in %1; standard dialogs stay in "
                                  "English")
                       .arg(folder));
}

bool CVantrelApp::InitInstance(const ViewerStart& start)
{
    InstallQtTranslator();
    m_profile = std::make_unique<ProfileStore>();
    InstallFontSubstitutions();

    QApplication::setWindowIcon(VantrelIcon());

    m_frame = std::make_unique<CMainFrame>(*m_profile);
    m_pMainWnd = m_frame.get();
    QObject::connect(m_frame->aboutAction(), &QAction::triggered, m_frame.get(),
                     [this] { OnShowAbout(); });
    // These choices for one run are applied before OpenOn, so they are already in place when it
    // opens the first selection.
    if (start.joinMinutes)
        m_frame->m_view.UseJoinMinutes(*start.joinMinutes);
    if (start.history)
        m_frame->UseHistoryForThisRun();
    if (!start.stations.empty())
        m_frame->UseStationsForThisRun(start.mainStationName, start.stations);
    m_frame->OpenOn(start.folder, start.firstDate, start.secondDate);

    m_frame->show();
    return true;
}

int CVantrelApp::Run()
{
    return QApplication::exec();
}

void CVantrelApp::OnShowAbout()
{
    CAboutDlg dialog(m_pMainWnd);
    dialog.exec();
}

ViewerStart ViewerStartFrom(const CommandLine& commandLine)
{
    ViewerStart start;
    start.folder = commandLine.folder;
    start.joinMinutes = commandLine.join;
    start.history = commandLine.history;
    start.stations = commandLine.stations;
    start.mainStationName = commandLine.mainStationName;
    // A single day, say 2018-08-10, sets firstDate and leaves secondDate empty; only a period
    // copies the second date as well.
    if (commandLine.date) {
        start.firstDate = commandLine.date->first;
        if (commandLine.date->period)
            start.secondDate = commandLine.date->second;
    }
    return start;
}

void ShowStartFailure(int& argc, char** argv, const QString& message)
{
    // Qt allows one application object at a time, so this must not be called while a CVantrelApp
    // exists.
    QApplication application(argc, argv);
    // The shipped Japanese faces where the system has none, as the viewer's own messages.
    InstallFontSubstitutions();
    QApplication::setWindowIcon(VantrelIcon());
    QMessageBox::critical(
        nullptr, QStringLiteral("ヴァントレル"),
        QStringLiteral("コマンドラインの指定に誤りがあるため、ヴァントレルを起動できません。\n\n%1")
            .arg(message));
}

int RunViewer(int& argc, char** argv, const ViewerStart& start)
{
    // This has to precede CVantrelApp, whose constructor already creates the QApplication.
    if (!HasDisplay()) {
        std::fputs("vantrel: no display to show the viewer on (DISPLAY is not set); for a "
                   "picture without one use --export FILE.png\n",
                   stderr);
        return 2;
    }
    CVantrelApp app(argc, argv);
    if (!app.InitInstance(start))
        return 1;
    return app.Run();
}
