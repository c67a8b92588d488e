/*
 * Opens the pressure and altitude dialogs, works them with simulated clicks and keys, and checks
 * what reaches the view. In the SettingsCommand tests a starting value is set on the view, and in
 * nearly all of them the command's dialog runner is replaced by a function that shows the dialog,
 * clicks and returns its result; the command is then run and the view's settings, and usually its
 * paints, are compared. Where a real modal loop runs, the answer is queued with AnswerNextModal
 * before the call that blocks. The remaining tests build a dialog directly and read its member
 * after OK.
 */
#include "altitude_dlg.h"
#include "child_view.h"
#include "integer_entry.h"
#include "modal_answer.h"
#include "paint_counter.h"
#include "press_dlg.h"
#include "profile_store.h"
#include "readings_model.h"
#include "settings_commands.h"
#include "temp_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// Which radio button is checked; -1 for none.
int CheckedMode(const CPressDlg& dialog)
{
    // More than one checked button gives -2: with 0 and 2 checked, the loop goes from -1 to 0 and
    // then to -2, which matches no expected mode.
    int checked = -1;
    for (int mode = 0; mode < 3; ++mode)
        if (dialog.radioButton(mode)->isChecked())
            checked = checked == -1 ? mode : -2;
    return checked;
}

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// On the indicator: a radio button answers only on its indicator and text, and the layout
// makes it wider than those.
void Click(QRadioButton* button)
{
    // Half the height serves as x as well, so a button 20 pixels high is clicked at (10, 10), near
    // the left edge.
    const int middle = button->height() / 2;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(middle, middle));
}

// A shown view whose settings dialogs the test answers through the commands' seams.
class SettingsCommand : public ::testing::Test
{
protected:
    SettingsCommand()
    {
        frame.m_dataFolder = QStringLiteral("/nonexistent");
        view.resize(400, 300);
        view.show();
        // EXPECT, because GoogleTest's ASSERT macros contain a return that a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Delivers what showing the window has queued, so that it is not counted as a command's
        // paint.
        QCoreApplication::sendPostedEvents();
    }

    // Paints the view received for what `command` did.
    int PaintsAfter(void (SettingsCommands::*command)())
    {
        // Counting starts before the command, and posted events are delivered before the count is
        // read: a repaint requested with update() is only queued and would otherwise count as 0.
        PaintCounter counter(&view);
        (commands.*command)();
        QCoreApplication::sendPostedEvents();
        return counter.paints;
    }

    SelectionState frame;
    // The order of these members matters: view is built from profile and commands from view, and
    // members are constructed from top to bottom and destroyed in reverse.
    ProfileStore profile{ProfileStore::Backing::Detached};
    CChildView view{profile};
    SettingsCommands commands{view};
};

// Pressure dialog ---------------------------------------------------------------------------

struct OpeningCase
{
    const char* name;
    int mode;
    int checked;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the struct's bytes.
void PrintTo(const OpeningCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds GetParam to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class PressOpening : public SettingsCommand, public ::testing::WithParamInterface<OpeningCase>
{
};

// OK without a choice must not turn "no button" into a mode: opened with 7, the dialog has nothing
// checked, and the setting is still 7 afterwards. OK repaints even when the mode stays the same.
TEST_P(PressOpening, ChecksTheModesButtonAndOkWithoutAChoiceKeepsTheMode)
{
    const OpeningCase& c = GetParam();
    view.SetPressMode(c.mode);
    // Stays empty if the command never runs the dialog, and an empty optional equals no expected
    // value, not even -1.
    std::optional<int> shown;
    commands.m_runPressDlg = [&](CPressDlg& dialog) {
        // With show() no modal loop starts: the click is handled at once, and result() already
        // holds the answer on return.
        dialog.show();
        shown = CheckedMode(dialog);
        Click(dialog.okButton());
        return dialog.result();
    };
    EXPECT_GT(PaintsAfter(&SettingsCommands::OnPressMode), 0);
    EXPECT_EQ(shown, c.checked);
    EXPECT_EQ(view.Settings().m_pressMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, PressOpening,
                         ::testing::Values(OpeningCase{"measured", 0, 0},
                                           OpeningCase{"sea_level", 1, 1},
                                           OpeningCase{"both", 2, 2},
                                           OpeningCase{"edited_profile_7", 7, -1},
                                           OpeningCase{"edited_profile_minus_1", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsCommand, ChoosingMeasuredAndOkSetsModeZero)
{
    view.SetPressMode(2);
    commands.m_runPressDlg = [](CPressDlg& dialog) {
        dialog.show();
        Click(dialog.radioButton(0));
        Click(dialog.okButton());
        return dialog.result();
    };
    EXPECT_GT(PaintsAfter(&SettingsCommands::OnPressMode), 0);
    EXPECT_EQ(view.Settings().m_pressMode, 0);
}

TEST_F(SettingsCommand, CancelAfterAChoiceKeepsTheModeAndDoesNotRepaint)
{
    view.SetPressMode(1);
    commands.m_runPressDlg = [](CPressDlg& dialog) {
        dialog.show();
        Click(dialog.radioButton(2));
        Click(dialog.cancelButton());
        return dialog.result();
    };
    EXPECT_EQ(PaintsAfter(&SettingsCommands::OnPressMode), 0);
    EXPECT_EQ(view.Settings().m_pressMode, 1);
}

// The first showing leaves button 1 checked, and the second must clear it. That needs care in the
// dialog, since Qt ignores setChecked(false) on the checked button of an exclusive group.
TEST(PressDialog, ShownAgainWithAModeOutsideTheRangeChecksNone)
{
    CPressDlg dialog;
    dialog.m_mode = 0;
    dialog.show();
    Click(dialog.radioButton(1));
    Click(dialog.okButton());
    EXPECT_EQ(dialog.m_mode, 1);
    dialog.m_mode = 7;
    dialog.show();
    EXPECT_EQ(CheckedMode(dialog), -1);
}

// The radio buttons are no tab stops: OK has the focus at first, so Space confirms rather
// than picking a mode, Tab goes between the two buttons, the arrow keys within the group.
TEST(PressDialog, TabGoesBetweenTheButtonsAndTheArrowsWithinTheGroup)
{
    CPressDlg dialog;
    dialog.m_mode = 2;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.okButton());
    // With two stops, both directions alternate between OK and Cancel. A radio button in the tab
    // chain would turn up as the wrong widget in one of the steps.
    const std::pair<Qt::Key, QWidget*> steps[] = {{Qt::Key_Tab, dialog.cancelButton()},
                                                  {Qt::Key_Tab, dialog.okButton()},
                                                  {Qt::Key_Backtab, dialog.cancelButton()},
                                                  {Qt::Key_Backtab, dialog.okButton()}};
    for (const auto& [key, next] : steps) {
        QTest::keyClick(dialog.focusWidget(), key);
        EXPECT_EQ(dialog.focusWidget(), next);
    }
    EXPECT_EQ(CheckedMode(dialog), 2);

    Click(dialog.radioButton(0));
    // Arrow keys act on the focused widget, so the click must first have moved the focus from OK
    // into the group. An arrow then moves focus and check mark together.
    ASSERT_EQ(dialog.focusWidget(), dialog.radioButton(0));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(dialog.focusWidget(), dialog.radioButton(1));
    EXPECT_EQ(CheckedMode(dialog), 1);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Up);
    EXPECT_EQ(CheckedMode(dialog), 0);
}

TEST_F(SettingsCommand, TheRealDialogRunsModallyOverTheView)
{
    view.SetPressMode(0);
    // Expectations inside the answer prove nothing if it never runs; this flag makes that a
    // failure.
    bool answered = false;
    AnswerNextModal<CPressDlg>(&view, [&](CPressDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("気圧の表示"));
        Click(dialog.radioButton(1));
        Click(dialog.okButton());
        answered = true;
    });
    commands.OnPressMode();
    EXPECT_TRUE(answered);
    EXPECT_EQ(view.Settings().m_pressMode, 1);
}

// Altitude dialog ---------------------------------------------------------------------------

struct AltitudeCase
{
    const char* name;
    const char* text;
    const char* message; // null when accepted
    int altitude;        // after OK
};

void PrintTo(const AltitudeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AltitudeEntry : public ::testing::TestWithParam<AltitudeCase>
{
};

TEST_P(AltitudeEntry, AcceptsIntegersFrom0To3333AndOtherwiseStaysOpen)
{
    const AltitudeCase& c = GetParam();
    CAltitudeDlg dialog;
    std::vector<QString> messages;
    // Collects refusals in place of the message box, whose own modal loop would hold up the click
    // on OK.
    dialog.m_showMessage = [&](const QString& text) { messages.push_back(text); };
    // The value a refusal must leave alone: "3334" yields the range message and keeps 173, while
    // "3333" closes the dialog and is stored.
    dialog.m_altitude = 173;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.edit()->text(), QStringLiteral("173"));
    dialog.edit()->setText(QString::fromUtf8(c.text));
    Click(dialog.okButton());

    EXPECT_EQ(dialog.m_altitude, c.altitude);
    if (c.message) {
        // Comparing the whole vector also fails on a second message for the same click.
        EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.edit());
        EXPECT_EQ(dialog.edit()->text(), QString::fromUtf8(c.text));
    } else {
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

constexpr const char* kInteger = "整数を入力してください。";
constexpr const char* kRange = "0 から 3333 までの整数を入力してください。";

// The dialog's bounds and both refusals; the grammar's own cases are integer_entry_test's.
INSTANTIATE_TEST_SUITE_P(Texts, AltitudeEntry,
                         ::testing::Values(AltitudeCase{"zero", "0", nullptr, 0},
                                           AltitudeCase{"highest", "3333", nullptr, 3333},
                                           AltitudeCase{"minus_one", "-1", kRange, 173},
                                           AltitudeCase{"just_above", "3334", kRange, 173},
                                           AltitudeCase{"letters", "abc", kInteger, 173}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AltitudeDialog, RefusalShowsAWarningTitledWithTheApplicationsName)
{
    CAltitudeDlg dialog;
    dialog.show();
    dialog.edit()->setText(QStringLiteral("abc"));
    QString title;
    QString text;
    // Queued before the click, because the click does not return until the box is closed. Title
    // and text are copied out while the box is at hand.
    AnswerNextModal<QMessageBox>(&dialog, [&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        box.accept();
    });
    Click(dialog.okButton());
    EXPECT_EQ(text, IntegerEntry::kIntegerMessage);
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SettingsCommand, CancelLeavesTheAltitude)
{
    view.SetAltitude(173);
    commands.m_runAltitudeDlg = [](CAltitudeDlg& dialog) {
        dialog.show();
        // 500 is within the bounds, so Cancel alone keeps it from being stored.
        dialog.edit()->setText(QStringLiteral("500"));
        Click(dialog.cancelButton());
        return dialog.result();
    };
    EXPECT_EQ(PaintsAfter(&SettingsCommands::OnAltitude), 0);
    EXPECT_EQ(view.Settings().m_altitude, 173);
}

// OK stores the altitude and repaints, but the readings on show keep the reduction they were
// loaded with; Reload with the new altitude is what changes them.
TEST_F(SettingsCommand, ANewAltitudeReducesFromTheNextLoadOn)
{
    TempFolder folder;
    folder.writeDay(MakeDate(2018, 8, 10), "12:00:00,20.0,50.0,1000.0\r\n");
    frame.m_dataFolder = QString::fromStdString(folder.path());
    frame.m_dateMode = DateMode::OneDay;
    frame.m_firstDate = MakeDate(2018, 8, 10);
    view.SetAltitude(173);
    ReadingsModel model;
    model.Load(frame, view.Settings().m_altitude);
    view.Show(model.Snapshot(), false);
    ASSERT_EQ(view.Readings().m_loadStatus, Loaded);
    // Index 720 is the minute of the day of the single reading, 12 * 60. The value is copied
    // because a later Show replaces the readings.
    const float at173 = view.Readings().m_day->seaLevelPressure[720];

    commands.m_runAltitudeDlg = [](CAltitudeDlg& dialog) {
        dialog.show();
        dialog.edit()->setText(QStringLiteral("1000"));
        Click(dialog.okButton());
        return dialog.result();
    };
    EXPECT_GT(PaintsAfter(&SettingsCommands::OnAltitude), 0);
    EXPECT_EQ(view.Settings().m_altitude, 1000);
    EXPECT_EQ(view.Readings().m_day->seaLevelPressure[720], at173);

    model.Reload(view.Settings().m_altitude);
    view.Show(model.Snapshot(), true);
    // By the usual barometric formula, 827 m more add roughly 100 hPa, so a margin of 50 shows the
    // new altitude at work without depending on exact digits.
    EXPECT_GT(view.Readings().m_day->seaLevelPressure[720], at173 + 50);
}

} // namespace
