/*
 * Drives a complete CMainFrame over a temporary data folder and checks what its view then shows,
 * which file it follows and what it saves. ViewerExtras writes the readings, names the folder in
 * the profile and pins today's date. The tests then call OpenOn, send keys or trigger actions,
 * with the frame's dialog hooks replaced by lambdas so that no dialog waits for a user. Reloads by
 * the live follow come through the event loop, so those tests append to a file and wait with a
 * time limit. Saving adds hooks for the file name and the messages, and compares the window's
 * output with the command line's.
 */
#include "altitude_dlg.h"
#include "child_view.h"
#include "command_line.h"
#include "command_line_picture.h"
#include "command_line_report.h"
#include "date_dlg.h"
#include "live_file_watch.h"
#include "live_readings_file.h"
#include "main_frame.h"
#include "paint_counter.h"
#include "profile_store.h"
#include "view_image.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace ProfileKeys;

const Date kToday = MakeDate(2018, 8, 10);

// An unreadable file gives the same empty array as an empty one, so two failed reads compare
// equal. A comparison of two outputs therefore needs a further check that there is content.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame over a temporary data folder whose today is kToday.
class ViewerExtras : public ::testing::Test
{
protected:
    // Each day has one reading at minute 600, 10:00, of 20 plus the day of the month: 23 on the
    // 3rd, 30 on the 10th, 32 on the 12th. The temperature alone thus tells which day was loaded.
    // Days outside 1 to 12 August have no file.
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_data.isValid());
        // Stored before the frame is made: most tests pass no folder to OpenOn and rely on this
        // one.
        m_profile.WriteProfileString(kDataFolder, m_data.path());
        for (int day = 1; day <= 12; ++day)
            Append(ReadingsPath(m_data.path(), MakeDate(2018, 8, day)), Line(600, 20 + day));
        m_frame = std::make_unique<CMainFrame>(m_profile);
        // Home and the live follow depend on the date, so a fixed today keeps the results the same
        // whenever the tests run.
        m_frame->m_today = [] { return kToday; };
    }
    void TearDown() override
    {
        // The frame goes before the profile's file is removed, so that nothing it writes while
        // closing can bring the file back for the next test.
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }

    CChildView& View() { return m_frame->m_view; }
    void Key(Qt::Key key) { QTest::keyClick(&View(), key); }

    ProfileStore m_profile;
    QTemporaryDir m_data;
    // Declared after the profile and the folder it works on, so it would be destroyed before them
    // even without TearDown.
    std::unique_ptr<CMainFrame> m_frame;
};

// ---- keys ----

TEST_F(ViewerExtras, FrameHandsItsFocusToTheView)
{
    m_frame->show();
    m_frame->activateWindow();
    // A widget has the application's focus only while its window is active, so asking earlier
    // would find none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    EXPECT_EQ(QApplication::focusWidget(), &View());
}

TEST_F(ViewerExtras, PageKeysMoveADayAndLoadIt)
{
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 12), std::nullopt);
    View().SetScrollPos(5);
    // From the 12th to the 13th, a day without a file: the date moves on all the same and the load
    // reports NoFile. Two steps back then reach the 11th, with 20 + 11 = 31 degrees.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 13));
    EXPECT_EQ(View().Readings().m_loadStatus, NoFile);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 11));
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    EXPECT_TRUE(View().Readings().m_day->present[600]);
    EXPECT_EQ(View().Readings().m_day->temperature[600], 31.0f);
    EXPECT_EQ(View().ScrollPos(), 0) << "a load starts at the beginning";
}

// The 3rd to the 6th are four days, so one key moves both dates by four: 6 and 3 become 10 and 7.
// Two steps back from there give 2 August and 30 July, across the month's start.
TEST_F(ViewerExtras, PageKeysMoveAPeriodByItsLength)
{
    // Entered later date first: the order stays.
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 6), MakeDate(2018, 8, 3));
    View().SetScrollPos(2);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::Period);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 10));
    EXPECT_EQ(m_frame->m_secondDate, MakeDate(2018, 8, 7));
    EXPECT_EQ(View().DayCount(), 4);
    // Days count from 0 at the earlier date, here the 7th, whichever date was entered first. Bin
    // 120 holds 10:00, since minute 600 / 120 makes bins of five minutes.
    EXPECT_EQ(View().ScrollPos(), 0);
    // Day 3 of the new period is 2018-08-10, whose one reading is 30.0.
    EXPECT_EQ(View().Readings().m_period[3 * kBinsPerDay + 120].maxTemperature, 30.0f);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 2));
    EXPECT_EQ(m_frame->m_secondDate, MakeDate(2018, 7, 30));
}

TEST_F(ViewerExtras, HomeShowsToday)
{
    // Nothing chosen yet: the page keys have no day to move from, Home shows today.
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::NothingChosen);
    Key(Qt::Key_Home);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    EXPECT_EQ(m_frame->m_firstDate, kToday);
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);

    // A period keeps its length and ends today.
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 7, 1), MakeDate(2018, 7, 3));
    // 1 to 3 July are three days, so the period becomes 8 to 10 August.
    Key(Qt::Key_Home);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::Period);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 8));
    EXPECT_EQ(m_frame->m_secondDate, kToday);
    EXPECT_EQ(View().DayCount(), 3);
}

// ---- following today ----

TEST_F(ViewerExtras, TodayFollowsItsFileKeepingTheScroll)
{
    const QString today = ReadingsPath(m_data.path(), kToday);
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_EQ(m_frame->FollowedFile(), today);
    View().SetScrollPos(7);

    // Only the file changes here and no key or action follows, so the new minute can reach the
    // view only through the live follow. The scroll position set above has to outlast that reload,
    // unlike one caused by the page keys.
    Append(today, Line(601, 24.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().Readings().m_day->present[601] == 1; }, 4000));
    EXPECT_EQ(View().Readings().m_day->temperature[601], 24.5f);
    EXPECT_EQ(View().ScrollPos(), 7);

    // A line the logger has not finished is not shown until its CR LF arrives.
    Append(today, "10:02:00,25.");
    // That something does not happen cannot be waited for, so more than two reload intervals pass,
    // enough for the growth to have been noticed.
    QTest::qWait(2 * LiveFileWatch::kIntervalMs + 200);
    EXPECT_EQ(View().Readings().m_day->present[602], 0);
    Append(today, "5,55.0,1001.2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().Readings().m_day->present[602] == 1; }, 4000));
    EXPECT_EQ(View().Readings().m_day->temperature[602], 25.5f);
}

// Following depends on the period's later date, not on the one entered first. Page up moves 8 to
// 10 August to 5 to 7 August, which ends before today and stops it; Home brings the period back to
// today and starts it again.
TEST_F(ViewerExtras, PeriodEndingTodayFollowsAndOtherDatesStop)
{
    m_frame->OpenOn(std::nullopt, kToday, MakeDate(2018, 8, 8));
    EXPECT_EQ(m_frame->FollowedFile(), ReadingsPath(m_data.path(), kToday));
    Key(Qt::Key_PageUp);
    EXPECT_TRUE(m_frame->FollowedFile().isEmpty());
    Key(Qt::Key_Home);
    EXPECT_FALSE(m_frame->FollowedFile().isEmpty());
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 9), std::nullopt);
    EXPECT_TRUE(m_frame->FollowedFile().isEmpty());

    // Appends to today's file no longer reload the view: a reload would clear this mark.
    LoadedReadings marked = View().Readings();
    marked.m_day->present[5] = 1;
    View().TakeReadings(View().Shown().selection, marked);
    Append(ReadingsPath(m_data.path(), kToday), Line(700, 30));
    QTest::qWait(LiveFileWatch::kIntervalMs + 300);
    EXPECT_EQ(View().Readings().m_day->present[5], 1);
}

TEST_F(ViewerExtras, SwitchedOffStopsFollowingAndIsRemembered)
{
    EXPECT_TRUE(m_frame->followTodayAction()->isChecked());
    const QString today = ReadingsPath(m_data.path(), kToday);
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    ASSERT_FALSE(m_frame->FollowedFile().isEmpty());

    // The action takes effect at once in three places: its check mark, the followed file and the
    // stored setting, which is not left until the frame closes.
    m_frame->followTodayAction()->trigger();
    EXPECT_FALSE(m_frame->followTodayAction()->isChecked());
    EXPECT_TRUE(m_frame->FollowedFile().isEmpty());
    EXPECT_EQ(m_profile.GetProfileInt(kFollowToday), 0);
    Append(today, Line(601, 24.5));
    QTest::qWait(LiveFileWatch::kIntervalMs + 300);
    EXPECT_EQ(View().Readings().m_day->present[601], 0);

    // The new frame is built before the assignment destroys the old one, so for a moment both use
    // the same profile. The 0 it finds was stored by the action, as checked above.
    m_frame = std::make_unique<CMainFrame>(m_profile);
    m_frame->m_today = [] { return kToday; };
    EXPECT_FALSE(m_frame->followTodayAction()->isChecked());
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_TRUE(m_frame->FollowedFile().isEmpty());
    m_frame->followTodayAction()->trigger();
    EXPECT_EQ(m_frame->FollowedFile(), today);
    EXPECT_EQ(m_profile.GetProfileInt(kFollowToday), 1);
}

TEST_F(ViewerExtras, TheSixteenKeysStayAloneUnlessTheSwitchIsUsed)
{
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    // Closed and destroyed before the file is read, so that whatever the frame writes on its way
    // out is included.
    m_frame->close();
    m_frame.reset();
    QFile file(m_profile.FileName());
    // Has to be an ASSERT: a file that could not be opened would read as empty and pass the check
    // below for nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Live"));
}

// The second is counted on a clock the test sets, so a slow run cannot stretch it; the watcher
// and the poll still run for real.
TEST(LiveFileWatch, ReloadsOnGrowthAtMostOnceASecondAndSeesTheFileAppear)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vantrel20180810.csv"));
    int reloads = 0;
    // The start value is arbitrary, as only differences count. The watch begins at 5000 and the
    // first reload happens one interval later, so the next is due at 5000 plus two intervals.
    qint64 now = 5000;
    LiveFileWatch watch([&] { ++reloads; }, [&] { return now; });
    watch.Watch(path); // not written yet
    Append(path, Line(0, 20));
    // Polled by hand, so that the growth is certainly looked at while the clock still forbids a
    // reload.
    watch.Poll();
    EXPECT_EQ(reloads, 0) << "within a second of the load that started the watch";
    now += LiveFileWatch::kIntervalMs;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads == 1; }, 4000)) << "the file appeared";

    Append(path, Line(1, 20));
    // One millisecond short of the interval since the last reload; the single one added below
    // makes it due.
    now += LiveFileWatch::kIntervalMs - 1;
    watch.Poll();
    EXPECT_EQ(reloads, 1) << "within a second of the last reload";
    now += 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads == 2; }, 4000))
        << "the growth that waited is seen once the second is over";
    // With so much time gone by, the interval cannot be what holds the reload back; only the
    // unchanged file can.
    now += 10 * LiveFileWatch::kIntervalMs;
    watch.Poll();
    EXPECT_EQ(reloads, 2) << "no growth, no reload";

    watch.Stop();
    Append(path, Line(2, 20));
    now += 10 * LiveFileWatch::kIntervalMs;
    watch.Poll();
    // Delivers any change notice already queued, which must not cause a reload after Stop either.
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 2) << "stopped";
}

// ---- saving from the window ----

// Keeps writes to files below `bytes` while it lives; every process has this limit, root too.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default;
    // ignored, it lets the write fail with an error instead. Only the soft limit is lowered, which
    // a process may raise again without privileges. The limit covers every regular file the
    // process writes, so keep an object's scope short.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit is lifted while the signal is still ignored, so no
        // write in between can end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// ---- what is shown stays what the last load brought ----

TEST_F(ViewerExtras, LiveFollowReloadsTheShownDayBetweenTheStagesOfADateRequest)
{
    const QString today = ReadingsPath(m_data.path(), kToday);
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    float shownDuringStage1 = 0;
    int grownDuringStage1 = 0;
    int stage = 0;
    // Called once for each date of the request. The first call accepts the 3rd; the second makes
    // today's file grow, records what the view shows meanwhile, and cancels.
    m_frame->m_runDateDialog = [&](CDateDlg& dialog) {
        if (stage++ == 0) {
            dialog.m_date = MakeDate(2018, 8, 3); // becomes the frame's first date at once
            return int(QDialog::Accepted);
        }
        // Today's file grows while the second dialog is open.
        Append(today, Line(700, 19.5));
        // The result is asserted below, once the request has ended.
        static_cast<void>(
            QTest::qWaitFor([&] { return View().Readings().m_day->present[700] == 1; }, 4000));
        // Copied while the dialog counts as open, because the view goes on to the 3rd once it
        // returns. Minute 600 tells the days apart: 30 is the 10th, 23 the 3rd.
        shownDuringStage1 = View().Readings().m_day->temperature[600];
        grownDuringStage1 = View().Readings().m_day->present[700];
        return int(QDialog::Rejected);
    };
    m_frame->selectDateAction()->trigger();
    // stage is already 2 when the second dialog opens, but on this one thread that call must
    // return before the condition is tested, so both recorded values are set by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage == 2; }, 10000));
    EXPECT_EQ(grownDuringStage1, 1) << "today's new line is shown";
    EXPECT_EQ(shownDuringStage1, 30.0f) << "still today, not the half-chosen 3rd";
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 8, 3));
    EXPECT_EQ(View().Readings().m_day->temperature[600], 23.0f) << "Cancel shows the 3rd";
    EXPECT_TRUE(m_frame->FollowedFile().isEmpty());
}

// The chosen folder becomes m_dataFolder at once, while the view and the live follow stay with the
// folder of the last load. Only the next OpenOn without a folder takes up the new one. The other
// folder's reading is 5 degrees against 30 here, which shows whose day is on screen.
TEST_F(ViewerExtras, AnotherFolderChangesNothingShownUntilADateIsChosen)
{
    QTemporaryDir other;
    Append(ReadingsPath(other.path(), kToday), Line(600, 5));
    const QString today = ReadingsPath(m_data.path(), kToday);
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    m_frame->m_chooseFolder = [&](QWidget*, const QString&, const QString&) {
        return other.path();
    };
    m_frame->dataFolderAction()->trigger();
    EXPECT_EQ(m_frame->m_dataFolder, other.path());
    EXPECT_EQ(m_frame->FollowedFile(), today);

    Append(today, Line(601, 21.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().Readings().m_day->present[601] == 1; }, 4000));
    EXPECT_EQ(View().Readings().m_day->temperature[600], 30.0f) << "the old folder's day";

    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_EQ(View().Readings().m_day->temperature[600], 5.0f);
    EXPECT_EQ(m_frame->FollowedFile(), ReadingsPath(other.path(), kToday));
}

TEST_F(ViewerExtras, TheStatusLineSaysWhatAGlitchLeftOut)
{
    // 8/11 has a failed read at 10:01; 8/12 is sound.
    Append(ReadingsPath(m_data.path(), MakeDate(2018, 8, 11)), "10:01:00,999999,150,1000\r\n");
    // A child of a hidden window is never visible, so without this the label's check would fail
    // whatever it held.
    m_frame->show();
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 11), std::nullopt);
    const QLabel* label = m_frame->m_longRange.rejectedLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    // Values are left out one by one, not with their whole line: 999999 as temperature and 150 as
    // humidity are counted, the pressure of 1000 is not. The day's maximum stays at 20 + 11 = 31.
    EXPECT_EQ(label->text(), QStringLiteral("異常値を除外: 温度 1件  湿度 1件  気圧 0件"));
    EXPECT_EQ(View().Readings().m_day->extremes.maxTemperature, 31.0f);

    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 12), std::nullopt);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(ViewerExtras, ANewAltitudeReloadsWhatIsShownKeepingTheScroll)
{
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 3), std::nullopt);
    const float before = View().Readings().m_day->seaLevelPressure[600];
    View().SetScrollPos(4);
    int altitude = 1000;
    // Gives the same altitude each time it runs, so the first call changes the setting and the
    // second leaves it as it is.
    m_frame->m_settingsCommands.m_runAltitudeDlg = [&](CAltitudeDlg& dialog) {
        dialog.m_altitude = altitude;
        return int(QDialog::Accepted);
    };
    // A folder chosen since the load still waits for a date: the reload keeps the old one.
    QTemporaryDir other;
    m_frame->m_chooseFolder = [&](QWidget*, const QString&, const QString&) {
        return other.path();
    };
    m_frame->dataFolderAction()->trigger();

    m_frame->altitudeAction()->trigger();
    const float after = View().Readings().m_day->seaLevelPressure[600];
    // The newly chosen folder is empty, so a reload from there would end in NoFile.
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    EXPECT_GT(after, before + 50) << "reduced from 1000 m, not 173 m";
    EXPECT_EQ(View().ScrollPos(), 4);

    View().SetScrollPos(2);
    m_frame->altitudeAction()->trigger(); // the same altitude: nothing to reload
    EXPECT_EQ(View().Readings().m_day->seaLevelPressure[600], after);
    EXPECT_EQ(View().ScrollPos(), 2);
}

TEST_F(ViewerExtras, ChoosingAFolderRepaintsTheView)
{
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // Lets the paints caused by showing the window pass before counting starts; a late one would
    // otherwise count as the repaint asked for below.
    QTest::qWait(50);
    PaintCounter counter(&View());
    QTemporaryDir other;
    m_frame->m_chooseFolder = [&](QWidget*, const QString&, const QString&) {
        return other.path();
    };
    m_frame->dataFolderAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000));
}

// Qt takes [*] in a window title as the place of its modified mark and leaves it out of the
// caption, so a folder with that name needs it escaped. The check reads the native window's title,
// as windowTitle() would return the text with its placeholders; the native window is there once
// the frame is shown.
TEST_F(ViewerExtras, TheCaptionShowsTheFolderAsItIs)
{
    const QString folder = m_data.path() + QStringLiteral("/x[*]y");
    ASSERT_TRUE(QDir().mkpath(folder));
    m_frame->OpenOn(folder, std::nullopt, std::nullopt);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    EXPECT_EQ(m_frame->windowHandle()->title(), QStringLiteral("ヴァントレル-") + folder);
}

// One key press or wheel step with the scroll position before and after it. A single day scrolls
// from 0 to 12, the five-day period from 0 to 4, one position for each day.
struct TimeKeyCase
{
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    bool period;
    int scrollBefore;
    int wheelY; // 0 for the End key
    int scrollAfter;
};

// ViewerExtras already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TimeKeys : public ViewerExtras, public ::testing::WithParamInterface<TimeKeyCase>
{
};

TEST_P(TimeKeys, WheelStepsLikeTheArrowsAndEndGoesAsFarAsADrag)
{
    const TimeKeyCase& c = GetParam();
    if (c.period)
        m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 1), MakeDate(2018, 8, 5));
    else
        m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 3), std::nullopt);
    View().SetScrollPos(c.scrollBefore);
    if (c.wheelY == 0) {
        Key(Qt::Key_End);
    } else {
        const QPointF at(300, 100);
        // An angle of 120 is one notch of a common mouse wheel, negative when turned towards the
        // user. The pixel delta is left empty, so the angle is all the view has to go by.
        // sendEvent returns after the event is handled, so the position can be read at once.
        QWheelEvent wheel(at, View().mapToGlobal(at), QPoint(), QPoint(0, c.wheelY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
    }
    EXPECT_EQ(View().ScrollPos(), c.scrollAfter);
}

// The cases at a limit expect no movement: 0 stays 0 on a step to earlier, and 12 stays 12 on a
// step to later.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeKeys,
    ::testing::Values(TimeKeyCase{"DayWheelDownShowsLater", false, 0, -120, 1},
                      TimeKeyCase{"DayWheelUpShowsEarlier", false, 3, 120, 2},
                      TimeKeyCase{"DayWheelUpStopsAtMidnight", false, 0, 120, 0},
                      TimeKeyCase{"DayWheelDownStopsAtNoon", false, 12, -120, 12},
                      TimeKeyCase{"DayEndGoesToNoon", false, 3, 0, 12},
                      TimeKeyCase{"PeriodEndGoesToTheLastDay", true, 0, 0, 4},
                      TimeKeyCase{"PeriodWheelDownOneDay", true, 1, -120, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// 1 January to 1 August are 213 days, which the load refuses. The keys then neither keep that
// length nor move by it but show today as a single day. The period is opened again for each key,
// as the key before has left it.
TEST_F(ViewerExtras, HomeAndPagingLeaveAPeriodThatWasTooLongForToday)
{
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown}) {
        m_frame->OpenOn(std::nullopt, MakeDate(2018, 1, 1), MakeDate(2018, 8, 1));
        ASSERT_EQ(View().Readings().m_loadStatus, PeriodTooLong);
        Key(key);
        EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
        EXPECT_EQ(m_frame->m_firstDate, kToday);
        EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    }
}

// Replaces the file dialog and the message box, and records what the frame passed to them. The
// answer is m_target as it stands when the frame asks, so a test sets it before triggering an
// action.
class Saving : public ViewerExtras
{
protected:
    void SetUp() override
    {
        // Has to come first, as it makes the frame whose hooks are set below.
        ViewerExtras::SetUp();
        ASSERT_TRUE(m_out.isValid());
        m_frame->m_chooseSaveFile = [this](QWidget*, const QString&, const QString& suggested,
                                           const QString&) {
            m_suggested = suggested;
            ++m_asked;
            return m_target;
        };
        m_frame->m_showMessage = [this](QWidget*, const QString& text) { m_messages << text; };
    }

    // The hooks use these members through this. They are destroyed before the base's members, but
    // by then TearDown has already destroyed the frame that holds the hooks.
    QTemporaryDir m_out;
    QString m_target;
    QString m_suggested;
    int m_asked = 0;
    QStringList m_messages;
};

TEST_F(Saving, PictureIsTheViewAsShownAndAsTheCommandLineExportsIt)
{
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 3), std::nullopt);
    View().SetScrollPos(3);
    View().SetPressMode(2);
    m_frame->resize(1300, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const QSize client = View().contentsRect().size();
    // The pointer shows a readout on screen; the saved picture has none.
    QTest::mouseMove(&View(), View().contentsRect().topLeft() + QPoint(300, 100));
    // Makes sure that there is a readout to leave out; otherwise the comparison would prove
    // nothing about it.
    ASSERT_TRUE(View().HoverPoint().has_value());

    m_target = m_out.filePath(QStringLiteral("view.png"));
    m_frame->savePictureAction()->trigger();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_suggested, QDir(m_data.path()).filePath(QStringLiteral("vantrel-2018-08-03.png")))
        << "in the data folder";
    // Images of different pixel formats do not compare equal, and a PNG may be read back in
    // another format than it was drawn in, so both sides are brought to RGB32.
    const QImage saved = QImage(m_target).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), client);
    EXPECT_EQ(saved, RenderViewImage(View(), client.width(), client.height()));

    CommandLine cl;
    cl.action = CommandAction::Export;
    cl.folder = m_data.path();
    cl.date = DateArgument{MakeDate(2018, 8, 3), {}, false};
    cl.outputPath = m_out.filePath(QStringLiteral("cli.png"));
    // Size, press mode, scroll and altitude are set to the window's own values, since a difference
    // in what the picture is drawn from could show up in its pixels.
    cl.size = client;
    cl.pressMode = 2;
    cl.scroll = 3;
    cl.altitude = View().Settings().m_altitude;
    ASSERT_EQ(RunPictureExport(cl), 0);
    EXPECT_EQ(QImage(cl.outputPath).convertToFormat(QImage::Format_RGB32), saved);
}

TEST_F(Saving, CsvIsWhatTheCommandLineWrites)
{
    struct Case
    {
        Date first;
        std::optional<Date> second;
        const char* suggested;
    };
    for (const Case& c :
         {Case{MakeDate(2018, 8, 5), std::nullopt, "vantrel-2018-08-05.csv"},
          Case{MakeDate(2018, 8, 9), MakeDate(2018, 8, 2), "vantrel-2018-08-02_2018-08-09.csv"}}) {
        SCOPED_TRACE(c.suggested);
        m_frame->OpenOn(std::nullopt, c.first, c.second);
        // Both rounds save to the same path, so the second also shows that an existing file is
        // replaced and not added to.
        m_target = m_out.filePath(QStringLiteral("view.csv"));
        m_frame->saveCsvAction()->trigger();
        EXPECT_TRUE(m_messages.isEmpty());
        EXPECT_EQ(QFileInfo(m_suggested).fileName(), QString::fromLatin1(c.suggested));

        CommandLine cl;
        cl.action = CommandAction::Csv;
        cl.folder = m_data.path();
        // The last member says whether the second date counts; without one, an empty Date fills
        // its place.
        cl.date = DateArgument{c.first, c.second.value_or(Date{}), c.second.has_value()};
        cl.outputPath = m_out.filePath(QStringLiteral("cli.csv"));
        cl.altitude = View().Settings().m_altitude;
        ASSERT_EQ(RunReport(cl), 0);
        const QByteArray saved = Contents(m_target);
        EXPECT_EQ(saved, Contents(cl.outputPath));
        // One heading line and one line for each day: 2 to 9 August are eight days, so nine lines.
        // This also rules out that the two outputs matched only because both were empty.
        EXPECT_EQ(saved.count('\n'), c.second ? 1 + 8 : 1 + 1);
    }
}

TEST_F(Saving, NothingLoadedHasNoCsvButAPicture)
{
    m_target = m_out.filePath(QStringLiteral("nothing.csv"));
    m_frame->saveCsvAction()->trigger();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("保存するデータがありません。")});
    // The refusal comes before the file dialog, so the user is not asked for a name in vain.
    EXPECT_EQ(m_asked, 0);
    EXPECT_FALSE(QFile::exists(m_target));

    // A day without a file: still nothing to save as CSV.
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 9, 1), std::nullopt);
    m_frame->saveCsvAction()->trigger();
    EXPECT_EQ(m_messages.size(), 2);

    // The message the view shows is a picture all the same.
    m_target = m_out.filePath(QStringLiteral("message.png"));
    m_frame->savePictureAction()->trigger();
    EXPECT_EQ(m_messages.size(), 2);
    const QSize client = View().contentsRect().size();
    EXPECT_EQ(QImage(m_target).convertToFormat(QImage::Format_RGB32),
              RenderViewImage(View(), client.width(), client.height()));
}

// The first value chooses picture or CSV, the second a missing folder or a size limit.
class SaveFailure : public Saving, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

TEST_P(SaveFailure, SaysSoAndLeavesTheOldFile)
{
    const auto [picture, missingFolder] = GetParam();
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 5), std::nullopt);
    QAction* action = picture ? m_frame->savePictureAction() : m_frame->saveCsvAction();
    const QByteArray old = "kept as it was\n";
    if (missingFolder) {
        m_target = m_out.filePath(QStringLiteral("no such folder/out.dat"));
        action->trigger();
    } else {
        m_target = m_out.filePath(QStringLiteral("out.dat"));
        Append(m_target, old);
        // Lives only to the end of this block, so the checks below run without the limit.
        FileSizeLimit limit(64); // both outputs are longer
        action->trigger();
    }
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("ファイルを保存できませんでした。\n") +
                                         m_target + QLatin1Char('\n')))
        << m_messages[0].toStdString();
    // The 1 is the line break after the path; anything longer means that a reason was added.
    EXPECT_GT(m_messages[0].size(),
              QStringLiteral("ファイルを保存できませんでした。\n").size() + m_target.size() + 1)
        << "the reason follows the path";
    // With no folder there is no old file whose contents could be compared.
    if (missingFolder)
        return;
    EXPECT_EQ(Contents(m_target), old);
    // The old file is alone in the folder, so the failed save has left no partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList{"out.dat"});

    // The command line's writers share the guard against a commit that lost bytes.
    CommandLine cl;
    cl.action = picture ? CommandAction::Export : CommandAction::Csv;
    cl.folder = m_data.path();
    cl.date = DateArgument{MakeDate(2018, 8, 5), {}, false};
    cl.outputPath = m_target;
    {
        FileSizeLimit limit(64);
        // Both functions return 0 on success, so any other value reports the failed write.
        EXPECT_NE(picture ? RunPictureExport(cl) : RunReport(cl), 0);
    }
    EXPECT_EQ(Contents(m_target), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailure,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             // Puts the two values into words, such as PictureIntoMissingFolder or
                             // CsvOverASizeLimit.
                             return std::string(std::get<0>(info.param) ? "Picture" : "Csv") +
                                    (std::get<1>(info.param) ? "IntoMissingFolder"
                                                             : "OverASizeLimit");
                         });

} // namespace
