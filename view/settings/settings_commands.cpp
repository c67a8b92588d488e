/*
 * Runs three settings dialogs on one pattern: fill the dialog from the view, run it through a
 * replaceable callable, and return with the view untouched unless the result is Accepted. An
 * accepted value goes to the view, which is then repainted. Only a changed altitude also emits a
 * signal, after the view has it.
 */
#include "settings_commands.h"

#include "altitude_dlg.h"
#include "child_view.h"
#include "join_dlg.h"
#include "press_dlg.h"

SettingsCommands::SettingsCommands(CChildView& view)
    : m_runPressDlg([](CPressDlg& dialog) { return dialog.exec(); }),
      m_runAltitudeDlg([](CAltitudeDlg& dialog) { return dialog.exec(); }),
      m_runJoinDlg([](CJoinDlg& dialog) { return dialog.exec(); }), m_view(view)
{
}

void SettingsCommands::OnPressMode()
{
    CPressDlg dialog(m_view.window());
    dialog.m_mode = m_view.Settings().m_pressMode;
    if (m_runPressDlg(dialog) != QDialog::Accepted)
        return;
    m_view.SetPressMode(dialog.m_mode);
    m_view.update();
}

void SettingsCommands::OnAltitude()
{
    CAltitudeDlg dialog(m_view.window());
    dialog.m_altitude = m_view.Settings().m_altitude;
    if (m_runAltitudeDlg(dialog) != QDialog::Accepted)
        return;
    // Worked out before SetAltitude, after which the old altitude is no longer there to compare.
    const bool changed = dialog.m_altitude != m_view.Settings().m_altitude;
    m_view.SetAltitude(dialog.m_altitude);
    m_view.update();
    if (changed)
        emit altitudeChanged();
}

void SettingsCommands::OnJoinInterval()
{
    CJoinDlg dialog(m_view.window());
    dialog.m_joinMinutes = m_view.JoinMinutes();
    if (m_runJoinDlg(dialog) != QDialog::Accepted)
        return;
    m_view.SetJoinMinutes(dialog.m_joinMinutes);
    m_view.update();
}
