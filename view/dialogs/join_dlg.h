#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

// How far apart two readings of a day may be and still be joined by a line: 自動 (0, the
// day's own spacing and a tenth more, at most 180 minutes) or 1 to 180 minutes. The caller
// sets m_joinMinutes before showing the dialog and reads it after OK.
class CJoinDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CJoinDlg(QWidget* parent = nullptr);

    int m_joinMinutes = 1;

    // Shows why OK was refused; a warning box by default, tests capture the text.
    std::function<void(const QString& text)> m_showMessage;

    // OK: 0 for 自動, or the edit's value when it is an integer from 1 to 180; otherwise says
    // why and stays open with the edit focused.
    void accept() override;

    QRadioButton* autoButton() const { return m_auto; }
    QRadioButton* minutesButton() const { return m_minutes; }
    QLineEdit* edit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* m_auto;
    QRadioButton* m_minutes;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
