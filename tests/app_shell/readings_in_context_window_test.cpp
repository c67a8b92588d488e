/*
 * Tests the two views that set readings against other years: a single day together with the same
 * day in other years, and whole years side by side. A main frame runs over a temporary folder of
 * one-reading files, with its dialogs answered by hooks. Both kinds of data are read off the UI
 * thread, so a test runs the event loop until they are there before it looks at them. The expected
 * numbers follow from the seven readings written in SetUp, and a change there moves results in
 * many tests. The last test uses the loader by itself.
 */
#include "altitude_dlg.h"
#include "command_line.h"
#include "command_line_picture.h"
#include "date_dlg.h"
#include "live_file_watch.h"
#include "main_frame.h"
#include "profile_store.h"
#include "range_tables.h"
#include "view_image.h"
#include "year_stats_dlg.h"
#include "years_layout.h"
#include "years_report.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ProfileKeys;

// The date on the frame's clock; 10 August has a reading in 2016, 2017 and 2018.
const Date kToday = MakeDate(2018, 8, 10);

// For 10 August 2018 the name is vantrel20180810.csv.
QString ReadingsPath(const QString& folder, Date date)
{
    const DateParts d = SplitDate(date);
    return QDir(folder).filePath(
        QString::asprintf("vantrel%04d%02d%02d.csv", d.year, d.month, d.day));
}

// Takes the minute of the day: 600 and 30.0 give "10:00:00,30.0,55.0,1001.2". Humidity and
// pressure are the same in each line, so between years just the temperature differs.
QByteArray Line(int minute, double temperature)
{
    return QString::asprintf("%02d:%02d:00,%.1f,55.0,1001.2\r\n", minute / 60, minute % 60,
                             temperature)
        .toLatin1();
}

// Appending creates a file that is not there yet, so this both fills the folder and lets a file
// grow under a running frame.
void Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A frame whose today is 10 August 2018 over a folder with one reading at 10:00 on a few
// days of three years.
class ContextWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_data.isValid());
        m_profile.WriteProfileString(kDataFolder, m_data.path());
        // The last reading lies after today: the day can be opened, but a range that ends today
        // leaves it out. With 29 February, 2016 has two days and a mean of (5.0 + 20.0) / 2 =
        // 12.5.
        const std::pair<Date, double> readings[] = {
            {MakeDate(2016, 2, 29), 5.0},  {MakeDate(2016, 8, 10), 20.0},
            {MakeDate(2017, 8, 10), 24.0}, {MakeDate(2017, 8, 11), 25.0},
            {MakeDate(2018, 8, 9), 27.0},  {kToday, 30.0},
            {MakeDate(2018, 8, 11), 26.0}};
        for (const auto& [date, temperature] : readings)
            Append(ReadingsPath(m_data.path(), date), Line(600, temperature));
        NewFrame();
    }
    void TearDown() override
    {
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }

    // Makes a frame that has opened no date yet. A second call within a test acts as a new start
    // of the program on the same profile.
    void NewFrame()
    {
        m_frame = std::make_unique<CMainFrame>(m_profile);
        m_frame->m_today = [] { return kToday; };
    }

    CChildView& View() { return m_frame->m_view; }
    // The other years shown, once those on their way (read off the UI thread) have arrived.
    const DayHistory* History()
    {
        // After this wait a null result means that there are no other years, not that they are
        // still being read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_frame->m_readings.LoadingHistory(); }, 10000));
        // The view's readings own the history, so the pointer has to be fetched again after
        // another load.
        return View().Readings().m_history.get();
    }

    QByteArray ProfileText()
    {
        QFile file(m_profile.FileName());
        // A file that cannot be opened reads as empty, so a profile that was not written counts as
        // one without the key.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The years from `first` to `last` chosen with the menu; waits until they are shown.
    void ChooseYears(Date first, Date last)
    {
        m_prompts.clear();
        // The number of prompts seen picks the answer: `first`, then `last`, and a cancel for a
        // further dialog.
        m_frame->m_runDateDialog = [this, first, last](CDateDlg& dialog) {
            m_prompts << dialog.m_prompt;
            dialog.m_date = m_prompts.size() == 1 ? first : last;
            return int(m_prompts.size() <= 2 ? QDialog::Accepted : QDialog::Rejected);
        };
        m_frame->m_years.yearsAction()->trigger();
        // Expects a view that shows no years yet, since an almanac already there would end the
        // wait at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return View().Readings().m_almanac != nullptr; }, 10000));
    }

    ProfileStore m_profile;
    QTemporaryDir m_data;
    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_prompts;
};

// ---- the same day in other years ----

TEST_F(ContextWindow, TheSettingIsOffUntilChosenAndThenRemembered)
{
    EXPECT_FALSE(m_frame->historyAction()->isChecked());
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_EQ(History(), nullptr);
    // A shift to look for afterwards: the reload that the setting causes must not move the view.
    View().SetScrollPos(3);

    m_frame->historyAction()->trigger();
    EXPECT_TRUE(m_frame->historyAction()->isChecked());
    EXPECT_EQ(m_profile.GetProfileInt(kShowOtherYears), 1);
    ASSERT_NE(History(), nullptr) << "the day shown is loaded again with its other years";
    // 2018 is the year of the day shown and does not count among the others.
    EXPECT_EQ(History()->years, (std::vector<int>{2016, 2017}));
    // Index 600 is 10:00, where both other years have a reading.
    EXPECT_EQ(History()->yearCount[600], 2);
    EXPECT_EQ(View().ScrollPos(), 3);

    m_frame->historyAction()->trigger();
    EXPECT_EQ(History(), nullptr);
    EXPECT_EQ(m_profile.GetProfileInt(kShowOtherYears), 0);

    m_frame->historyAction()->trigger();
    // The new frame has to take the setting from the profile, as nothing else links it to the old
    // one.
    NewFrame();
    EXPECT_TRUE(m_frame->historyAction()->isChecked());
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_NE(History(), nullptr);
}

TEST_F(ContextWindow, ForOneRunTheProfileKeepsItsValue)
{
    m_frame->UseHistoryForThisRun();
    EXPECT_TRUE(m_frame->historyAction()->isChecked());
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    EXPECT_NE(History(), nullptr);
    m_frame->close();
    m_frame.reset();
    // Read after the frame is closed and destroyed, so that anything written on closing is in the
    // text. The key itself is looked for, because even a stored 0 would be a write.
    EXPECT_FALSE(ProfileText().contains("DayHistory"));

    // A frame in which nothing was switched must not write its default either.
    NewFrame();
    EXPECT_FALSE(m_frame->historyAction()->isChecked());
    m_frame->close();
    m_frame.reset();
    EXPECT_FALSE(ProfileText().contains("DayHistory")) << "written only when it changes";
}

TEST_F(ContextWindow, EveryLoadOfADayBringsItsOtherYears)
{
    m_frame->historyAction()->trigger();
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    ASSERT_NE(History(), nullptr);

    // Moves on to 11 August, which has a reading in 2017 but none in 2016.
    QTest::keyClick(&View(), Qt::Key_PageDown);
    ASSERT_NE(History(), nullptr);
    EXPECT_EQ(History()->years, std::vector<int>{2017}) << "11 August";

    // Goes back to today, so that the file about to grow is the one shown.
    QTest::keyClick(&View(), Qt::Key_Home);
    Append(ReadingsPath(m_data.path(), kToday), Line(601, 31.0));
    // The test opens nothing here: the frame has to notice the longer file by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().Readings().m_day->present[601] == 1; }, 4000));
    ASSERT_NE(History(), nullptr) << "the live follow";
    EXPECT_EQ(History()->years, (std::vector<int>{2016, 2017}));

    const float before = History()->seaLevelPressure.mean[600];
    m_frame->m_settingsCommands.m_runAltitudeDlg = [](CAltitudeDlg& dialog) {
        dialog.m_altitude = 1000;
        return int(QDialog::Accepted);
    };
    m_frame->altitudeAction()->trigger();
    ASSERT_NE(History(), nullptr);
    // The other years must be reduced with the new altitude as well, or they would lie far below
    // the day's own curve.
    EXPECT_GT(History()->seaLevelPressure.mean[600], before + 50) << "reduced from 1000 m";

    // A period has no other years, and switching the setting leaves it as it is.
    m_frame->OpenOn(std::nullopt, kToday, MakeDate(2018, 8, 8));
    EXPECT_EQ(History(), nullptr);
    // The address of the shown readings serves as the sign of a load, since another load would put
    // other readings in their place.
    const ShownReadings* shown = &View().Shown();
    m_frame->historyAction()->trigger();
    EXPECT_EQ(&View().Shown(), shown) << "nothing loaded again";
}

TEST_F(ContextWindow, TheReadoutNamesTheNormalAndTheDifferenceFromIt)
{
    m_frame->historyAction()->trigger();
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    ASSERT_NE(History(), nullptr);
    // Midnight is at x = 60 and a minute takes one pixel, as 60 + 1440 fit into 1600; x = 660 is
    // therefore 10:00.
    const QStringList lines = View().ReadoutAt(QPoint(60 + 600, 100), 1600, 600);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[6], QStringLiteral("平年 (2年の平均)"));
    // The normal is (20.0 + 24.0) / 2 = 22.0, and today's 30.0 lies 8.0 above it. The humidity is
    // the same in all three years, and its difference of zero is shown without a sign.
    EXPECT_EQ(lines[7], QStringLiteral("温度 22.0 ℃ 平年差 +8.0 ℃"));
    EXPECT_EQ(lines[8], QStringLiteral("湿度 55.0 % 平年差 0.0 %"));
}

// ---- the years side by side ----

TEST_F(ContextWindow, YearsChosenWithTwoDialogsLoadInTheBackgroundAndShow)
{
    m_frame->resize(1200, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    EXPECT_FALSE(m_frame->m_years.yearStatsAction()->isEnabled());

    ChooseYears(MakeDate(2016, 1, 1), kToday);
    EXPECT_EQ(m_prompts, (QStringList{QStringLiteral("年比較の最初の日付を選んでください。"),
                                      QStringLiteral("年比較の最後の日付を選んでください。")}));
    EXPECT_EQ(m_frame->m_dateMode, DateMode::Years);
    EXPECT_TRUE(View().ShowsGraphs());
    EXPECT_TRUE(m_frame->m_years.yearStatsAction()->isEnabled());
    ASSERT_NE(m_frame->m_longRange.progressBar(), nullptr);
    // The years share the long range's progress bar, which counts days: 366 + 365 + 222 = 953.
    EXPECT_EQ(m_frame->m_longRange.progressBar()->maximum(),
              int((kToday - MakeDate(2016, 1, 1)).count()) + 1);
    // Refers into the readings shown. The double-click at the end replaces them, so the almanac is
    // used before that.
    const Almanac& almanac = *View().Readings().m_almanac;
    ASSERT_EQ(almanac.years.size(), 3u);

    // The window's picture is --export's.
    CommandLine cl;
    cl.action = CommandAction::Export;
    cl.folder = m_data.path();
    cl.date = DateArgument{MakeDate(2016, 1, 1), kToday, true};
    cl.years = true;
    cl.outputPath = m_data.filePath(QStringLiteral("years.png"));
    cl.size = QSize(1200, 500);
    ASSERT_EQ(RunPictureExport(cl), 0);
    EXPECT_EQ(RenderViewImage(View(), 1200, 500).convertToFormat(QImage::Format_RGB32),
              QImage(cl.outputPath).convertToFormat(QImage::Format_RGB32));

    // Saving the CSV writes the years' text under a name of its own.
    QString suggested;
    m_frame->m_chooseSaveFile = [&](QWidget*, const QString&, const QString& name, const QString&) {
        suggested = QFileInfo(name).fileName();
        return m_data.filePath(suggested);
    };
    m_frame->OnSaveCsv();
    EXPECT_EQ(suggested, QStringLiteral("vantrel-years-2016-01-01_2018-08-10.csv"));
    QFile csv(m_data.filePath(suggested));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), YearsCsv(almanac));

    // The readout and the double-click over 10 August.
    const int width = View().contentsRect().width();
    // Counted from 0 in a calendar that has a 29 February for every year: 213 days to the end of
    // July and 9 more make 222.
    const int august10 = 31 + 29 + 31 + 30 + 31 + 30 + 31 + 9;
    // One pixel inside the column; the next line makes sure that rounding has not put it into a
    // neighbouring day.
    const int x = CalendarColumnLeft(august10, width) + 1;
    ASSERT_EQ(CalendarDayUnderX(x, width), august10);
    const QStringList lines = View().ReadoutAt(QPoint(x, 100), width, 500);
    // The last three lines, from index 2, belong to the three years.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("08月10日"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2016年 温度 20.0 ℃ 湿度 55.0 %")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2018年 温度 30.0 ℃")));

    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier,
                       View().contentsRect().topLeft() + QPoint(x, 100));
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    EXPECT_EQ(m_frame->m_firstDate, kToday) << "the latest year with readings that day";
    EXPECT_EQ(View().Readings().m_day->temperature[600], 30.0f);
    EXPECT_FALSE(m_frame->m_years.yearStatsAction()->isEnabled());
}

TEST_F(ContextWindow, CancelledSecondDialogChangesNothing)
{
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    int dialogs = 0;
    m_frame->m_runDateDialog = [&](CDateDlg& dialog) {
        // Set in both dialogs, so the cancelled one carries a date too, which must be ignored.
        dialog.m_date = MakeDate(2016, 1, 1);
        return int(++dialogs == 1 ? QDialog::Accepted : QDialog::Rejected);
    };
    m_frame->m_years.yearsAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 2; }, 5000));
    QCoreApplication::sendPostedEvents(); // a stage that a cancel failed to end would run now
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    // The years are loaded by the long range's loader, so that is the one that must be idle.
    EXPECT_FALSE(m_frame->m_longRange.loader().IsRunning());
}

TEST_F(ContextWindow, YearStatisticsListEachYearAndCopyTheTable)
{
    ChooseYears(MakeDate(2016, 1, 1), kToday);
    int shown = 0;
    m_frame->m_years.m_runYearStatsDlg = [&](CYearStatsDlg& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("年の統計"));
        QTableWidget& table = *dialog.m_table;
        EXPECT_EQ(table.rowCount(), 3);
        // Eight columns hold the year, its number of days, the mean with its difference, and the
        // extremes with their dates. Six counts of days and six runs of such days follow.
        EXPECT_EQ(table.columnCount(), 8 + 6 + 6);
        // A day's one reading is its minimum, maximum and mean. 2018: 27.0 on the 9th and
        // 30.0 on the 10th; all years' mean (12.5 + 24.5 + 28.5) / 3.
        QStringList row2018;
        for (int c = 0; c < table.columnCount(); ++c)
            row2018 << table.item(2, c)->text();
        // The years' mean is 65.5 / 3 = 21.83, and 28.50 lies 6.67 above it. Both days reach 25,
        // so that count is 2 with a run from the 9th, while 30 is reached once. A count of 0
        // leaves its run empty.
        EXPECT_EQ(row2018, (QStringList{"2018",
                                        "2",
                                        "28.50",
                                        "+6.67",
                                        "30.0",
                                        "2018年08月10日",
                                        "27.0",
                                        "2018年08月09日",
                                        "2",
                                        "1",
                                        "0",
                                        "2",
                                        "0",
                                        "0",
                                        "2日 (2018年08月09日から)",
                                        "1日 (2018年08月10日から)",
                                        "",
                                        "2日 (2018年08月09日から)",
                                        "",
                                        ""}));
        // 25.0 on 11 August 2017 is a 夏日 and a 熱帯夜, 24.0 the day before neither.
        EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral("+2.67"));
        EXPECT_EQ(table.item(1, 8)->text(), QStringLiteral("1"));
        EXPECT_EQ(table.item(1, 11)->text(), QStringLiteral("1"));
        // 2016 has the mean 12.5, which is 9.33 below 21.83; 2017 above has 24.5, which is 2.67
        // over it.
        EXPECT_EQ(table.item(0, 3)->text(), QStringLiteral("-9.33"));

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(dialog.m_copyButton, Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied, TabSeparatedText(YearTable(*View().Readings().m_almanac)));
        // One heading line and three years.
        EXPECT_EQ(copied.count(QLatin1Char('\n')), 4);
        EXPECT_TRUE(copied.startsWith(QStringLiteral("年\tデータのある日\t平均気温 ℃\t")));
        // The copied row must be the text of the table's cells, with the empty ones kept between
        // their tabs.
        EXPECT_TRUE(copied.contains(row2018.join(QLatin1Char('\t')) + QLatin1Char('\n')));
        return int(QDialog::Accepted);
    };
    m_frame->m_years.yearStatsAction()->trigger();
    EXPECT_EQ(shown, 1);
}

TEST(LongRangeLoaderAlmanac, IsBuiltOnlyWhenAsked)
{
    QTemporaryDir empty;
    LongRangeLoader loader;
    std::vector<bool> built;
    QObject::connect(
        &loader, &LongRangeLoader::finished,
        [&](std::shared_ptr<LongRange>, LongRangeStatus, std::shared_ptr<const Almanac> almanac) {
            built.push_back(almanac != nullptr);
            if (almanac) {
                // December 2000 to January 2001 touches two years, and both are listed although
                // the folder has no files.
                EXPECT_EQ(almanac->years.size(), 2u);
            }
        });
    const std::string folder = QFile::encodeName(empty.path()).toStdString();
    for (const bool ask : {true, false}) {
        loader.Start(folder, MakeDate(2000, 12, 1), MakeDate(2001, 1, 31), 173, ask);
        // Waited for before the next round, because a new Start would drop the result of the one
        // before.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.IsRunning(); }, 10000));
    }
    EXPECT_EQ(built, (std::vector<bool>{true, false}));
}

} // namespace
