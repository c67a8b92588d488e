#include "about_dlg.h"
#include "date_conversion.h"
#include "date_dlg.h"
#include "main_frame.h"
#include "modal_answer.h"
#include "profile_store.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace ProfileKeys;

// One reading line is enough for a day to count as having readings.
void WriteReadingsFile(const QString& folder, int year, int month, int day)
{
    QFile file(
        QDir(folder).filePath(QString::asprintf("vantrel%04d%02d%02d.csv", year, month, day)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12:00:00,20.5,55.0,1001.2\r\n");
}

class AppShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_data.isValid());
    }
    void TearDown() override { QFile::remove(m_profile.FileName()); }

    QByteArray ProfileBytes() const
    {
        QFile file(m_profile.FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ProfileStore m_profile;
    QTemporaryDir m_data;
};

// ---- the main window ----

TEST_F(AppShell, FirstStartWithEmptyProfile)
{
    CMainFrame frame(m_profile);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ヴァントレル-"));
    EXPECT_TRUE(frame.m_dataFolder.isEmpty());
    EXPECT_EQ(frame.m_dateMode, DateMode::NothingChosen);
    EXPECT_EQ(frame.m_firstDate, kZeroDate);
    EXPECT_EQ(frame.m_secondDate, kZeroDate);
    EXPECT_EQ(frame.centralWidget(), &frame.m_view);
    // Not placed: the platform decides; sized to the default share of the screen.
    EXPECT_FALSE(frame.testAttribute(Qt::WA_Moved));
    EXPECT_EQ(frame.size(), CMainFrame::DefaultSize());
}

TEST_F(AppShell, MenusAreExactlyTheProgramsOwn)
{
    CMainFrame frame(m_profile);
    const std::vector<std::pair<QString, QStringList>> expected{
        {QStringLiteral("ファイル(&F)"),
         {QStringLiteral("データ保存フォルダ(&S)"), QStringLiteral("日付(&D)"),
          // Beyond the Windows program, after its own items; the exit item last, behind the
          // one separator.
          QStringLiteral("画像として保存..."), QStringLiteral("CSVとして保存..."),
          QStringLiteral("長期表示..."), QStringLiteral("記録..."), QStringLiteral("年比較..."),
          QStringLiteral("年の統計..."), QStringLiteral("他のロガーから取り込む..."),
          QStringLiteral("取り込みを元に戻す"), QStringLiteral("-"),
          QStringLiteral("アプリケーションの終了(&X)")}},
        {QStringLiteral("設定"),
         {QStringLiteral("気圧の表示方法"), QStringLiteral("標高"),
          QStringLiteral("今日のデータを自動更新"), QStringLiteral("線でつなぐ間隔..."),
          QStringLiteral("過去の同じ日を重ねる"), QStringLiteral("重ねて表示するフォルダ...")}},
        {QStringLiteral("ヘルプ(&H)"), {QStringLiteral("ヴァントレルについて(&A)...")}},
    };
    const QList<QAction*> menus = frame.menuBar()->actions();
    ASSERT_EQ(menus.size(), qsizetype(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        ASSERT_NE(menus[m]->menu(), nullptr);
        QStringList items;
        for (QAction* item : menus[m]->menu()->actions()) {
            if (item->isSeparator()) {
                items << QStringLiteral("-");
                continue;
            }
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
            // The records need a long range shown, the year statistics years.
            EXPECT_EQ(item->isEnabled(), item != frame.m_longRange.recordsAction() &&
                                             item != frame.m_years.yearStatsAction())
                << item->text().toStdString();
            items << item->text();
        }
        EXPECT_EQ(items, expected[m].second);
    }
    EXPECT_TRUE(frame.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(frame.findChildren<QStatusBar*>().isEmpty());
    EXPECT_EQ(frame.pressModeAction(), menus[1]->menu()->actions()[0]);
    EXPECT_EQ(frame.altitudeAction(), menus[1]->menu()->actions()[1]);
    EXPECT_TRUE(frame.followTodayAction()->isCheckable());
    EXPECT_TRUE(frame.historyAction()->isCheckable());
    EXPECT_FALSE(frame.historyAction()->isChecked()) << "off unless chosen";
}

TEST_F(AppShell, StoredFolderAppearsInCaption)
{
    const QString folder = QStringLiteral("/srv/気象 データ/屋上");
    m_profile.WriteProfileString(kDataFolder, folder);
    CMainFrame frame(m_profile);
    EXPECT_EQ(frame.m_dataFolder, folder);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ヴァントレル-") + folder);
}

TEST_F(AppShell, CancelledFolderDialogChangesAndWritesNothing)
{
    m_profile.WriteProfileString(kDataFolder, QStringLiteral("/srv/readings"));
    const QByteArray before = ProfileBytes();
    CMainFrame frame(m_profile);
    QString openedOn;
    QString title;
    frame.m_chooseFolder = [&](QWidget*, const QString& t, const QString& current) {
        title = t;
        openedOn = current;
        return QString();
    };
    frame.OnDataFolder();
    EXPECT_EQ(title, QStringLiteral("気象データが保存されているフォルダーの選択"));
    EXPECT_EQ(openedOn, QStringLiteral("/srv/readings"));
    EXPECT_EQ(frame.m_dataFolder, QStringLiteral("/srv/readings"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ヴァントレル-/srv/readings"));
    EXPECT_EQ(ProfileBytes(), before);
}

class ChosenFolder : public AppShell, public ::testing::WithParamInterface<QString>
{
};

TEST_P(ChosenFolder, IsStoredAndCaptionedAtOnce)
{
    const QString chosen = GetParam();
    CMainFrame frame(m_profile);
    frame.m_chooseFolder = [&](QWidget*, const QString&, const QString&) { return chosen; };
    frame.OnDataFolder();
    EXPECT_EQ(frame.m_dataFolder, chosen);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ヴァントレル-") + chosen);
    EXPECT_EQ(m_profile.GetProfileString(kDataFolder), chosen);

    CMainFrame nextStart(m_profile);
    EXPECT_EQ(nextStart.windowTitle(), QStringLiteral("ヴァントレル-") + chosen);
}

INSTANTIATE_TEST_SUITE_P(Folders, ChosenFolder,
                         ::testing::Values(QStringLiteral("/home/user/weather"),
                                           QStringLiteral("/home/user/my readings/roof top"),
                                           QStringLiteral("/home/ユーザー/気象データ/観測所 1"),
                                           // well past the 256 characters of a Windows path buffer
                                           QStringLiteral("/data/") +
                                               QStringLiteral("長い名前のフォルダ/").repeated(40) +
                                               QStringLiteral("end")));

// ---- window placement ----

struct PlacementCase
{
    const char* name;
    std::optional<int> x, y, width, height;
    std::optional<QPoint> position; // where the window opens, when placed
    std::optional<QSize> size;
};

class Placement : public AppShell, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(Placement, RestoredBeforeShowing)
{
    const PlacementCase& c = GetParam();
    if (c.x)
        m_profile.WriteProfileInt(kWindowX, *c.x);
    if (c.y)
        m_profile.WriteProfileInt(kWindowY, *c.y);
    if (c.width)
        m_profile.WriteProfileInt(kWindowWidth, *c.width);
    if (c.height)
        m_profile.WriteProfileInt(kWindowHeight, *c.height);

    CMainFrame frame(m_profile);
    EXPECT_EQ(frame.testAttribute(Qt::WA_Moved), c.position.has_value());
    if (c.position) {
        EXPECT_EQ(frame.pos(), *c.position);
    }
    EXPECT_EQ(frame.size(), c.size.value_or(CMainFrame::DefaultSize()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"AllStored", 120, 80, 900, 640, QPoint(120, 80), QSize(900, 640)},
        PlacementCase{"OffEveryScreen", -3000, 5000, 700, 500, QPoint(-3000, 5000),
                      QSize(700, 500)},
        PlacementCase{"XMinusOneMeansNeverStored", -1, 80, 900, 640, {}, QSize(900, 640)},
        PlacementCase{"YMinusOne", 120, -1, 900, 640, {}, QSize(900, 640)},
        PlacementCase{"WidthWithoutHeight", 120, 80, 800, {}, QPoint(120, 80), {}},
        PlacementCase{"XWithoutY", 120, {}, 900, 640, {}, QSize(900, 640)},
        PlacementCase{"ZeroWidth", {}, {}, 0, 640, {}, {}},
        PlacementCase{"NegativeHeight", {}, {}, 900, -5, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppShell, PlacementSavedOnEveryCloseAndRestoredNextStart)
{
    // The close box and the window manager both arrive as a close request; the menu's exit is
    // one too.
    const std::vector<std::pair<const char*, std::function<void(CMainFrame&)>>> closers{
        {"close box", [](CMainFrame& f) { f.close(); }},
        {"exit item", [](CMainFrame& f) { f.exitAction()->trigger(); }},
    };
    int offset = 0;
    for (const auto& [name, closeIt] : closers) {
        SCOPED_TRACE(name);
        QRect outer;
        {
            CMainFrame frame(m_profile);
            frame.resize(700 + offset, 450 + offset);
            frame.move(30 + offset, 40 + offset);
            frame.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
            outer = frame.frameGeometry();
            closeIt(frame);
            EXPECT_FALSE(frame.isVisible());
        }
        EXPECT_EQ(m_profile.GetProfileInt(kWindowX), outer.x());
        EXPECT_EQ(m_profile.GetProfileInt(kWindowY), outer.y());
        EXPECT_EQ(m_profile.GetProfileInt(kWindowWidth), outer.width());
        EXPECT_EQ(m_profile.GetProfileInt(kWindowHeight), outer.height());

        CMainFrame next(m_profile);
        EXPECT_EQ(next.pos(), outer.topLeft());
        EXPECT_EQ(next.size(), outer.size());
        offset += 25;
    }
}

// ---- the two-stage date request ----

enum class Answer
{
    Ok,
    CancelButton,
    Escape,
    CloseBox
};

struct Step
{
    Answer answer;
    QDate date; // picked before OK
};

// Runs each date dialog for real and answers it from inside its event loop, recording what it
// opened with.
struct DialogScript
{
    std::vector<Step> steps;
    QStringList prompts;
    std::vector<QDate> openedOn;
    QStringList captions;
    int runs = 0;

    int operator()(CDateDlg& dialog)
    {
        if (std::size_t(runs) >= steps.size()) {
            ADD_FAILURE() << "an unexpected date dialog";
            ++runs;
            return QDialog::Rejected;
        }
        const Step step = steps[std::size_t(runs++)];
        QTimer::singleShot(0, &dialog, [&dialog, step, this] {
            openedOn.push_back(dialog.m_calendar->selectedDate());
            prompts << dialog.findChild<QPlainTextEdit*>()->toPlainText();
            captions << dialog.windowTitle();
            QPushButton* ok = nullptr;
            QPushButton* cancel = nullptr;
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                (b->text() == QStringLiteral("OK") ? ok : cancel) = b;
            switch (step.answer) {
            case Answer::Ok:
                dialog.m_calendar->setSelectedDate(step.date);
                QTest::mouseClick(ok, Qt::LeftButton);
                break;
            case Answer::CancelButton:
                EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
                QTest::mouseClick(cancel, Qt::LeftButton);
                break;
            case Answer::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            case Answer::CloseBox:
                dialog.close();
                break;
            }
        });
        return dialog.exec();
    }
};

struct RequestCase
{
    const char* name;
    DateMode modeBefore;
    std::vector<Step> steps;
    DateMode modeAfter;
    std::optional<QDate> first; // expected m_firstDate when changed
    std::optional<QDate> second;
    LoadStatus status; // of the view, when it loaded
    int dayCount;      // of a loaded period
};

class DateRequest : public AppShell, public ::testing::WithParamInterface<RequestCase>
{
};

const QDate kAug10(2018, 8, 10);
const QDate kAug12(2018, 8, 12);
const QDate kAug3(2018, 8, 3);
// The frame's today: no date the tests pick, and the same at any time of the real day.
const QDate kToday(2019, 3, 14);

TEST_P(DateRequest, FollowsTheStateTable)
{
    const RequestCase& c = GetParam();
    for (int day : {3, 10, 12})
        WriteReadingsFile(m_data.path(), 2018, 8, day);
    m_profile.WriteProfileString(kDataFolder, m_data.path());

    CMainFrame frame(m_profile);
    frame.m_dateMode = c.modeBefore;
    const Date firstBefore = MakeDate(2001, 2, 3);
    const Date secondBefore = MakeDate(2001, 2, 4);
    frame.m_firstDate = firstBefore;
    frame.m_secondDate = secondBefore;
    DialogScript script{c.steps, {}, {}, {}, 0};
    frame.m_runDateDialog = std::ref(script);
    frame.m_today = [] { return FromQDate(kToday); };

    frame.selectDateAction()->trigger();
    EXPECT_EQ(script.runs, 0) << "the command only queues the request";
    // Each stage's handler has finished by the time the event loop gets control back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.runs == int(c.steps.size()); }, 5000));
    QCoreApplication::sendPostedEvents(); // a stage queued after the last would run now
    EXPECT_EQ(script.runs, int(c.steps.size()));

    EXPECT_EQ(frame.m_dateMode, c.modeAfter);
    EXPECT_EQ(frame.m_firstDate, c.first ? FromQDate(*c.first) : firstBefore);
    EXPECT_EQ(frame.m_secondDate, c.second ? FromQDate(*c.second) : secondBefore);
    if (c.modeAfter != c.modeBefore || c.steps.size() == 2) {
        EXPECT_EQ(frame.m_view.Readings().m_loadStatus, c.status);
        if (c.modeAfter == DateMode::Period) {
            EXPECT_EQ(frame.m_view.DayCount(), c.dayCount);
        }
    }

    // Every dialog opens on the frame's today, whatever was chosen before, with its stage's
    // prompt.
    ASSERT_EQ(script.openedOn.size(), c.steps.size());
    for (const QDate& opened : script.openedOn) {
        EXPECT_EQ(opened, kToday);
    }
    EXPECT_EQ(script.prompts[0], QStringLiteral("グラフ表示する日付を選んでください。"));
    if (script.prompts.size() > 1) {
        EXPECT_EQ(script.prompts[1],
                  QStringLiteral("1日分を表示するときはキャンセルボタンを押してください。\n"
                                 "期間で表示するときはもう一方の日付を選んでください。"));
    }
    for (const QString& caption : script.captions) {
        EXPECT_EQ(caption, QStringLiteral("年月日の指定"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateRequest,
    ::testing::Values(RequestCase{"FirstCancelledBeforeAnyChoice",
                                  DateMode::NothingChosen,
                                  {{Answer::CancelButton, {}}},
                                  DateMode::NothingChosen,
                                  {},
                                  {},
                                  NoFile,
                                  0},
                      RequestCase{"FirstEscapedLeavesAPeriodShown",
                                  DateMode::Period,
                                  {{Answer::Escape, {}}},
                                  DateMode::Period,
                                  {},
                                  {},
                                  NoFile,
                                  0},
                      RequestCase{"FirstClosedLeavesADayShown",
                                  DateMode::OneDay,
                                  {{Answer::CloseBox, {}}},
                                  DateMode::OneDay,
                                  {},
                                  {},
                                  NoFile,
                                  0},
                      RequestCase{"OkThenCancelShowsOneDay",
                                  DateMode::NothingChosen,
                                  {{Answer::Ok, kAug10}, {Answer::CancelButton, {}}},
                                  DateMode::OneDay,
                                  kAug10,
                                  {},
                                  Loaded,
                                  0},
                      RequestCase{"OkThenEscapeShowsOneDay",
                                  DateMode::Period,
                                  {{Answer::Ok, kAug12}, {Answer::Escape, {}}},
                                  DateMode::OneDay,
                                  kAug12,
                                  {},
                                  Loaded,
                                  0},
                      RequestCase{"OkThenCloseBoxShowsOneDay",
                                  DateMode::Period,
                                  {{Answer::Ok, kAug3}, {Answer::CloseBox, {}}},
                                  DateMode::OneDay,
                                  kAug3,
                                  {},
                                  Loaded,
                                  0},
                      RequestCase{"OkThenCancelOnADayWithoutFile",
                                  DateMode::OneDay,
                                  {{Answer::Ok, QDate(2018, 8, 11)}, {Answer::CancelButton, {}}},
                                  DateMode::OneDay,
                                  QDate(2018, 8, 11),
                                  {},
                                  NoFile,
                                  0},
                      RequestCase{"TwoOksShowAPeriod",
                                  DateMode::NothingChosen,
                                  {{Answer::Ok, kAug3}, {Answer::Ok, kAug12}},
                                  DateMode::Period,
                                  kAug3,
                                  kAug12,
                                  Loaded,
                                  10},
                      RequestCase{"LaterDateFirstIsAccepted",
                                  DateMode::OneDay,
                                  {{Answer::Ok, kAug12}, {Answer::Ok, kAug3}},
                                  DateMode::Period,
                                  kAug12,
                                  kAug3,
                                  Loaded,
                                  10},
                      RequestCase{"SameDateTwiceIsAOneDayPeriod",
                                  DateMode::OneDay,
                                  {{Answer::Ok, kAug10}, {Answer::Ok, kAug10}},
                                  DateMode::Period,
                                  kAug10,
                                  kAug10,
                                  Loaded,
                                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppShell, SecondStageIsQueuedNotCalled)
{
    CMainFrame frame(m_profile);
    int runs = 0;
    frame.m_runDateDialog = [&](CDateDlg& dialog) {
        ++runs;
        dialog.m_date = MakeDate(2018, 8, 10);
        return int(runs == 1 ? QDialog::Accepted : QDialog::Rejected);
    };
    frame.OnSelectDateRequest(0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frame.m_firstDate, MakeDate(2018, 8, 10));
    EXPECT_EQ(frame.m_dateMode, DateMode::NothingChosen)
        << "nothing changes before the second stage";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(frame.m_dateMode, DateMode::OneDay);
}

TEST_F(AppShell, RequestWorksBeforeAnyFolderIsChosen)
{
    CMainFrame frame(m_profile);
    ASSERT_TRUE(frame.m_dataFolder.isEmpty());
    DialogScript script{{{Answer::Ok, kAug10}, {Answer::CancelButton, {}}}, {}, {}, {}, 0};
    frame.m_runDateDialog = std::ref(script);
    frame.OnSelectDate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.runs == 2; }, 5000));
    EXPECT_EQ(frame.m_dateMode, DateMode::OneDay);
    EXPECT_EQ(frame.m_firstDate, FromQDate(kAug10));
    EXPECT_EQ(frame.m_view.Readings().m_loadStatus, NoFile);
}

TEST_F(AppShell, CommandLineOpensFolderAndDateWithoutWritingTheProfile)
{
    WriteReadingsFile(m_data.path(), 2018, 8, 10);
    WriteReadingsFile(m_data.path(), 2018, 8, 11);
    m_profile.WriteProfileString(kDataFolder, QStringLiteral("/srv/stored"));
    CMainFrame frame(m_profile);

    frame.OpenOn(m_data.path(), FromQDate(kAug10), std::nullopt);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ヴァントレル-") + m_data.path());
    EXPECT_EQ(frame.m_dateMode, DateMode::OneDay);
    EXPECT_EQ(frame.m_view.Readings().m_loadStatus, Loaded);

    frame.OpenOn(std::nullopt, FromQDate(QDate(2018, 8, 11)), FromQDate(kAug10));
    EXPECT_EQ(frame.m_dateMode, DateMode::Period);
    EXPECT_EQ(frame.m_view.DayCount(), 2);
    EXPECT_EQ(m_profile.GetProfileString(kDataFolder), QStringLiteral("/srv/stored"));
}

// ---- the calendar ----

class Calendar : public AppShell
{
protected:
    void Open(const QString& folder, QDate on)
    {
        m_frame.m_dataFolder = folder;
        m_dialog = std::make_unique<CDateDlg>(m_frame, FromQDate(on));
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    std::set<int> BoldDays(int year, int month) const
    {
        std::set<int> bold;
        const QMap<QDate, QTextCharFormat> formats = m_dialog->m_calendar->dateTextFormat();
        for (auto it = formats.begin(); it != formats.end(); ++it) {
            EXPECT_EQ(it.key().year(), year);
            EXPECT_EQ(it.key().month(), month);
            if (it.value().fontWeight() == QFont::Bold)
                bold.insert(it.key().day());
        }
        return bold;
    }

    QTableView* View() const
    {
        return m_dialog->m_calendar->findChild<QTableView*>(
            QStringLiteral("qt_calendar_calendarview"));
    }

    // The grid cell that shows `day` in week row `week` (0 is the first week).
    QModelIndex Cell(int week, int day) const
    {
        QAbstractItemModel* model = View()->model();
        const int row = week + 1; // below the weekday header
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data(Qt::DisplayRole).toInt() == day)
                return index;
        }
        return {};
    }

    SelectionState m_frame;
    std::unique_ptr<CDateDlg> m_dialog;
};

TEST_F(Calendar, OpensOnTheDayItIsGivenWithItsFaceAndControls)
{
    Open(QString(), kToday);
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("年月日の指定"));
    EXPECT_EQ(m_dialog->m_calendar->selectedDate(), kToday);
    EXPECT_EQ(m_dialog->m_date, FromQDate(kToday));
    EXPECT_EQ(m_dialog->m_calendar->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(m_dialog->m_calendar->font().pixelSize(), CDateDlg::kCalendarFontPixelSize);
    auto* prompt = m_dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->isEnabled());
    EXPECT_TRUE(prompt->isReadOnly());
}

TEST_F(Calendar, DaysWithReadingsAreBoldAndFollowThePage)
{
    for (int day : {1, 15, 31})
        WriteReadingsFile(m_data.path(), 2018, 8, day);
    Open(m_data.path(), QDate(2018, 8, 10));
    EXPECT_EQ(BoldDays(2018, 8), (std::set<int>{1, 15, 31}));

    m_dialog->m_calendar->showNextMonth();
    EXPECT_EQ(m_dialog->m_calendar->monthShown(), 9);
    EXPECT_TRUE(BoldDays(2018, 9).empty()) << "August's marks go with August";

    m_dialog->m_calendar->showPreviousMonth();
    EXPECT_EQ(BoldDays(2018, 8), (std::set<int>{1, 15, 31}));

    // A selection change re-reads the folder.
    WriteReadingsFile(m_data.path(), 2018, 8, 20);
    m_dialog->m_calendar->setSelectedDate(QDate(2018, 8, 5));
    EXPECT_EQ(BoldDays(2018, 8), (std::set<int>{1, 15, 20, 31}));
}

TEST_F(Calendar, PageChangeMarksAgainShortlyAfter)
{
    Open(m_data.path(), QDate(2018, 8, 10));
    m_dialog->m_calendar->setCurrentPage(2018, 9);
    EXPECT_TRUE(BoldDays(2018, 9).empty());
    // A file that appears right after the page change is caught by the second marking.
    WriteReadingsFile(m_data.path(), 2018, 9, 2);
    EXPECT_TRUE(BoldDays(2018, 9).empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return BoldDays(2018, 9) == std::set<int>{2}; }, 1000));
}

TEST_F(Calendar, MissingFolderMakesEveryDayPlain)
{
    Open(m_data.path() + QStringLiteral("/no such folder"), QDate(2018, 8, 10));
    EXPECT_TRUE(m_dialog->m_calendar->dateTextFormat().isEmpty());
}

TEST_F(Calendar, NeighbouringMonthDaysAreHiddenAndCannotBeClicked)
{
    // August 2018 begins on a Wednesday, so the first week row starts with July's last days
    // and the last row ends with September's first.
    Open(m_data.path(), QDate(2018, 8, 10));
    const QModelIndex july29 = Cell(0, 29);
    const QModelIndex september1 = Cell(4, 1);
    const QModelIndex august20 = Cell(3, 20);
    ASSERT_TRUE(july29.isValid());
    ASSERT_TRUE(september1.isValid());
    ASSERT_TRUE(august20.isValid());

    for (const QModelIndex& hidden : {july29, september1}) {
        EXPECT_EQ(hidden.data(Qt::ForegroundRole).value<QColor>(),
                  hidden.data(Qt::BackgroundRole).value<QColor>());
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                          View()->visualRect(hidden).center());
        EXPECT_EQ(m_dialog->m_calendar->selectedDate(), QDate(2018, 8, 10));
        EXPECT_EQ(m_dialog->m_calendar->monthShown(), 8);
    }
    EXPECT_NE(august20.data(Qt::ForegroundRole).value<QColor>(),
              august20.data(Qt::BackgroundRole).value<QColor>());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      View()->visualRect(august20).center());
    EXPECT_EQ(m_dialog->m_calendar->selectedDate(), QDate(2018, 8, 20));
}

TEST_F(Calendar, SecondPromptFitsOnTwoWrappedSentences)
{
    m_frame.m_dataFolder = m_data.path();
    m_dialog = std::make_unique<CDateDlg>(m_frame, FromQDate(kAug10));
    m_dialog->m_prompt = CMainFrame::kStage1Prompt;
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto* prompt = m_dialog->findChild<QPlainTextEdit*>();
    EXPECT_EQ(prompt->toPlainText(), CMainFrame::kStage1Prompt);
    EXPECT_EQ(prompt->verticalScrollBar()->maximum(), 0) << "the last line is cut off";
}

TEST_F(Calendar, ReturnInTheYearEditorIsNotOk)
{
    Open(m_data.path(), QDate(2026, 12, 15));
    auto* yearButton =
        m_dialog->m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit =
        m_dialog->m_calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(yearButton, nullptr);
    ASSERT_NE(yearEdit, nullptr);
    QTest::mouseClick(yearButton, Qt::LeftButton);
    ASSERT_TRUE(yearEdit->isVisible());
    yearEdit->selectAll();
    QTest::keyClicks(yearEdit, QStringLiteral("2018"));
    QTest::keyClick(yearEdit, Qt::Key_Return);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), 0);
    EXPECT_EQ(m_dialog->m_calendar->yearShown(), 2018);
}

TEST_F(Calendar, OkHandsBackTheSelectedDay)
{
    Open(m_data.path(), QDate(2018, 8, 10));
    m_dialog->m_calendar->setSelectedDate(QDate(2018, 2, 28));
    m_dialog->accept();
    EXPECT_EQ(m_dialog->m_date, MakeDate(2018, 2, 28));
}

// Paging takes the selection along to the same day, or the month's last, so OK hands back a
// day that is shown.
struct PagingCase
{
    const char* name;
    QDate opened;
    std::function<void(QCalendarWidget&)> page;
    QDate selected;
};

void PrintTo(const PagingCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalendarPaging : public Calendar, public ::testing::WithParamInterface<PagingCase>
{
};

TEST_P(CalendarPaging, MovesTheSelectionIntoTheShownMonth)
{
    const PagingCase& c = GetParam();
    Open(m_data.path(), c.opened);
    c.page(*m_dialog->m_calendar);
    EXPECT_EQ(m_dialog->m_calendar->selectedDate(), c.selected);
    EXPECT_EQ(m_dialog->m_calendar->monthShown(), c.selected.month());
    m_dialog->accept();
    EXPECT_EQ(m_dialog->m_date, FromQDate(c.selected));
}

void ClickArrow(QCalendarWidget& calendar, const char* name)
{
    QTest::mouseClick(calendar.findChild<QToolButton*>(QLatin1String(name)), Qt::LeftButton);
}

void ChooseMonth(QCalendarWidget& calendar, int month)
{
    auto* button = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    for (QAction* action : button->menu()->actions())
        if (action->data().toInt() == month)
            action->trigger();
}

void TypeYear(QCalendarWidget& calendar, const QString& year)
{
    QTest::mouseClick(calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")),
                      Qt::LeftButton);
    auto* edit = calendar.findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    edit->selectAll();
    QTest::keyClicks(edit, year);
    QTest::keyClick(edit, Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CalendarPaging,
    ::testing::Values(PagingCase{"next_arrow_same_day", QDate(2018, 8, 10),
                                 [](QCalendarWidget& c) { ClickArrow(c, "qt_calendar_nextmonth"); },
                                 QDate(2018, 9, 10)},
                      PagingCase{"next_arrow_into_a_shorter_month", QDate(2018, 1, 31),
                                 [](QCalendarWidget& c) { ClickArrow(c, "qt_calendar_nextmonth"); },
                                 QDate(2018, 2, 28)},
                      PagingCase{"previous_arrow_into_a_leap_february", QDate(2020, 3, 31),
                                 [](QCalendarWidget& c) { ClickArrow(c, "qt_calendar_prevmonth"); },
                                 QDate(2020, 2, 29)},
                      PagingCase{"month_menu", QDate(2018, 8, 31),
                                 [](QCalendarWidget& c) { ChooseMonth(c, 6); }, QDate(2018, 6, 30)},
                      PagingCase{"year_box_out_of_a_leap_day", QDate(2020, 2, 29),
                                 [](QCalendarWidget& c) { TypeYear(c, QStringLiteral("2019")); },
                                 QDate(2019, 2, 28)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- About ----

TEST_F(AppShell, AboutBoxShowsNameVersionAndIcon)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ヴァントレル について"));
    const auto* icon = about.findChild<QLabel*>(QStringLiteral("aboutIcon"));
    const auto* text = about.findChild<QLabel*>(QStringLiteral("aboutText"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_EQ(text->text(), QStringLiteral("ヴァントレル Ver 1.0"));
    AnswerNextModal<CAboutDlg>(&about, [](CAboutDlg& dialog) {
        auto* ok = dialog.findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

} // namespace
