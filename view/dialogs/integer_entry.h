#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// A whole number typed into a settings dialog (the altitude, the join interval), checked when
// OK is pressed. The text is read the way "%d" reads it: optional white space around an
// optional sign and decimal digits; anything else is no integer.
//
// The command line reads its numbers with a stricter grammar of its own (digits only, no sign
// and no spaces; command_line.cpp): what a script passes is exact, and a quoting slip there is
// better refused than read, while a person typing into a box expects " 42" to be 42.
struct IntegerEntry
{
    int low = 0;
    int high = 0;

    // Said when the text is no integer at all.
    static const QString kIntegerMessage;
    // Said when the integer lies outside low..high: "0 から 3333 までの整数を入力してください。"
    QString RangeMessage() const;

    // The value of `text`, or the message that refuses it.
    struct Checked
    {
        std::optional<int> value;
        QString refusal; // empty when the value is taken
    };
    Checked Check(const QString& text) const;
};

// OK in a dialog with an integer edit: the edit's value when the entry takes it. Otherwise
// `refuse` says why, the edit gets the focus with its text selected, and none comes back, so
// the dialog stays open.
std::optional<int> TakeIntegerEntry(const IntegerEntry& entry, QLineEdit& edit,
                                    const std::function<void(const QString& text)>& refuse);

// The dialogs' way of saying why OK was refused: a warning box over `dialog`, titled with the
// application's name.
std::function<void(const QString& text)> WarningBoxOver(QWidget* dialog);
