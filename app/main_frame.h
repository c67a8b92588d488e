#pragma once

#include "child_view.h"
#include "selection_state.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class CDateDlg;
class ProfileStore;
class QAction;

// The main window: a menu bar over the graph view, and the selection that the view shows.
// Other code reads the selection through the SelectionState base (m_dataFolder, m_dateMode,
// m_firstDate, m_secondDate); only the frame writes it.
class CMainFrame : public QMainWindow, public SelectionState
{
    Q_OBJECT

public:
    // Shows a date dialog modally and returns its result; QDialog::Accepted means OK.
    using DateDialogRunner = std::function<int(CDateDlg& dialog)>;
    // Asks for a folder starting at `current`; an empty result means cancelled.
    using FolderChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& current)>;

    // Reads the graph settings (through the view), restores the window placement, reads the
    // data folder and sets the caption. The window is not shown.
    explicit CMainFrame(ProfileStore& profile, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChildView m_view;

    void OnDataFolder();
    void OnSelectDate();
    void OnSelectDateRequest(int stage);

    // Opens the viewer on a folder for this run only (the profile keeps its own) and on a day
    // or a period, as if the user had just chosen them.
    void OpenOn(const std::optional<QString>& folder, std::optional<Date> first,
                std::optional<Date> second);

    QAction* dataFolderAction() const { return m_dataFolderAction; }
    QAction* selectDateAction() const { return m_selectDateAction; }
    QAction* exitAction() const { return m_exitAction; }
    // Handled by the view.
    QAction* pressModeAction() const { return m_pressModeAction; }
    QAction* altitudeAction() const { return m_altitudeAction; }
    // Handled by the application object.
    QAction* aboutAction() const { return m_aboutAction; }

    // Seams for tests; both default to the real dialogs.
    DateDialogRunner m_runDateDialog;
    FolderChooser m_chooseFolder;

    // The size the window opens at when none is stored: three quarters of the screen.
    static QSize DefaultSize();

    static const QString kStage0Prompt;
    static const QString kStage1Prompt;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void SetCaption();
    void RestorePlacement();

    ProfileStore& m_profile;
    QAction* m_dataFolderAction = nullptr;
    QAction* m_selectDateAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_pressModeAction = nullptr;
    QAction* m_altitudeAction = nullptr;
    QAction* m_aboutAction = nullptr;
};
