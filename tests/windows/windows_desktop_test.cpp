// What a Windows user meets in paths, under Wine: folders shown and kept with backslashes,
// compared as Windows compares them (whatever the case, with or without the \\?\ prefix), and a
// \\?\ folder read like any other.
#include "desktop_system.h"
#include "main_frame.h"
#include "profile_store.h"
#include "readings_file.h"
#include "readings_folder.h"
#include "station_setting.h"
#include "stations_dlg.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Failures name paths as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace ProfileKeys;

// Two spellings of a folder and whether they name the same one. None of these folders is created
// here, so the answer has to come from the text of the paths.
struct FolderPair
{
    const char* name;
    const char16_t* a;
    const char16_t* b;
    bool same;
};

class SameFolderCases : public ::testing::TestWithParam<FolderPair>
{
};

TEST_P(SameFolderCases, AsWindowsComparesThem)
{
    const FolderPair& c = GetParam();
    const QString a = QString::fromUtf16(c.a);
    const QString b = QString::fromUtf16(c.b);
    EXPECT_EQ(SameFolder(a, b), c.same) << a.toStdString() << " / " << b.toStdString();
    // The comparison has to be symmetric: it must not matter which of the two carries the prefix
    // or the other case.
    EXPECT_EQ(SameFolder(b, a), c.same) << "either way round";
}

// The first field becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores. Outside and Outside2 share a beginning and still differ; in NonAsciiCase
// Ä has to match ä, while ß is the same on both sides.
INSTANTIATE_TEST_SUITE_P(
    Paths, SameFolderCases,
    ::testing::Values(
        FolderPair{"Case", uR"(C:\Logger\Outside)", uR"(c:\logger\outside)", true},
        FolderPair{"NonAsciiCase", uR"(C:\Wetter\Äußen)", uR"(c:\wetter\äUßEN)", true},
        FolderPair{"Separators", uR"(C:\Logger\Outside)", uR"(C:/Logger/Outside/)", true},
        FolderPair{"DotDot", uR"(C:\Logger\..\気象\外)", uR"(C:\気象\外)", true},
        FolderPair{"LongPathPrefix", uR"(\\?\C:\Logger\Outside)", uR"(C:\logger\outside)", true},
        FolderPair{"LongPathPrefixAsQtCleansIt", uR"(//?/C:/Logger)", uR"(C:\Logger)", true},
        FolderPair{"LongUncPrefix", uR"(\\?\UNC\nas\share\外)", uR"(\\NAS\share\外)", true},
        FolderPair{"Other", uR"(C:\Logger\Outside)", uR"(C:\Logger\Outside2)", false},
        FolderPair{"OtherDrive", uR"(C:\Logger)", uR"(D:\Logger)", false},
        FolderPair{"Parent", uR"(C:\Logger\Outside)", uR"(C:\Logger)", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StationFolders, ARepeatInAnotherCaseOrWithThePrefixIsDropped)
{
    ProfileStore detached(ProfileStore::Backing::Detached);
    StationSetting setting(detached);
    // Each entry is folder, name and altitude. The second and third name the first folder again,
    // so four entries leave two; the first spelling is kept and the order stays.
    setting.Set(QString(), {{QStringLiteral(R"(C:\Logger\Outside)"), QString(), std::nullopt},
                            {QStringLiteral(R"(c:\logger\outside)"), QString(), 500},
                            {QStringLiteral(R"(\\?\C:\LOGGER\OUTSIDE)"), QString(), 600},
                            {QStringLiteral(R"(C:\Logger\Inside)"), QString(), std::nullopt}});
    ASSERT_EQ(setting.Stations().size(), 2u);
    EXPECT_EQ(setting.Stations()[0].folder, QStringLiteral(R"(C:\Logger\Outside)"));
    EXPECT_EQ(setting.Stations()[1].folder, QStringLiteral(R"(C:\Logger\Inside)"));
}

TEST(StationFolders, TheCommandLinesAreKeptWithBackslashes)
{
    ProfileStore detached(ProfileStore::Backing::Detached);
    StationSetting setting(detached);
    setting.UseForThisRun(QString(), {{QStringLiteral("C:/気象記録/内"), QString(), std::nullopt}});
    ASSERT_EQ(setting.Stations().size(), 1u);
    EXPECT_EQ(setting.Stations()[0].folder, QStringLiteral(R"(C:\気象記録\内)"));
}

TEST(StationsDialog, AFolderIsShownAndHandedBackWithBackslashesAndARepeatRefused)
{
    CStationsDlg dialog;
    // The data folder has a row of its own in the table, which is why one row is there before a
    // station is added.
    dialog.m_mainFolder = QStringLiteral(R"(C:\Logger\Outside)");
    QString chosen;
    QStringList messages;
    // With both hooks set, no window waits for a user. This one reads `chosen` when it is called,
    // so assigning the variable before OnAdd() sets the next answer.
    dialog.m_chooseFolder = [&](QWidget*, const QString&, const QString&) { return chosen; };
    dialog.m_showMessage = [&](const QString& text) { messages << text; };
    dialog.show();

    // The folder picker's answer, as Qt gives it.
    chosen = QStringLiteral("c:/logger/outside");
    dialog.OnAdd();
    EXPECT_EQ(dialog.table()->rowCount(), 1) << "the data folder in another case";
    ASSERT_EQ(messages.size(), 1);
    // The refusal names the folder as picked, in its own case, but with backslashes.
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(R"(c:\logger\outside)")))
        << messages[0].toStdString();

    chosen = QStringLiteral("C:/気象記録/内");
    dialog.OnAdd();
    ASSERT_EQ(dialog.table()->rowCount(), 2);
    EXPECT_EQ(dialog.table()->item(1, CStationsDlg::kFolderColumn)->text(),
              QStringLiteral(R"(C:\気象記録\内)"));
    chosen = QStringLiteral(R"(\\?\C:\気象記録\内)");
    dialog.OnAdd();
    EXPECT_EQ(dialog.table()->rowCount(), 2) << "the same folder with the prefix";
    EXPECT_EQ(messages.size(), 2);

    dialog.accept();
    // The table has two rows but one station comes back: the data folder's row is not among the
    // stations.
    ASSERT_EQ(dialog.m_stations.size(), 1u);
    EXPECT_EQ(dialog.m_stations[0].folder, QStringLiteral(R"(C:\気象記録\内)"));
}

// The profile in the registry of the test's Wine prefix, emptied before and after.
class DataFolder : public ::testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // A second QSettings on the same registry key empties it. As a temporary it is destroyed at
    // the end of the statement, and its destructor writes the change out.
    void Clear() { QSettings(m_profile.FileName(), QSettings::NativeFormat).clear(); }

    ProfileStore m_profile;
};

TEST_F(DataFolder, ChosenInTheWindowIsShownAndStoredWithBackslashes)
{
    CMainFrame frame(m_profile);
    frame.m_chooseFolder = [](QWidget*, const QString&, const QString&) {
        return QStringLiteral("C:/気象記録/外");
    };
    // trigger() runs the action's directly connected slots before it returns, so the title and the
    // profile can be checked at once.
    frame.dataFolderAction()->trigger();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral(R"(ヴァントレル-C:\気象記録\外)"));
    EXPECT_EQ(m_profile.GetProfileString(kDataFolder), QStringLiteral(R"(C:\気象記録\外)"));
}

TEST_F(DataFolder, KeptWithSlashesByAnEarlierRunIsShownWithBackslashes)
{
    // Stored before the frame is made, so that the frame starts from the path with slashes.
    m_profile.WriteProfileString(kDataFolder, QStringLiteral("C:/気象記録/外"));
    CMainFrame frame(m_profile);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral(R"(ヴァントレル-C:\気象記録\外)"));
}

TEST(LongPathPrefix, AFolderWithItIsRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath(QStringLiteral("vantrel20180810.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12:00:00,20.5,55.0,1001.2\r\n");
    // Closed before the lookups, so the line is written out and the file is no longer held open.
    file.close();
    const QString native = QDir::toNativeSeparators(folder.path());
    for (const QString& prefixed : {QStringLiteral(R"(\\?\)") + native,
                                    QDir::cleanPath(QStringLiteral(R"(\\?\)") + native)}) {
        SCOPED_TRACE(prefixed.toStdString());
        EXPECT_EQ(ReadingsFileExists(DataPath(prefixed), 2018, 8, 10), 1);
        const std::optional<ReadingsStamps> listed = ListReadingsFiles(DataPath(prefixed));
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->size(), 1u);
    }
}

} // namespace
