#pragma once

#include <QObject>

#include <functional>

class CAltitudeDlg;
class CChildView;
class CJoinDlg;
class CPressDlg;

// The Settings menu's commands on the view's display settings: "気圧の表示方法", "標高" and
// "線でつなぐ間隔...". Each runs its dialog modally over the view's window and, after OK, gives
// the view the choice and repaints it.
class SettingsCommands : public QObject
{
    Q_OBJECT

public:
    explicit SettingsCommands(CChildView& view);

    void OnPressMode();
    // A new altitude asks for what is shown to be loaded again.
    void OnAltitude();
    // How far apart two readings of a day may lie and still be joined by a line.
    void OnJoinInterval();

    // Run the dialogs modally and return their result (QDialog::Accepted for OK); exec()
    // unless a test answers them.
    std::function<int(CPressDlg& dialog)> m_runPressDlg;
    std::function<int(CAltitudeDlg& dialog)> m_runAltitudeDlg;
    std::function<int(CJoinDlg& dialog)> m_runJoinDlg;

signals:
    // A new altitude was chosen: what is shown should be loaded again.
    void altitudeChanged();

private:
    CChildView& m_view;
};
