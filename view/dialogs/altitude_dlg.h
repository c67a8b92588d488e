#pragma once

#include "graph_settings.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// The station altitude in metres used by the sea-level reduction. The caller sets
// m_altitude before showing the dialog and reads it after OK.
class CAltitudeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAltitudeDlg(QWidget* parent = nullptr);

    int m_altitude = 0;

    // Shows why OK was refused; a warning box by default, tests capture the text.
    std::function<void(const QString& text)> m_showMessage;

    // OK: takes the edit's value when it is an integer from 0 to 3333; otherwise says why
    // and stays open with the edit focused.
    void accept() override;

    QLineEdit* edit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
