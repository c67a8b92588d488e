/*
 * Builds the altitude dialog and carries the value between m_altitude and the edit. Showing the
 * dialog copies m_altitude into the edit; OK has the text checked and copies it back only when it
 * is accepted, so Cancel or a refusal leaves m_altitude as it was.
 */
#include "altitude_dlg.h"

#include "integer_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

CAltitudeDlg::CAltitudeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("標高の設定"));

    m_edit = new QLineEdit(this);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8 + 12);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("標高"), this));
    row->addWidget(m_edit);
    row->addWidget(new QLabel(QStringLiteral("m"), this));
    row->addStretch();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_ok, &QPushButton::clicked, this, &CAltitudeDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CAltitudeDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 10);
    layout->addLayout(row);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only a default: accept() reads m_showMessage at the time of each OK, so a replacement set
    // after construction takes effect.
    m_showMessage = WarningBoxOver(this);
}

void CAltitudeDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps what the user typed.
    if (!event->spontaneous()) {
        // Each show by the program starts from m_altitude again, which drops text left over from a
        // cancelled round.
        m_edit->setText(QString::number(m_altitude));
        m_edit->setFocus();
    }
    QDialog::showEvent(event);
}

void CAltitudeDlg::accept()
{
    const std::optional<int> value =
        TakeIntegerEntry(IntegerEntry{kMinAltitude, kMaxAltitude}, *m_edit, m_showMessage);
    // Returning without the base accept() is what keeps the dialog open.
    if (!value)
        return;
    m_altitude = *value;
    QDialog::accept();
}
