#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// How pressure is shown: as measured (0), reduced to sea level (1), or both (2). The caller
// sets m_mode before showing the dialog and reads it after OK.
class CPressDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPressDlg(QWidget* parent = nullptr);

    int m_mode = 0;

    // OK: the checked button's mode, or m_mode as it was given when none is checked.
    void accept() override;

    QRadioButton* radioButton(int mode) const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Checks the button of m_mode, none for a mode outside 0..2.
    void OnInitDialog();

    QButtonGroup* m_group;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
