/*
 * Drives a real main frame over a temporary folder of small reading files to test the long-range
 * view. Hooks on the frame replace its dialogs, so a test answers them in code and then looks at
 * the frame's mode, the view's readings and the status area. A range is asked for in two stages of
 * one dialog each, the second queued through the event loop, and is then loaded on another thread.
 * The event loop must therefore run before a result can show. The last test uses the loader
 * without a window.
 */
#include "altitude_dlg.h"
#include "command_line.h"
#include "command_line_picture.h"
#include "date_dlg.h"
#include "long_range_columns.h"
#include "long_range_layout.h"
#include "long_range_records.h"
#include "long_range_report.h"
#include "long_range_zoom.h"
#include "main_frame.h"
#include "profile_store.h"
#include "range_tables.h"
#include "records_dlg.h"
#include "view_image.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ProfileKeys;

// The week crosses the end of a month, so the month table gets three days in January and three in
// February.
const Date kFirst = MakeDate(2018, 1, 28);
const Date kLast = MakeDate(2018, 2, 3);
// Has no file but still belongs to the range: it must show as a gap, and the day count stays 7.
const Date kMissing = MakeDate(2018, 1, 31);
// Lies outside the week, so a dialog opened on today cannot be mistaken for one opened on a date
// shown.
const Date kToday = MakeDate(2019, 3, 14); // the frame's clock

// A frame over a week of files, 2018-01-28 to 2018-02-03 without the 31st, showing the 1st of
// February as one day.
class LongRangeWindow : public ::testing::Test
{
protected:
    // The folder is filled and named in the profile before the frame is made, and 1 February is
    // opened last, so a test starts from one loaded day.
    void SetUp() override
    {
        // A profile file left from an earlier run would change the settings the frame starts with.
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_data.isValid());
        m_profile.WriteProfileString(kDataFolder, m_data.path());
        for (Date d = kFirst; d <= kLast; d += std::chrono::days{1}) {
            if (d == kMissing)
                continue;
            // The file is named by its date: 28 January becomes vantrel20180128.csv.
            const DateParts p = SplitDate(d);
            QFile file(QDir(m_data.path())
                           .filePath(QString::asprintf("vantrel%04d%02d%02d.csv", p.year, p.month,
                                                       p.day)));
            // Both temperatures come from the last digit of the day: the 29th gets 9.5 and 19.0,
            // but the 30th starts over with 0.5 and 10.0. The warmest and the coldest reading thus
            // fall on neighbouring days, which the records test relies on.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // A warmer afternoon each day.
            file.write(
                QString::asprintf("06:00:00,%d.5,60.0,1000.0\r\n14:00:00,%d.0,40.0,1004.0\r\n",
                                  p.day % 10, 10 + p.day % 10)
                    .toLatin1());
        }
        m_frame = std::make_unique<CMainFrame>(m_profile);
        m_frame->m_today = [] { return kToday; };
        m_frame->OpenOn(std::nullopt, MakeDate(2018, 2, 1), std::nullopt);
    }
    void TearDown() override
    {
        // The frame goes before the file, so that whatever it may write while it is destroyed is
        // removed too.
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }

    CChildView& View() { return m_frame->m_view; }
    LongRangeCommands& Commands() { return m_frame->m_longRange; }

    // The two dialogs answered with OK on `first` and `last`, or キャンセル where none is given.
    void Answer(std::optional<Date> first, std::optional<Date> last)
    {
        // The hook chooses its answer by the number of prompts seen, so a second use within a test
        // has to start from an empty list.
        m_prompts.clear();
        m_openedOn.clear();
        // The dates are captured by copy, since the hook runs after Answer has returned.
        m_frame->m_runDateDialog = [this, first, last](CDateDlg& dialog) {
            // Recorded before the answer is chosen: the first dialog finds a size of 1 and takes
            // `first`.
            m_prompts << dialog.m_prompt;
            // Read before the answer below overwrites the date the dialog was opened on.
            m_openedOn.push_back(dialog.m_date);
            // A third dialog (a stage queued by a test that ran it itself) is cancelled.
            const std::optional<Date> day = m_prompts.size() == 1   ? first
                                            : m_prompts.size() == 2 ? last
                                                                    : std::nullopt;
            if (!day)
                return int(QDialog::Rejected);
            dialog.m_date = *day;
            return int(QDialog::Accepted);
        };
    }

    // Chooses the range with the menu and waits until it is shown (a range shown before it
    // is not).
    void ChooseRange(Date first, Date last)
    {
        Answer(first, last);
        Commands().longRangeAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const LoadedReadings& r = View().Readings();
                // The status is Cancelled while a range is still loading. The dates are compared
                // in order because the dialogs may be answered backwards: 3 February, then 28
                // January, must give 7 days from 28 January.
                return r.m_longRangeStatus != LongRangeStatus::Cancelled &&
                       r.m_longRange.first == std::min(first, last) &&
                       r.m_longRange.dayCount == PeriodDayCount(first, last);
            },
            10000));
    }

    ProfileStore m_profile;
    QTemporaryDir m_data;
    // Declared after the profile and the folder, so it is destroyed before them even without
    // TearDown.
    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_prompts;
    std::vector<Date> m_openedOn;
};

TEST_F(LongRangeWindow, TwoDialogsInEitherOrderThenTheRangeLoadsAndShows)
{
    m_frame->resize(1200, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // Measured before there is a status area, for the comparison at the end of the test.
    const QSize dayClient = View().contentsRect().size();
    EXPECT_TRUE(m_frame->findChildren<QStatusBar*>().isEmpty());

    ChooseRange(kLast, kFirst);
    EXPECT_EQ(m_prompts, (QStringList{QStringLiteral("長期表示の最初の日付を選んでください。"),
                                      QStringLiteral("長期表示の最後の日付を選んでください。")}));
    EXPECT_EQ(m_openedOn, (std::vector<Date>{kToday, kToday})) << "on the frame's today";
    EXPECT_EQ(m_frame->m_dateMode, DateMode::LongRange);
    // The frame keeps the dates as they were answered, the later one first; it is the loaded range
    // that is put in order.
    EXPECT_EQ(m_frame->m_firstDate, kLast);
    EXPECT_EQ(m_frame->m_secondDate, kFirst);
    EXPECT_EQ(View().Readings().m_longRangeStatus, LongRangeStatus::Loaded);
    // Both ends count, and so does the missing 31st.
    EXPECT_EQ(View().Readings().m_longRange.dayCount, 7);
    EXPECT_TRUE(View().ShowsGraphs());
    EXPECT_TRUE(Commands().recordsAction()->isEnabled());
    ASSERT_NE(Commands().statusArea(), nullptr);
    EXPECT_TRUE(Commands().statusArea()->isVisible());
    EXPECT_FALSE(Commands().progressBar()->isVisible()) << "only while loading";

    // The window's picture is --export's.
    const QString png = m_data.filePath(QStringLiteral("long.png"));
    CommandLine cl;
    cl.action = CommandAction::Export;
    cl.folder = m_data.path();
    cl.date = DateArgument{kFirst, kLast, true};
    cl.longRange = true;
    cl.outputPath = png;
    // The same size goes to RenderViewImage below, because the layout depends on it.
    cl.size = QSize(1200, 500);
    ASSERT_EQ(RunPictureExport(cl), 0);
    // Both pictures are brought to one format: QImage's comparison looks at the format too, and a
    // PNG may be read back in another.
    EXPECT_EQ(RenderViewImage(View(), 1200, 500).convertToFormat(QImage::Format_RGB32),
              QImage(png).convertToFormat(QImage::Format_RGB32));

    // The readout of a day and of the missing one; 1140 / 7 pixels is cut to 24.
    const QSize client = View().contentsRect().size();
    // The plot starts at x = 60, so 60 + 5 lies in the first day's column. ReadoutAt counts from
    // the contents rectangle, while the mouse event below needs the rectangle's top left added.
    const QStringList day0 = View().ReadoutAt(QPoint(60 + 5, 100), client.width(), client.height());
    ASSERT_EQ(day0.size(), 6);
    EXPECT_EQ(day0[0], QStringLiteral("2018年01月28日"));
    EXPECT_EQ(day0[1], QStringLiteral("データ 2分"));
    // The 28th has 8.5 and 18.0, and their mean of 13.25 is shown as 13.3.
    EXPECT_EQ(day0[2], QStringLiteral("温度 8.5～18.0 ℃ 平均 13.3 ℃"));
    // Three columns of 24 pixels further on is the fourth day, the 31st.
    EXPECT_EQ(View().ReadoutAt(QPoint(60 + 3 * 24 + 5, 100), client.width(), client.height()),
              (QStringList{QStringLiteral("2018年01月31日"), QStringLiteral("データなし")}));

    // A double-click opens the day under it, and the status area goes with the mode.
    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier,
                       View().contentsRect().topLeft() + QPoint(60 + 5 * 24 + 5, 100));
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    // The click hit column 5, counted from 0, and 28 January plus five days is 2 February.
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 2, 2));
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    // The index is the minute of the day: 14 * 60 = 840 is the afternoon reading.
    EXPECT_TRUE(View().Readings().m_day->present[14 * 60]);
    EXPECT_FALSE(Commands().statusArea()->isVisible());
    EXPECT_FALSE(Commands().recordsAction()->isEnabled());
    // The layout follows the hidden status area once the window has handled the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View().contentsRect().size() == dayClient; }, 5000))
        << "the view keeps the room of the hidden status area";
}

// One way to cancel the two dialogs: an empty date stands for キャンセル, and `dialogs` is the number
// of dialogs that open in all.
struct CancelCase
{
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    std::optional<Date> first;
    std::optional<Date> last;
    // 1 when the first dialog is cancelled, because the second must then stay closed.
    int dialogs;
};

class CancelledRange : public LongRangeWindow, public ::testing::WithParamInterface<CancelCase>
{
};

// A cancel at either stage must leave the day as it was, start no load and bring up no status
// area.
TEST_P(CancelledRange, ChangesNothing)
{
    const CancelCase& c = GetParam();
    Answer(c.first, c.last);
    Commands().longRangeAction()->trigger();
    // The second dialog comes through the event loop, so its count is waited for and not read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_prompts.size() == c.dialogs; }, 5000));
    QCoreApplication::sendPostedEvents(); // a stage that a cancel failed to end would run now
    EXPECT_EQ(m_prompts.size(), c.dialogs);
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2018, 2, 1));
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    EXPECT_FALSE(Commands().loader().IsRunning());
    // The status area appears with a range, so a null pointer shows that the request ended before
    // that point.
    EXPECT_EQ(Commands().statusArea(), nullptr);
}

// The first case still holds an answer for the second dialog: if that dialog did open, the count
// would become 2 and the test would fail.
INSTANTIATE_TEST_SUITE_P(Dialogs, CancelledRange,
                         ::testing::Values(CancelCase{"FirstCancelled", std::nullopt, kLast, 1},
                                           CancelCase{"SecondCancelled", kFirst, std::nullopt, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LongRangeWindow, RecordsDialogShowsTheRecordsAndCopiesTheMonthTable)
{
    ChooseRange(kFirst, kLast);
    // A reference into the view's readings; it holds because no other range is loaded during the
    // test.
    const LongRange& range = View().Readings().m_longRange;
    // The checks sit inside the hook and would simply not run if the dialog did not open, so the
    // openings are counted.
    int shown = 0;
    Commands().m_runRecordsDlg = [&](CRecordsDlg& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("記録"));
        // The warmest afternoon is the 29th's 19.0, the coldest morning the 30th's 0.5.
        EXPECT_EQ(dialog.m_recordTable->item(0, 0)->text(), QStringLiteral("最高気温"));
        EXPECT_EQ(dialog.m_recordTable->item(0, 1)->text(), QStringLiteral("19.0 ℃"));
        EXPECT_EQ(dialog.m_recordTable->item(0, 2)->text(), QStringLiteral("2018年01月29日"));
        EXPECT_EQ(dialog.m_recordTable->item(1, 1)->text(), QStringLiteral("0.5 ℃"));
        EXPECT_EQ(dialog.m_recordTable->item(1, 2)->text(), QStringLiteral("2018年01月30日"));
        EXPECT_EQ(dialog.m_monthTable->rowCount(), 12);
        EXPECT_EQ(dialog.m_monthTable->item(0, 0)->text(), QStringLiteral("1月"));
        // January has files for the 28th to the 30th and February for the 1st to the 3rd. March
        // has none but keeps its row, with 0 days.
        EXPECT_EQ(dialog.m_monthTable->item(0, 1)->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.m_monthTable->item(1, 1)->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.m_monthTable->item(2, 1)->text(), QStringLiteral("0"));
        // Emptied first, so that text left on the clipboard cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(dialog.m_copyButton, Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied, TabSeparatedText(MonthTable(range)));
        // One heading line and twelve months, each ended by a line feed.
        EXPECT_EQ(copied.count(QLatin1Char('\n')), 13);
        EXPECT_TRUE(copied.startsWith(QStringLiteral("月\t日数\t気温 日最高の平均\t")));
        return int(QDialog::Accepted);
    };
    Commands().recordsAction()->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(LongRangeWindow, SavesThePictureAndTheDailySummary)
{
    ChooseRange(kFirst, kLast);
    QStringList suggested;
    // Accepts the suggested name but saves into the temporary folder, so that both the suggestion
    // and the written file can be checked.
    m_frame->m_chooseSaveFile = [&](QWidget*, const QString&, const QString& name, const QString&) {
        suggested << QFileInfo(name).fileName();
        return m_data.filePath(QFileInfo(name).fileName());
    };
    m_frame->OnSaveCsv();
    m_frame->OnSavePicture();
    EXPECT_EQ(suggested, (QStringList{QStringLiteral("vantrel-2018-01-28_2018-02-03.csv"),
                                      QStringLiteral("vantrel-2018-01-28_2018-02-03.png")}));
    QFile csv(m_data.filePath(suggested[0]));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const LongRange& range = View().Readings().m_longRange;
    // The file must hold the very bytes the report function makes from the range on screen.
    EXPECT_EQ(csv.readAll().toStdString(), LongRangeCsv(range.first, range.days));
    // The saved picture takes the view's present size, whereas the export is told one.
    EXPECT_EQ(QImage(m_data.filePath(suggested[1])).size(), View().contentsRect().size());
}

TEST_F(LongRangeWindow, ACenturyReportsItsProgressAndANewDateStopsItAtOnce)
{
    // A century of missing files: every day is a failed open, and the bar follows them.
    const Date from = MakeDate(1918, 1, 1);
    // Both ends count, so a last day kMaxLongRangeDays - 1 after the first gives a range of
    // exactly kMaxLongRangeDays.
    const Date to = from + std::chrono::days{kMaxLongRangeDays - 1};
    ChooseRange(from, to);
    ASSERT_NE(Commands().progressBar(), nullptr);
    EXPECT_EQ(Commands().progressBar()->maximum(), kMaxLongRangeDays);
    // The bar ends full although the files are missing: a day that cannot be opened counts as
    // done.
    EXPECT_EQ(Commands().progressBar()->value(), kMaxLongRangeDays);
    EXPECT_EQ(View().Readings().m_longRangeStatus, LongRangeStatus::Loaded);
    EXPECT_TRUE(View().ShowsGraphs()) << "a range without readings is drawn, with gaps";

    // The same again, and before its result can arrive another date is chosen.
    Answer(to, from);
    // Stage 0 takes the first date and queues stage 1, which the next line runs without waiting
    // for the queue. No events are handled from there until OpenOn, so the load's result cannot
    // have been delivered yet.
    Commands().OnLongRangeRequest(0);
    Commands().OnLongRangeRequest(1); // the second stage here and now: the load starts
    EXPECT_TRUE(Commands().loader().IsRunning());
    EXPECT_FALSE(View().ShowsGraphs()) << "the view says that the range is loading";
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 2, 1), std::nullopt);
    // Checked without a wait: opening the date has to stop the load itself.
    EXPECT_FALSE(Commands().loader().IsRunning());
    // The stopped load's thread has ended: all it posted arrives now, and is dropped.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_frame->m_dateMode, DateMode::OneDay);
    // A late result let through would have changed this status.
    EXPECT_EQ(View().Readings().m_longRangeStatus, LongRangeStatus::Cancelled);
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
}

TEST_F(LongRangeWindow, ANewAltitudeKeepsTheShiftOfAScrolledRange)
{
    // Five years at a pixel a day do not fit 1140 pixels: the range is shifted by months.
    m_frame->resize(1200, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const Date from = MakeDate(2013, 2, 1);
    ChooseRange(from, kLast);
    // 28 January 2018 is 1822 days after 1 February 2013 and one of the few days here with a file.
    const std::size_t day = std::size_t((kFirst - from).count());
    // Copied as a number, since the new altitude loads the range again.
    const float before = View().Readings().m_longRange.days[day].seaLevelPressure.mean;
    // At a pixel a day the range takes 1829 pixels, so there is something to scroll.
    View().SetZoomLevel(1);
    const int shift = MonthStartDay(from, 7);
    View().SetScrollPos(shift);

    m_frame->m_settingsCommands.m_runAltitudeDlg = [](CAltitudeDlg& dialog) {
        dialog.m_altitude = 1000;
        return int(QDialog::Accepted);
    };
    m_frame->altitudeAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return View().Readings().m_longRangeStatus != LongRangeStatus::Cancelled; }, 10000));
    // Pressure falls by roughly 100 hPa over the first 1000 m, so a rise of more than 50 proves a
    // new reduction without fixing its exact result.
    EXPECT_GT(View().Readings().m_longRange.days[day].seaLevelPressure.mean, before + 50)
        << "reduced from 1000 m";
    EXPECT_EQ(View().ScrollPos(), shift)
        << "the same months, as a day and a period keep their shift";
    EXPECT_EQ(View().ZoomLevel(), 1) << "and the same zoom";

    // The zoom and the shift are kept for a reload of the same dates; other dates must drop them.
    ChooseRange(kFirst, kLast);
    EXPECT_EQ(View().ZoomLevel(), kWholeRange) << "another range starts whole";
    EXPECT_EQ(View().ScrollPos(), 0);
}

TEST_F(LongRangeWindow, ADoubleClickOnAColumnOfSeveralDaysOpensThemAsAPeriod)
{
    m_frame->resize(1200, 700);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // Ten years to the week of files: the whole range spreads its days over the plot's pixels,
    // two or more a column.
    const Date from = MakeDate(2008, 2, 1);
    ChooseRange(from, kLast);
    const int dayCount = int((kLast - from).count()) + 1;
    const int plot = View().contentsRect().width() - 60;
    // 3656 days over about 1140 pixels make three or four days a column.
    ASSERT_GE(dayCount, 2 * plot);
    ASSERT_EQ(View().ZoomLevel(), kWholeRange);
    // The column that holds the 1st of February 2018.
    const int column = SpreadColumnOf(int((MakeDate(2018, 2, 1) - from).count()), dayCount, plot);
    const Date first = from + std::chrono::days{SpreadColumnStart(column, dayCount, plot)};
    // A column ends on the day before the next one starts.
    const Date last = from + std::chrono::days{SpreadColumnStart(column + 1, dayCount, plot) - 1};
    // A column of one day would open that day and not a period.
    ASSERT_LT(first, last);

    // Spread columns are one pixel wide, so the column's number is its distance from the plot's
    // left edge.
    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier,
                       View().contentsRect().topLeft() + QPoint(60 + column, 100));
    EXPECT_EQ(m_frame->m_dateMode, DateMode::Period);
    EXPECT_EQ(m_frame->m_firstDate, first);
    EXPECT_EQ(m_frame->m_secondDate, last);
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    EXPECT_EQ(View().DayCount(), int((last - first).count()) + 1);
    EXPECT_TRUE(View().ShowsGraphs());
    EXPECT_FALSE(Commands().statusArea()->isVisible());
}

TEST_F(LongRangeWindow, AColumnOfMoreDaysThanAPeriodShowsOpensItsFirstSixty)
{
    // Ninety years in a narrow window: far more than 60 days a column.
    m_frame->resize(450, 600);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const Date from = MakeDate(1930, 1, 1);
    ChooseRange(from, kLast);
    const int plot = View().contentsRect().width() - 60;
    const int dayCount = int((kLast - from).count()) + 1;
    // The second column, a pixel right of the plot's edge.
    const int second = SpreadColumnStart(1, dayCount, plot);
    // 32176 days over some 390 pixels make about 82 days a column, more than the 60 that a period
    // may have.
    ASSERT_GT(SpreadColumnStart(2, dayCount, plot) - second, 60);

    QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier,
                       View().contentsRect().topLeft() + QPoint(61, 100));
    EXPECT_EQ(m_frame->m_dateMode, DateMode::Period);
    EXPECT_EQ(m_frame->m_firstDate, from + std::chrono::days{second});
    // 59 days after the column's first day makes 60 with both ends counted.
    EXPECT_EQ(m_frame->m_secondDate, from + std::chrono::days{second + 59});
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded) << "not the message of a period too long";
}

TEST_F(LongRangeWindow, ARangeThatArrivesWhileADateIsBeingChosenIsShown)
{
    // The range is asked for, then the date request's first dialog changes the frame's first
    // date; the range arrives while the second dialog is open.
    bool shownWhileChoosing = false;
    bool recordsWhileChoosing = false;
    int lastDialogs = 0;
    // Two requests overlap here, so the hook tells the dialogs apart by their prompts and not by
    // their order.
    m_frame->m_runDateDialog = [&](CDateDlg& dialog) {
        if (dialog.m_prompt == LongRangeCommands::kFirstPrompt) {
            dialog.m_date = kFirst;
            return int(QDialog::Accepted);
        }
        if (dialog.m_prompt == LongRangeCommands::kLastPrompt) {
            dialog.m_date = kLast;
            // The stage this test ran itself is queued again: that one is cancelled.
            return int(++lastDialogs == 1 ? QDialog::Accepted : QDialog::Rejected);
        }
        if (dialog.m_prompt == CMainFrame::kStage0Prompt) {
            dialog.m_date = MakeDate(2018, 1, 30);
            return int(QDialog::Accepted);
        }
        // The result is asserted below, once the request has ended.
        static_cast<void>(QTest::qWaitFor(
            [&] { return View().Readings().m_longRangeStatus != LongRangeStatus::Cancelled; },
            10000));
        // Read while the second date dialog is still open, because the cancel that follows leaves
        // the long-range mode.
        shownWhileChoosing = View().ShowsGraphs();
        recordsWhileChoosing = Commands().recordsAction()->isEnabled();
        return int(QDialog::Rejected);
    };
    Commands().OnLongRangeRequest(0);
    Commands().OnLongRangeRequest(1); // the load starts here and now
    ASSERT_TRUE(Commands().loader().IsRunning());
    m_frame->OnSelectDateRequest(0);
    // The range on its way no longer begins on the frame's first date, and must be shown all the
    // same.
    ASSERT_EQ(m_frame->m_firstDate, MakeDate(2018, 1, 30));
    ASSERT_EQ(m_frame->m_dateMode, DateMode::LongRange);
    // This wait runs the queued stages: the repeated long-range one is cancelled, then the second
    // date dialog opens, waits in the hook for the range and is cancelled as well, which leaves
    // one day.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->m_dateMode == DateMode::OneDay; }, 10000));
    EXPECT_TRUE(shownWhileChoosing) << "the range shown, not the loading message";
    EXPECT_TRUE(recordsWhileChoosing);
    EXPECT_EQ(View().Readings().m_day->temperature[14 * 60], 10.0f) << "キャンセル shows the 30th";
}

// Results come through the event loop, which lets a later Start or a Stop hold back one that has
// already been posted.
TEST(LongRangeLoader, OnlyTheLastLoadIsReported)
{
    QTemporaryDir empty;
    LongRangeLoader loader;
    std::vector<int> dayCounts;
    QObject::connect(&loader, &LongRangeLoader::finished,
                     [&](std::shared_ptr<LongRange> range, LongRangeStatus status) {
                         EXPECT_EQ(status, LongRangeStatus::Loaded);
                         dayCounts.push_back(range->dayCount);
                     });
    const std::string folder = QFile::encodeName(empty.path()).toStdString();
    loader.Start(folder, MakeDate(2000, 1, 1), MakeDate(2010, 1, 1), 173);
    // Replaces the ten-year load, which may still be running and must now report nothing.
    loader.Start(folder, MakeDate(2000, 1, 1), MakeDate(2000, 1, 10), 173);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.IsRunning(); }, 10000));
    // Both loads' threads have ended: whatever they posted has arrived once this returns.
    QCoreApplication::sendPostedEvents();
    // One entry of value 10, for 1 to 10 January with both ends; the replaced load would have
    // given 3654.
    EXPECT_EQ(dayCounts, std::vector<int>{10});

    loader.Start(folder, MakeDate(2000, 1, 1), MakeDate(2000, 1, 10), 173);
    // No events are handled between Start and Stop, so even a load that is already finished has
    // not reported yet.
    loader.Stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dayCounts, std::vector<int>{10}) << "a stopped load says nothing";
}

} // namespace
