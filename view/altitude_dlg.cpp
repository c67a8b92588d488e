/*
 * Lets the user edit an altitude as text and accepts it only as a whole number within the allowed
 * range. Each program-initiated show copies m_altitude into the edit; OK parses the text, checks
 * the range and stores the result back before closing. A refused entry leaves m_altitude unchanged
 * and the dialog open. Cancel discards the typed text, since the next such show refills the edit.
 */
#include "altitude_dlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<std::int64_t> ParseIntText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    // Clamping after each digit keeps the next multiplication by ten far from 64-bit overflow,
    // however long the input. The +2 makes both signs fall outside int: 2147483649 is above the
    // maximum, and -2147483649 is one below the minimum -2147483648.
    constexpr std::int64_t kBeyondInt = std::int64_t(std::numeric_limits<int>::max()) + 2;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kBeyondInt);
    // Empty text, blanks alone or a bare sign end here; leading zeros still count as digits.
    if (i == digitsStart)
        return std::nullopt;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // Leftover characters refuse the whole text, so "12.5" stops at the point and "1 2" at the 2.
    if (i != text.size())
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

const QString CAltitudeDlg::kIntegerMessage = QStringLiteral("整数を入力してください。");
const QString CAltitudeDlg::kRangeMessage =
    QStringLiteral("%1 から %2 までの整数を入力してください。").arg(kMinAltitude).arg(kMaxAltitude);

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

    // A caller can replace this handler after construction; Refuse goes through it for both
    // messages.
    m_showMessage = [this](const QString& text) {
        QMessageBox::warning(this, QCoreApplication::applicationName(), text);
    };
}

void CAltitudeDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps what the user typed.
    if (!event->spontaneous()) {
        m_edit->setText(QString::number(m_altitude));
        m_edit->setFocus();
    }
    QDialog::showEvent(event);
}

void CAltitudeDlg::accept()
{
    const std::optional<std::int64_t> value = ParseIntText(m_edit->text().toStdString());
    if (!value) {
        Refuse(kIntegerMessage);
        return;
    }
    if (*value < kMinAltitude || *value > kMaxAltitude) {
        Refuse(kRangeMessage);
        return;
    }
    // The range check must come before this narrowing from 64 bits.
    m_altitude = int(*value);
    QDialog::accept();
}

void CAltitudeDlg::Refuse(const QString& text)
{
    m_showMessage(text);
    // Focus returns after the message, which by default is a modal box that takes it; selecting
    // everything lets the next keystroke replace the refused text.
    m_edit->setFocus();
    m_edit->selectAll();
}
