// Other loggers' folders in the window: the dialog under 設定, what it keeps, the command
// line's for one run, the live follow of every station's today and folders that go away.
#include "child_view.h"
#include "command_line.h"
#include "live_file_watch.h"
#include "live_readings_file.h"
#include "main_frame.h"
#include "modal_answer.h"
#include "paint_counter.h"
#include "profile_store.h"
#include "stations_dlg.h"
#include "vantrel_app.h"
#include "view_image.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ProfileKeys;

const Date kToday = MakeDate(2018, 8, 10);

// A frame whose today is kToday over three folders of readings: the main one (outside, 20 °C
// at 10:00 every day of August's first twelve), inside (24 °C) and the hut (12 °C, today only).
class StationsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(m_profile.FileName());
        ASSERT_TRUE(m_main.isValid() && m_inside.isValid() && m_hut.isValid());
        m_profile.WriteProfileString(kDataFolder, m_main.path());
        for (int day = 1; day <= 12; ++day) {
            Append(ReadingsPath(m_main.path(), MakeDate(2018, 8, day)), Line(600, 20));
            Append(ReadingsPath(m_inside.path(), MakeDate(2018, 8, day)), Line(600, 24));
        }
        Append(ReadingsPath(m_hut.path(), kToday), Line(600, 12));
        NewFrame();
    }
    void TearDown() override
    {
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }

    void NewFrame()
    {
        m_frame = std::make_unique<CMainFrame>(m_profile);
        m_frame->m_today = [] { return kToday; };
    }
    CChildView& View() { return m_frame->m_view; }
    const std::vector<StationReadings>& Others() { return View().Shown().others; }
    QByteArray ProfileText()
    {
        QFile file(m_profile.FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    Station Inside() const { return Station{m_inside.path(), QString(), std::nullopt}; }
    Station Hut() const { return Station{m_hut.path(), QStringLiteral("小屋"), 1000}; }

    ProfileStore m_profile;
    QTemporaryDir m_main;
    QTemporaryDir m_inside;
    QTemporaryDir m_hut;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(StationsWindow, TheDialogsListIsShownAtOnceAndKeptForTheNextStart)
{
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    View().SetScrollPos(5);
    const QString hut = m_hut.path();
    m_frame->m_chooseFolder = [&](QWidget*, const QString&, const QString&) { return hut; };
    AnswerNextModal<CStationsDlg>(m_frame.get(), [&](CStationsDlg& dialog) {
        EXPECT_EQ(dialog.m_mainFolder, m_main.path());
        EXPECT_EQ(dialog.m_mainAltitude, 173);
        EXPECT_TRUE(dialog.m_stations.empty());
        dialog.OnAdd();
        dialog.altitudeEdit()->insert(QStringLiteral("1000")); // as typed
        dialog.okButton()->click();
    });
    m_frame->stationsAction()->trigger();

    ASSERT_EQ(Others().size(), 1u);
    EXPECT_EQ(Others()[0].station, (Station{hut, QDir(hut).dirName(), 1000})) << "named";
    ASSERT_TRUE(Others()[0].HasReadings());
    EXPECT_EQ(Others()[0].readings.m_day->temperature[600], 12.0f);
    EXPECT_EQ(View().Shown().mainStationName, QDir(m_main.path()).dirName());
    EXPECT_EQ(View().ScrollPos(), 5) << "a reload keeps the scroll";
    EXPECT_EQ(m_frame->FollowedFiles(),
              (QStringList{ReadingsPath(m_main.path(), kToday), ReadingsPath(hut, kToday)}));
    EXPECT_TRUE(ProfileText().contains("[Stations]"));

    NewFrame();
    EXPECT_EQ(m_frame->Stations().Stations(), (std::vector<Station>{{hut, QString(), 1000}}));
    m_frame->OpenOn(std::nullopt, MakeDate(2018, 8, 9), std::nullopt);
    ASSERT_EQ(Others().size(), 1u);
    EXPECT_EQ(Others()[0].status, NoFile) << "the hut has today only";
}

TEST_F(StationsWindow, WithoutAStationNothingIsWrittenAndNothingShownBeside)
{
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    AnswerNextModal<CStationsDlg>(m_frame.get(),
                                  [](CStationsDlg& dialog) { dialog.okButton()->click(); });
    m_frame->stationsAction()->trigger();
    EXPECT_TRUE(Others().empty());
    EXPECT_TRUE(View().Shown().mainStationName.isEmpty());
    EXPECT_EQ(m_frame->FollowedFiles(), QStringList{ReadingsPath(m_main.path(), kToday)});
    m_frame->close();
    m_frame.reset();
    EXPECT_FALSE(ProfileText().contains("Stations"));
}

TEST_F(StationsWindow, CancelAndAnUnchangedListLoadNothingAgain)
{
    m_frame->UseStationsForThisRun(QString(), {Inside()});
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    const auto shown = m_frame->m_readings.Snapshot();
    m_frame->m_runStationsDialog = [&](CStationsDlg& dialog) {
        dialog.m_stations.push_back(Hut());
        return int(QDialog::Rejected);
    };
    m_frame->stationsAction()->trigger();
    m_frame->m_runStationsDialog = [](CStationsDlg&) { return int(QDialog::Accepted); };
    m_frame->stationsAction()->trigger();
    EXPECT_EQ(m_frame->m_readings.Snapshot(), shown);
    EXPECT_FALSE(ProfileText().contains("Stations"));
}

// The command line's --with: shown for this run, the profile's list left as it was, even
// after the dialog was left with OK (the command line spells out the folders' own names).
TEST_F(StationsWindow, TheCommandLinesStationsAreForThisRunOnly)
{
    StationSetting(m_profile).Set(QString(), {Inside()});
    NewFrame();
    const CommandLineResult parsed = ParseCommandLine(
        {QStringLiteral("vantrel"), QStringLiteral("--folder"), m_main.path(),
         QStringLiteral("--date"), QStringLiteral("2018-08-10"), QStringLiteral("--with"),
         m_hut.path(), QStringLiteral("--with"), m_inside.path(), QStringLiteral("--altitudes"),
         QStringLiteral(",1000,")});
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const ViewerStart start = ViewerStartFrom(parsed.commandLine);
    m_frame->UseStationsForThisRun(start.mainStationName, start.stations);
    m_frame->OpenOn(start.folder, start.firstDate, start.secondDate);
    ASSERT_EQ(Others().size(), 2u);
    EXPECT_EQ(View().Shown().mainStationName, DefaultStationName(m_main.path()));
    EXPECT_EQ(Others()[0].station, (Station{m_hut.path(), DefaultStationName(m_hut.path()), 1000}));
    EXPECT_EQ(Others()[1].station.folder, m_inside.path());
    EXPECT_TRUE(Others()[0].HasReadings());
    AnswerNextModal<CStationsDlg>(m_frame.get(), [](CStationsDlg& dialog) {
        EXPECT_EQ(dialog.m_stations.size(), 2u);
        dialog.okButton()->click();
    });
    m_frame->stationsAction()->trigger();
    m_frame->close();
    m_frame.reset();
    StationSetting stored(m_profile);
    EXPECT_TRUE(stored.MainName().isEmpty());
    EXPECT_EQ(stored.Stations(), std::vector<Station>{Inside()});
}

// A reading the hut's logger writes today shows without a reload, as the main folder's does;
// the years side by side, which show the main folder alone, follow nothing of the stations.
TEST_F(StationsWindow, ANewLineInAStationsTodayFileShows)
{
    m_frame->UseStationsForThisRun(QString(), {Inside(), Hut()});
    m_frame->OpenOn(std::nullopt, kToday, MakeDate(2018, 8, 9));
    ASSERT_EQ(m_frame->FollowedFiles().size(), 3);
    View().SetScrollPos(1);
    Append(ReadingsPath(m_hut.path(), kToday), Line(601, 13.5));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const LoadedReadings& hut = Others()[1].readings;
            return hut.m_period[kBinsPerDay + 120].maxTemperature == 13.5f;
        },
        4000));
    EXPECT_EQ(View().ScrollPos(), 1);

    // Today's file of a station appears: inside had none until its logger wrote one.
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    QFile::remove(ReadingsPath(m_inside.path(), kToday));
    m_frame->ReloadLive();
    ASSERT_FALSE(Others()[0].HasReadings());
    // Two lines: a file of the old one's size could be taken for the old one.
    Append(ReadingsPath(m_inside.path(), kToday), Line(699, 25) + Line(700, 25));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Others()[0].HasReadings(); }, 4000));
    EXPECT_EQ(Others()[0].readings.m_day->temperature[700], 25.0f);
}

// A station folder that goes away shows no curve and no fault, and comes back with its folder.
TEST_F(StationsWindow, AFolderThatVanishesOrIsNoFolderShowsNoReadings)
{
    QTemporaryDir other;
    const QString file = QDir(other.path()).filePath(QStringLiteral("not-a-folder"));
    Append(file, "x");
    m_frame->UseStationsForThisRun(QString(),
                                   {Inside(), Hut(), Station{file, QString(), std::nullopt}});
    m_frame->OpenOn(std::nullopt, kToday, std::nullopt);
    ASSERT_EQ(Others().size(), 3u);
    EXPECT_TRUE(Others()[1].HasReadings());
    EXPECT_FALSE(Others()[2].HasReadings());

    const QString hut = m_hut.path();
    ASSERT_TRUE(QDir(hut).removeRecursively());
    m_frame->ReloadLive();
    ASSERT_EQ(Others().size(), 3u);
    EXPECT_FALSE(Others()[1].HasReadings());
    EXPECT_TRUE(Others()[0].HasReadings());
    EXPECT_EQ(View().Readings().m_loadStatus, Loaded);
    EXPECT_EQ(RenderViewImage(View(), 1200, 600).size(), QSize(1200, 600));

    ASSERT_TRUE(QDir().mkpath(hut));
    Append(ReadingsPath(hut, kToday), Line(600, 11) + Line(601, 11));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Others()[1].HasReadings(); }, 4000));
}

// A long range's stations are read after it is asked for; the view repaints when they come.
TEST_F(StationsWindow, TheLongRangesStationsRepaintTheViewWhenTheyArrive)
{
    m_frame->UseStationsForThisRun(QString(), {Inside()});
    m_frame->resize(900, 600);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    PaintCounter counter(&View());
    int paintsOnArrival = -1;
    QObject::connect(&m_frame->m_readings, &ReadingsModel::stationsArrived, m_frame.get(),
                     [&] { paintsOnArrival = counter.paints; });
    SelectionState range{m_main.path(), DateMode::LongRange, MakeDate(2018, 8, 1),
                         MakeDate(2018, 8, 12)};
    emit m_frame->m_longRange.showSelection(range);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsOnArrival >= 0; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > paintsOnArrival; }, 4000));
    ASSERT_EQ(Others().size(), 1u);
    ASSERT_TRUE(Others()[0].HasReadings());
    EXPECT_EQ(Others()[0].readings.m_longRange.days.size(), 12u);
    EXPECT_TRUE(m_frame->FollowedFiles().isEmpty()) << "a long range follows nothing";
}

} // namespace
