/*
 * Lets the user choose the interval for joining points by a line, either automatic or a number of
 * minutes. m_joinMinutes carries the choice in and out, with kAutoJoinMinutes standing for
 * automatic: showEvent loads it into the controls, and accept() checks the entry and stores it. A
 * refused entry keeps the dialog open and the stored value unchanged.
 */
#include "join_dlg.h"

#include "altitude_dlg.h"

#include "minute_joins.h"
#include <cstdint>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

const QString CJoinDlg::kIntegerMessage = QStringLiteral("整数を入力してください。");
// Built from the same limits that accept() tests, so the text follows them when they change.
const QString CJoinDlg::kRangeMessage = QStringLiteral("%1 から %2 までの整数を入力してください。")
                                            .arg(kMinJoinMinutes)
                                            .arg(kMaxJoinMinutes);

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
    // clicked comes from the user and not from setChecked, so checking the button in code does not
    // move the focus.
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
    // Keeps the dialog at its layout's preferred size; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_showMessage = [this](const QString& text) {
        QMessageBox::warning(this, QCoreApplication::applicationName(), text);
    };
}

void CJoinDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps what the user typed.
    if (!event->spontaneous()) {
        const bool automatic = m_joinMinutes == kAutoJoinMinutes;
        (automatic ? m_auto : m_minutes)->setChecked(true);
        m_edit->setText(automatic ? QString() : QString::number(m_joinMinutes));
        // The edit gets the focus even for automatic, so a number can be typed at once, which also
        // switches the choice to minutes.
        m_edit->setFocus();
    }
    QDialog::showEvent(event);
}

// With automatic checked, whatever the edit holds is ignored and cannot cause a refusal.
void CJoinDlg::accept()
{
    if (m_auto->isChecked()) {
        m_joinMinutes = kAutoJoinMinutes;
        QDialog::accept();
        return;
    }
    const std::optional<std::int64_t> value = ParseIntText(m_edit->text().toStdString());
    if (!value) {
        Refuse(kIntegerMessage);
        return;
    }
    // Compared as a 64-bit value before narrowing, so a number too large for int is refused
    // instead of wrapping into the range.
    if (*value < kMinJoinMinutes || *value > kMaxJoinMinutes) {
        Refuse(kRangeMessage);
        return;
    }
    m_joinMinutes = int(*value);
    QDialog::accept();
}

// Selecting the text lets the next key typed replace the refused entry.
void CJoinDlg::Refuse(const QString& text)
{
    m_showMessage(text);
    m_edit->setFocus();
    m_edit->selectAll();
}
