#pragma once

#include "graph_settings.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class QLineEdit;
class QPushButton;

// Reads a whole text as a decimal integer the way "%d" does: optional white space around an
// optional sign and digits; anything else is no integer. An integer too large for an int is
// still an integer: it comes back clamped to just beyond the int range, where every range
// check of an int refuses it.
std::optional<std::int64_t> ParseIntText(std::string_view text);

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

    static const QString kIntegerMessage;
    static const QString kRangeMessage;

    // OK: takes the edit's value when it is an integer from 0 to 3333; otherwise says why
    // and stays open with the edit focused.
    void accept() override;

    QLineEdit* edit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const QString& text);

    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
