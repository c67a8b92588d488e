#pragma once

#include "calendar.h"
#include "stations.h"

#include <QString>
#include <QTranslator>

#include <memory>
#include <optional>

class CMainFrame;
class ProfileStore;
class QApplication;

// What the viewer shows first when the command line names it; by default what the user's
// profile says.
struct ViewerStart
{
    std::optional<QString> folder; // for this run only
    std::optional<Date> firstDate;
    std::optional<Date> secondDate; // a period when set
    std::optional<int> joinMinutes; // for this run only
    bool history = false;           // the same day in other years, for this run only
    // Other loggers' folders and the main folder's legend name (empty: its own), for this run
    // only; none keeps the profile's.
    std::vector<Station> stations;
    QString mainStationName;
};

// The application: owns the QApplication, the profile and the main window. Exactly one exists.
class CVantrelApp
{
public:
    CVantrelApp(int& argc, char** argv);
    ~CVantrelApp();
    CVantrelApp(const CVantrelApp&) = delete;
    CVantrelApp& operator=(const CVantrelApp&) = delete;

    static CVantrelApp* Instance() { return s_instance; }

    // Start-up up to the shown main window; false ends the program.
    bool InitInstance(const ViewerStart& start = {});
    // Runs the event loop until the main window has closed; returns the exit code.
    int Run();

    void OnShowAbout();

    CMainFrame* m_pMainWnd = nullptr;

private:
    void InstallQtTranslator();

    static CVantrelApp* s_instance;

    std::unique_ptr<QApplication> m_application;
    QTranslator m_qtTranslator;
    // Declared before the frame: the view writes its settings when the frame is destroyed.
    std::unique_ptr<ProfileStore> m_profile;
    std::unique_ptr<CMainFrame> m_frame;
};

struct CommandLine;

// --folder, --date, --join, --history and the stations of a command line that starts the
// viewer.
ViewerStart ViewerStartFrom(const CommandLine& commandLine);

// Why the viewer does not start, in a message box, for a start whose error line nobody sees
// (ErrorLinesAreSeen): the application object it needs lives as long as the box.
void ShowStartFailure(int& argc, char** argv, const QString& message);

// The viewer's entry: refuses with one line on stderr when there is no display (the xcb
// platform would abort), else runs the application. Returns the exit code.
int RunViewer(int& argc, char** argv, const ViewerStart& start);
