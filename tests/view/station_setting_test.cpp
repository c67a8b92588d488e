/*
 * Checks how StationSetting keeps the main station's name and the list of other stations in the
 * profile, and what it makes of bad entries. Each test starts without a profile directory. It
 * either calls Set and reads the result back, often through a new StationSetting, or puts INI text
 * in place with Store and reads that. Set returns whether anything changed, and the presence of
 * the file shows whether something was written.
 */
#include "profile_store.h"
#include "station_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Where GoogleTest looks for it: beside Station.
static void PrintTo(const Station& s, std::ostream* os)
{
    *os << '{' << s.folder.toStdString() << ", " << s.name.toStdString() << ", "
        << (s.altitude ? std::to_string(*s.altitude) : std::string("none")) << '}';
}

namespace {

using namespace ProfileKeys;

// Every test starts from no profile, under the temporary XDG_CONFIG_HOME the test main sets.
class StationSettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        ASSERT_FALSE(config.isEmpty());
        // The added slash makes this a match on a whole directory name: /tmp/cfg does not match
        // /tmp/cfg2/file.
        ASSERT_TRUE(m_fileName.startsWith(config + QLatin1Char('/')));
        QDir(QFileInfo(m_fileName).path()).removeRecursively();
    }
    void TearDown() override { QDir(QFileInfo(m_fileName).path()).removeRecursively(); }

    // The directory has to be made first, since SetUp removed it and QFile creates none. The QFile
    // destructor closes the file, so the text is written out when this returns.
    void Store(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(m_fileName).path());
        QFile file(m_fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Asked of a temporary store while the fixture is constructed, so the path is known before
    // SetUp uses it.
    const QString m_fileName = ProfileStore().FileName();
};

TEST_F(StationSettingTest, NoneStoredAndChoosingNoneWritesNothing)
{
    ProfileStore profile;
    StationSetting setting(profile);
    EXPECT_TRUE(setting.Stations().empty());
    EXPECT_TRUE(setting.MainName().isEmpty());
    // An empty name and an empty list equal what an absent profile gives, so this is no change and
    // creates no file.
    EXPECT_FALSE(setting.Set(QString(), {}));
    EXPECT_FALSE(QFileInfo::exists(m_fileName));
}

// Names and folders with what an INI file or the registry treats specially come back as given.
TEST_F(StationSettingTest, TheListReadsBackAsItWasWritten)
{
    // The altitudes cover none, an ordinary value and 0, which must not be taken for none.
    const std::vector<Station> three{
        {QStringLiteral("/home/太郎/室内 データ"), QStringLiteral("居間, 北側"), std::nullopt},
        {QStringLiteral("/mnt/小屋"), QString(), 1200},
        {QStringLiteral("/srv/a=b;c#d\\e%f[x]"), QStringLiteral("\"引用\" 'x' ; #"), 0},
    };
    {
        // Each block has its own store and setting, so the list compared in the next one has come
        // through the profile and not from the earlier object.
        ProfileStore profile;
        StationSetting setting(profile);
        EXPECT_TRUE(setting.Set(QStringLiteral("外 [庭]"), three));
        EXPECT_EQ(setting.Stations(), three);
    }
    {
        ProfileStore profile;
        StationSetting setting(profile);
        EXPECT_EQ(setting.MainName(), QStringLiteral("外 [庭]"));
        EXPECT_EQ(setting.Stations(), three);
        // Fewer, in another order: the slots no station uses any more are emptied.
        EXPECT_TRUE(setting.Set(QString(), {three[2], three[0]}));
    }
    ProfileStore profile;
    StationSetting setting(profile);
    EXPECT_TRUE(setting.MainName().isEmpty());
    EXPECT_EQ(setting.Stations(), (std::vector<Station>{three[2], three[0]}));
    // Index 2 is the third slot, which the shorter list leaves over: its folder reads as empty and
    // its altitude as -1, the mark for none. The first slot now holds three[2], whose altitude 0
    // is stored as 0.
    EXPECT_EQ(profile.GetProfileString(kStationKeys[2].folder), QString());
    EXPECT_EQ(profile.GetProfileInt(kStationKeys[2].altitude), -1);
    EXPECT_EQ(profile.GetProfileInt(kStationKeys[0].altitude), 0);
}

TEST_F(StationSettingTest, WrittenOnlyWhenItChanges)
{
    ProfileStore profile;
    StationSetting setting(profile);
    const std::vector<Station> one{{QStringLiteral("/data/inside"), QString(), std::nullopt}};
    ASSERT_TRUE(setting.Set(QString(), one));
    ASSERT_TRUE(QFileInfo::exists(m_fileName));
    // With the file deleted, any write would bring it back. After the rename below, the folder key
    // is still missing, which shows that only the changed name was written.
    QFile::remove(m_fileName);
    EXPECT_FALSE(setting.Set(QString(), one));
    EXPECT_FALSE(QFileInfo::exists(m_fileName));
    // A rename writes that name alone.
    EXPECT_TRUE(setting.Set(
        QString(), {{QStringLiteral("/data/inside"), QStringLiteral("中"), std::nullopt}}));
    EXPECT_EQ(profile.GetProfileString(kStationKeys[0].name), QStringLiteral("中"));
    EXPECT_EQ(profile.GetProfileString(kStationKeys[0].folder), QString()) << "not written again";
}

TEST_F(StationSettingTest, AListForThisRunStaysOutOfTheProfileUntilTheUserChangesIt)
{
    ProfileStore profile;
    StationSetting setting(profile);
    // The relative folder is made absolute against the current directory. Setting the same list
    // again counts as no change, so it does not slip into the profile.
    setting.UseForThisRun(QStringLiteral("外"),
                          {{QStringLiteral("relative/inside"), QStringLiteral("x"), 9}});
    const std::vector<Station> run{
        {QDir(QStringLiteral("relative/inside")).absolutePath(), QStringLiteral("x"), 9}};
    EXPECT_EQ(setting.Stations(), run);
    EXPECT_EQ(setting.MainName(), QStringLiteral("外"));
    EXPECT_FALSE(setting.Set(QStringLiteral("外"), run));
    EXPECT_FALSE(QFileInfo::exists(m_fileName));

    const std::vector<Station> chosen{{QStringLiteral("/data/inside"), QString(), std::nullopt}};
    EXPECT_TRUE(setting.Set(QString(), chosen));
    EXPECT_EQ(StationSetting(profile).Stations(), chosen);
}

TEST_F(StationSettingTest, AChoiceNoDialogGivesIsLeftOutAsWhenRead)
{
    std::vector<Station> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back(Station{QStringLiteral("/data/%1").arg(i), QString(), 4000});
    // Makes ten entries, the relative one first. Unusable folders must be dropped before the list
    // is cut to seven: that leaves /data/0 to /data/6, whereas cutting first would end at /data/5.
    nine.insert(nine.begin(), Station{QStringLiteral("data/relative"), QString(), 10});
    ProfileStore profile;
    StationSetting setting(profile);
    EXPECT_TRUE(setting.Set(QString(QChar(u'\x07')), nine));
    EXPECT_TRUE(setting.MainName().isEmpty());
    ASSERT_EQ(setting.Stations().size(), 7u);
    EXPECT_EQ(setting.Stations()[0].folder, QStringLiteral("/data/0"));
    EXPECT_EQ(setting.Stations()[6].folder, QStringLiteral("/data/6"));
    // 4000 lies above the highest altitude, 3333; the station stays but loses its altitude.
    EXPECT_FALSE(setting.Stations()[0].altitude);
    EXPECT_EQ(StationSetting(profile).Stations(), setting.Stations());
}

// A hand-edited or damaged section: what is bad is left out, what is good kept.
struct StoredCase
{
    const char* name;
    const char* ini; // the section's lines
    std::vector<Station> stations;
    const char* mainName = "";
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredStations : public StationSettingTest, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredStations, ReadAsAListADialogCouldHaveChosen)
{
    Store(QByteArray("[Stations]\n") + GetParam().ini);
    ProfileStore profile;
    StationSetting setting(profile);
    EXPECT_EQ(setting.Stations(), GetParam().stations);
    EXPECT_EQ(setting.MainName(), QString::fromUtf8(GetParam().mainName));
}

// The defaults are what a rejected name or altitude turns into: an empty name and no altitude.
Station At(const char* folder, const char* name = "", std::optional<int> altitude = {})
{
    return Station{QString::fromUtf8(folder), QString::fromUtf8(name), altitude};
}

// Folders are compared after cleaning, so /a, /a/ and /a/../a are one station. Altitudes run from
// 0 to 3333; 2147483648 is one more than a 32-bit int holds and is dropped like text. A name with
// a line break or too many characters is dropped, while "  c  " is trimmed to "c". An unquoted
// comma makes a value a list, which is accepted neither as folder nor as name. Stations come from
// slots 2 to 8, and name_1 is the main station's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredStations,
    ::testing::Values(
        StoredCase{"gaps_close_up",
                   "folder_3=/a\nname_3=A\nfolder_6=/b\naltitude_6=50\n",
                   {At("/a", "A"), At("/b", "", 50)}},
        StoredCase{"empty_and_relative_folders_dropped",
                   "folder_2=\nname_2=lost\nfolder_3=rel/x\nfolder_4=/ok\n",
                   {At("/ok")}},
        StoredCase{"a_repeat_dropped", "folder_2=/a\nfolder_3=/a/\nfolder_4=/a/../a\n", {At("/a")}},
        StoredCase{"bad_altitudes_are_the_main_ones",
                   "folder_2=/a\naltitude_2=abc\nfolder_3=/b\naltitude_3=-5\nfolder_4=/c\n"
                   "altitude_4=3334\nfolder_5=/d\naltitude_5=2147483648\nfolder_6=/e\n"
                   "altitude_6=3333\n",
                   {At("/a"), At("/b"), At("/c"), At("/d"), At("/e", "", 3333)}},
        StoredCase{"bad_names_are_the_folders_own",
                   "folder_2=/a\nname_2=\"x\\ny\"\nfolder_3=/b\n"
                   "name_3=12345678901234567890123456789012345678901234567890123456789012345\n"
                   "folder_4=/c\nname_4=  c  \nname_1=a,b\n",
                   {At("/a"), At("/b"), At("/c", "c")}},
        StoredCase{"a_list_for_a_folder_dropped", "folder_2=/a,/b\nfolder_3=/c\n", {At("/c")}},
        StoredCase{"no_slot_beyond_eight",
                   "folder_1=/one\nfolder_2=/2\nfolder_8=/8\nfolder_9=/9\nfolder_10=/10\n"
                   "name_1=\"外\"\n",
                   {At("/2"), At("/8")},
                   "外"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

} // namespace
