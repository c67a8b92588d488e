/*
 * Builds the join-interval dialog and maps one number, m_joinMinutes, onto two radio buttons and
 * an edit. Showing the dialog sets the controls from that number, and OK turns them back into it.
 * Typing in the edit and clicking the minutes button keep the choice and the focus in step; a
 * refused entry leaves m_joinMinutes unchanged.
 */
#include "join_dlg.h"

#include "integer_entry.h"
#include "minute_joins.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

CJoinDlg::CJoinDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("線でつなぐ間隔"));

    m_auto = new QRadioButton(QStringLiteral("自動"), this);
    m_minutes = new QRadioButton(this);
    auto* group = new QButtonGroup(this);
    group->addButton(m_auto);
    group->addButton(m_minutes);

    m_edit = new QLineEdit(this);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8 + 12);
    // Typing a number is choosing it.
    connect(m_edit, &QLineEdit::textEdited, m_minutes, [this] { m_minutes->setChecked(true); });
    // clicked comes from a click and not from setChecked, so checking the button while typing or
    // showing does not run this.
    connect(m_minutes, &QRadioButton::clicked, m_edit, [this] { m_edit->setFocus(); });

    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(m_minutes);
    minutesRow->addWidget(m_edit);
    minutesRow->addWidget(new QLabel(QStringLiteral("分"), this));
    minutesRow->addStretch();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_ok, &QPushButton::clicked, this, &CJoinDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CJoinDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 10);
    layout->addWidget(m_auto);
    layout->addLayout(minutesRow);
    layout->addSpacing(14);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_showMessage = WarningBoxOver(this);
}

void CJoinDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps what the user typed.
    if (!event->spontaneous()) {
        const bool automatic = m_joinMinutes == kAutoJoinMinutes;
        (automatic ? m_auto : m_minutes)->setChecked(true);
        // setText does not emit textEdited, so filling the edit leaves the radio choice alone.
        // With kAutoJoinMinutes the edit starts empty but focused: typing 15 switches to the
        // minutes button, and OK then stores 15.
        m_edit->setText(automatic ? QString() : QString::number(m_joinMinutes));
        m_edit->setFocus();
    }
    QDialog::showEvent(event);
}

void CJoinDlg::accept()
{
    // With 自動 checked the edit is not read at all, so leftover or invalid text there cannot hold
    // up OK.
    if (m_auto->isChecked()) {
        m_joinMinutes = kAutoJoinMinutes;
        QDialog::accept();
        return;
    }
    const std::optional<int> value =
        TakeIntegerEntry(IntegerEntry{kMinJoinMinutes, kMaxJoinMinutes}, *m_edit, m_showMessage);
    // An empty edit with the minutes button checked is refused here as no integer, and the dialog
    // stays open.
    if (!value)
        return;
    m_joinMinutes = *value;
    QDialog::accept();
}
