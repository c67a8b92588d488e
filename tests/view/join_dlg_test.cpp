/*
 * Drives the join interval dialog through its widgets: what it shows on opening, what OK accepts
 * or refuses, and what Cancel leaves alone. m_joinMinutes carries the setting in before show() and
 * out after OK, with 0 standing for the automatic choice. Refusals go through m_showMessage, which
 * the table test replaces to collect the texts; the last test leaves it alone and answers the real
 * message box.
 */
#include "join_dlg.h"
#include "modal_answer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

constexpr const char* kInteger = "整数を入力してください。";
constexpr const char* kRange = "1 から 180 までの整数を入力してください。";

TEST(JoinDialog, OpensOnTheSettingItIsGiven)
{
    CJoinDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("線でつなぐ間隔"));
    EXPECT_EQ(dialog.autoButton()->text(), QStringLiteral("自動"));
    // Set before show(), which is when the widgets take up the value; the second half hides and
    // shows the same dialog to prove it is read again.
    dialog.m_joinMinutes = 0;
    dialog.show();
    EXPECT_TRUE(dialog.autoButton()->isChecked());
    EXPECT_EQ(dialog.edit()->text(), QString());
    dialog.hide();

    dialog.m_joinMinutes = 60;
    dialog.show();
    EXPECT_TRUE(dialog.minutesButton()->isChecked());
    EXPECT_EQ(dialog.edit()->text(), QStringLiteral("60"));
}

struct EntryCase
{
    const char* name;
    int given;
    bool chooseAuto;     // click 自動 after typing
    const char* text;    // typed into the edit
    const char* message; // null when accepted
    // For a refused entry this equals given: the setting must not change until a text is accepted.
    int minutes;         // after OK
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class JoinEntry : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(JoinEntry, AcceptsAutoOrMinutesFrom1To180AndOtherwiseStaysOpen)
{
    const EntryCase& c = GetParam();
    CJoinDlg dialog;
    std::vector<QString> messages;
    // Collecting the text keeps OK from opening a modal box, which would hold up the click below
    // until someone closed it.
    dialog.m_showMessage = [&](const QString& text) { messages.push_back(text); };
    dialog.m_joinMinutes = c.given;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Real key presses, not setText, because typing itself has to move the choice from automatic
    // to minutes: the case that starts at 0 and types " +10 " must end at 10.
    dialog.edit()->selectAll();
    QTest::keyClick(dialog.edit(), Qt::Key_Delete);
    QTest::keyClicks(dialog.edit(), QString::fromUtf8(c.text));
    if (c.chooseAuto)
        QTest::mouseClick(dialog.autoButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Click(dialog.okButton());

    EXPECT_EQ(dialog.m_joinMinutes, c.minutes);
    if (c.message) {
        EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog.isVisible());
        // After a refusal the user can correct the text at once: the dialog stays open, the edit
        // has the focus and the text is untouched.
        EXPECT_EQ(dialog.focusWidget(), dialog.edit());
        EXPECT_EQ(dialog.edit()->text(), QString::fromUtf8(c.text));
    } else {
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// The dialog's bounds, 自動 and both refusals; the grammar's own cases are
// integer_entry_test's.
INSTANTIATE_TEST_SUITE_P(
    Texts, JoinEntry,
    ::testing::Values(EntryCase{"one", 60, false, "1", nullptr, 1},
                      EntryCase{"highest", 60, false, "180", nullptr, 180},
                      EntryCase{"typing_leaves_auto", 0, false, " +10 ", nullptr, 10},
                      EntryCase{"auto_ignores_the_text", 60, true, "abc", nullptr, 0},
                      EntryCase{"zero", 60, false, "0", kRange, 60},
                      EntryCase{"just_above", 60, false, "181", kRange, 60},
                      EntryCase{"letters", 60, false, "abc", kInteger, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinDialog, CancelKeepsTheSetting)
{
    CJoinDlg dialog;
    dialog.m_joinMinutes = 10;
    dialog.show();
    // Differs from the setting, so a Cancel that stored the edit would be noticed.
    dialog.edit()->setText(QStringLiteral("60"));
    Click(dialog.cancelButton());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_joinMinutes, 10);
}

TEST(JoinDialog, RefusalShowsAWarningTitledWithTheApplicationsName)
{
    CJoinDlg dialog;
    dialog.m_joinMinutes = 10;
    dialog.show();
    dialog.edit()->setText(QStringLiteral("500"));
    QString title;
    QString text;
    // Arranged before the click, because the box runs its own event loop and the click does not
    // return until it is closed.
    AnswerNextModal<QMessageBox>(&dialog, [&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        // Closes the box, which lets the click on OK return.
        box.accept();
    });
    Click(dialog.okButton());
    EXPECT_EQ(text, QString::fromUtf8(kRange));
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
