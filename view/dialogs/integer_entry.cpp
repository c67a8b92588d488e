/*
 * Checks a typed whole number for the settings dialogs. The text is parsed into 64 bits, compared
 * with the entry's limits and only then narrowed to int; a failure yields one of two messages,
 * which the dialog's own callback shows.
 */
#include "integer_entry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The whole text as an integer. One too large for an int is still an integer: it comes back
// clamped to just beyond the int range, where every range check of an int refuses it.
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
    // One step beyond the int range on both sides: 2147483649, and negated -2147483649, just below
    // the lowest int. Capping at every digit also keeps a very long number from overflowing the
    // 64-bit magnitude.
    constexpr std::int64_t kBeyondInt = std::int64_t(std::numeric_limits<int>::max()) + 2;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kBeyondInt);
    // Empty text, blanks or a lone sign have no digits and end here.
    if (i == digitsStart)
        return std::nullopt;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // Anything left over refuses the whole text, so "42 " passes but "4 2" and "42m" do not.
    if (i != text.size())
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

} // namespace

const QString IntegerEntry::kIntegerMessage = QStringLiteral("整数を入力してください。");

QString IntegerEntry::RangeMessage() const
{
    return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(low).arg(high);
}

IntegerEntry::Checked IntegerEntry::Check(const QString& text) const
{
    const std::optional<std::int64_t> value = ParseIntText(text.toStdString());
    if (!value)
        return {std::nullopt, kIntegerMessage};
    if (*value < low || *value > high)
        return {std::nullopt, RangeMessage()};
    return {int(*value), QString()};
}

std::optional<int> TakeIntegerEntry(const IntegerEntry& entry, QLineEdit& edit,
                                    const std::function<void(const QString& text)>& refuse)
{
    const IntegerEntry::Checked checked = entry.Check(edit.text());
    if (!checked.value) {
        // The warning box blocks until it is closed, so the focus is set afterwards.
        refuse(checked.refusal);
        edit.setFocus();
        edit.selectAll();
    }
    return checked.value;
}

std::function<void(const QString& text)> WarningBoxOver(QWidget* dialog)
{
    // Holds a bare pointer, so the dialog must outlive the returned function.
    return [dialog](const QString& text) {
        QMessageBox::warning(dialog, QCoreApplication::applicationName(), text);
    };
}
