/*
 * Tests integers and strings kept in a profile file through ProfileStore, and window placements
 * read and written on top of it. The fixture works out the file's path for each test and clears
 * the folder before and after, so tests share a place on disk but no content. Values are often
 * read back through a newly made store, which proves that they passed through the file. Other
 * tests plant raw bytes, a folder or a plain file where the store expects its own, and check that
 * reads fall back to defaults and failed writes change nothing.
 */
#include "profile_store.h"
#include "window_placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <optional>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace {

// The integer keys that the default-value and separate-value tests go through; a new key is
// covered by them only once it is listed here.
constexpr ProfileIntKey kIntKeys[] = {
    ProfileKeys::kHeightHumidity, ProfileKeys::kHeightPressure, ProfileKeys::kHeightTemperature,
    ProfileKeys::kMaxHumidity,    ProfileKeys::kMaxPressure,    ProfileKeys::kMaxTemperature,
    ProfileKeys::kMinHumidity,    ProfileKeys::kMinPressure,    ProfileKeys::kMinTemperature,
    ProfileKeys::kAltitude,       ProfileKeys::kPressMode,      ProfileKeys::kWindowWidth,
    ProfileKeys::kWindowHeight,   ProfileKeys::kWindowX,        ProfileKeys::kWindowY,
};

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plants bytes without going through the store and makes the parent folder if needed. A failed
// ASSERT leaves only this helper, not the calling test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every test starts from a profile folder that does not exist. The folder lies under the
// temporary XDG_CONFIG_HOME the test main sets; refuse to touch anything else.
class ProfileStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        ASSERT_FALSE(config.isEmpty());
        // The slash belongs to the prefix, so that a sibling such as /tmp/cfg2 does not pass for
        // /tmp/cfg.
        ASSERT_TRUE(m_fileName.startsWith(config + QLatin1Char('/'))) << m_fileName.toStdString();
        RemoveProfileFolder();
    }
    void TearDown() override { RemoveProfileFolder(); }

    // Copes with the folder's path being a plain file, a folder or absent: the first call removes
    // a file, the second a folder with all it holds, even a folder standing at the profile's own
    // name.
    void RemoveProfileFolder()
    {
        const QString folder = QFileInfo(m_fileName).path();
        QFile::remove(folder); // a test may have put a plain file there
        QDir(folder).removeRecursively();
    }

    // Set while the fixture is constructed, before SetUp, so the environment must already point at
    // the temporary folder by then.
    const QString m_fileName = ProfileStore().FileName();
};

TEST_F(ProfileStoreTest, FileLivesUnderTheOrganisationAndApplicationNames)
{
    EXPECT_TRUE(m_fileName.endsWith(QStringLiteral(
        "/アプリケーション ウィザードで生成されたローカル アプリケーション/ヴァントレル.ini")))
        << m_fileName.toStdString();
}

TEST_F(ProfileStoreTest, EmptyStoreGivesEveryDefaultAndCreatesNoFile)
{
    const ProfileStore store;
    for (const ProfileIntKey& key : kIntKeys) {
        EXPECT_EQ(store.GetProfileInt(key), key.defaultValue) << key.section << "/" << key.key;
    }
    EXPECT_EQ(store.GetProfileString(ProfileKeys::kDataFolder), QString());
    // Checked after the reads, so neither opening a store nor reading from it may create the file.
    EXPECT_FALSE(QFileInfo::exists(m_fileName));
}

TEST_F(ProfileStoreTest, IntegersRoundTripThroughTheFile)
{
    for (const int value : {-10, 0, 1, 3333, -1, INT_MIN, INT_MAX}) {
        ProfileStore().WriteProfileInt(ProfileKeys::kMinTemperature, value);
        EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kMinTemperature), value);
    }
    EXPECT_TRUE(QFileInfo::exists(m_fileName));
}

TEST_F(ProfileStoreTest, EachKeyKeepsItsOwnValue)
{
    ProfileStore store;
    // Each key gets its own number from 1000 up; if two keys shared an entry, the earlier one
    // would read back the later one's number.
    int value = 1000;
    for (const ProfileIntKey& key : kIntKeys) {
        store.WriteProfileInt(key, value++);
    }
    const ProfileStore reader;
    value = 1000;
    for (const ProfileIntKey& key : kIntKeys) {
        EXPECT_EQ(reader.GetProfileInt(key), value++) << key.section << "/" << key.key;
    }
}

// No call keeps a private copy: what one store writes, another store already open reads.
TEST_F(ProfileStoreTest, ReadSeesWritesOfAnotherStore)
{
    const ProfileStore reader;
    EXPECT_EQ(reader.GetProfileInt(ProfileKeys::kAltitude), 173);
    ProfileStore writer;
    writer.WriteProfileInt(ProfileKeys::kAltitude, 250);
    EXPECT_EQ(reader.GetProfileInt(ProfileKeys::kAltitude), 250);
    writer.WriteProfileString(ProfileKeys::kDataFolder, QStringLiteral("/data/a"));
    EXPECT_EQ(reader.GetProfileString(ProfileKeys::kDataFolder), QStringLiteral("/data/a"));
}

struct StoredText
{
    const char* name;
    const char* text;
    std::optional<int> expected; // nullopt: the key's default
};

class ProfileStoredTextTest : public ProfileStoreTest,
                              public ::testing::WithParamInterface<StoredText>
{
};

// A hand-edited or damaged value that is not a whole number in int range counts as never
// stored.
TEST_P(ProfileStoredTextTest, ReadsIntegerOrDefault)
{
    // The file is written by hand because WriteProfileInt takes an int and could not store text
    // such as 12abc. In the above_int_max case the line reads altitude=2147483648, one past
    // INT_MAX, and the default must come back.
    WriteAll(m_fileName, QByteArray("[GraphConfig]\naltitude=") + GetParam().text + "\n");
    EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kAltitude),
              GetParam().expected.value_or(ProfileKeys::kAltitude.defaultValue));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileStoredTextTest,
    ::testing::Values(
        StoredText{"plain", "250", 250}, StoredText{"negative", "-5", -5},
        StoredText{"int_max", "2147483647", INT_MAX}, StoredText{"int_min", "-2147483648", INT_MIN},
        StoredText{"above_int_max", "2147483648", std::nullopt},
        StoredText{"below_int_min", "-2147483649", std::nullopt},
        StoredText{"far_too_big", "99999999999", std::nullopt},
        StoredText{"word", "abc", std::nullopt}, StoredText{"trailing_text", "12abc", std::nullopt},
        StoredText{"fraction", "1.5", std::nullopt}, StoredText{"hex", "0x10", std::nullopt},
        StoredText{"empty", "", std::nullopt}, StoredText{"list", "1, 2", std::nullopt},
        StoredText{"invalid_utf8", "\xff\xfe", std::nullopt}),
    [](const ::testing::TestParamInfo<StoredText>& info) { return info.param.name; });

TEST_F(ProfileStoreTest, StringsRoundTrip)
{
    // Text with characters that have a meaning in an INI file, such as quotes, line breaks,
    // separators, backslashes and a leading @, or that are easily lost, such as spaces at the
    // ends.
    const QString values[] = {
        QStringLiteral("/home/山田 太郎/気象 データ"),
        QStringLiteral("with \"quotes\" and 'single' ones"),
        QStringLiteral("first line\nsecond line\r\nthird"),
        QStringLiteral("a, b; c = d"),
        QStringLiteral("@Variant(not really)"),
        QStringLiteral("C:\\logger\\data"),
        QStringLiteral("  leading and trailing  "),
        QString(),
    };
    for (const QString& value : values) {
        // The null string comes last, so it must replace the longer text stored before it; it
        // compares equal to an empty one.
        ProfileStore().WriteProfileString(ProfileKeys::kDataFolder, value);
        EXPECT_EQ(ProfileStore().GetProfileString(ProfileKeys::kDataFolder), value)
            << value.toStdString();
    }
}

TEST_F(ProfileStoreTest, CorruptFileGivesDefaultsAndIsRepairedByAWrite)
{
    WriteAll(m_fileName, QByteArray("[GraphConfig]\naltitude=250\n"
                                    "\xff\xfe\x00\x01[[[ \n=\n"
                                    "height_humidity=\x80\x81\x00zz\n"
                                    "[Window\nwidth=800\n",
                                    66));
    ProfileStore store;
    // The altitude precedes the damage and is still read; the garbled height is no number and
    // gives its default of 100.
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kAltitude), 250);
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kHeightHumidity), 100);
    EXPECT_EQ(store.GetProfileString(ProfileKeys::kDataFolder), QString());

    // Saving into the damaged file must keep what could be read, so altitude stays 250 beside the
    // new mode.
    store.WriteProfileInt(ProfileKeys::kPressMode, 2);
    EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kPressMode), 2);
    EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kAltitude), 250);
}

TEST_F(ProfileStoreTest, UnreadableProfileGivesDefaultsAndDropsWrites)
{
    // The profile's name is taken by a folder: it can neither be read nor replaced.
    ASSERT_TRUE(QDir().mkpath(m_fileName));
    ProfileStore store;
    store.WriteProfileInt(ProfileKeys::kAltitude, 250);
    store.WriteProfileString(ProfileKeys::kDataFolder, QStringLiteral("/data"));
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kAltitude), 173);
    EXPECT_EQ(store.GetProfileString(ProfileKeys::kDataFolder), QString());
    EXPECT_TRUE(QFileInfo(m_fileName).isDir());
}

TEST_F(ProfileStoreTest, ProfileFolderThatCannotBeCreatedDropsWrites)
{
    const QString folder = QFileInfo(m_fileName).path();
    WriteAll(folder, "not a folder");
    ProfileStore store;
    store.WriteProfileInt(ProfileKeys::kAltitude, 250);
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kAltitude), 173);
    EXPECT_EQ(ReadAll(folder), QByteArray("not a folder"));

    // Once the folder can be made, the store works; the dropped write stays dropped.
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kAltitude), 173);
    // The same store object recovers here; it need not be reopened after a failed save.
    store.WriteProfileInt(ProfileKeys::kPressMode, 1);
    EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kPressMode), 1);
    EXPECT_EQ(ProfileStore().GetProfileInt(ProfileKeys::kAltitude), 173);
}

#if defined(Q_OS_UNIX)
// A save that fails half way (here: the file size limit, which binds root as well; a full disk
// behaves the same) leaves the stored profile as it was, byte for byte.
TEST_F(ProfileStoreTest, FailedSaveLeavesTheStoredProfileWhole)
{
    ProfileStore store;
    store.WriteProfileInt(ProfileKeys::kAltitude, 250);
    store.WriteProfileString(ProfileKeys::kDataFolder, QStringLiteral("/data/気象"));
    const QByteArray before = ReadAll(m_fileName);
    ASSERT_FALSE(before.isEmpty());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    // Only the soft limit drops, so the process may raise it again without privileges. Eight bytes
    // are too few for even the line altitude=250, so the save has to break off.
    tiny.rlim_cur = 8;
    // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    store.WriteProfileInt(ProfileKeys::kAltitude, 999);
    store.WriteProfileString(ProfileKeys::kDataFolder, QStringLiteral("/elsewhere"));
    store.WriteProfileInt(ProfileKeys::kPressMode, 2);
    // Results are collected first and checked after the limit is lifted, as the limit would also
    // cut off test output sent to a file.
    const QByteArray during = ReadAll(m_fileName);
    const int altitudeDuring = store.GetProfileInt(ProfileKeys::kAltitude);
    const int pressModeDuring = store.GetProfileInt(ProfileKeys::kPressMode);
    const QString folderDuring = store.GetProfileString(ProfileKeys::kDataFolder);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(during, before);
    EXPECT_EQ(altitudeDuring, 250);
    EXPECT_EQ(pressModeDuring, 0);
    EXPECT_EQ(folderDuring, QStringLiteral("/data/気象"));
    // The failed writes are dropped, not saved later behind the caller's back.
    store.WriteProfileInt(ProfileKeys::kHeightPressure, 120);
    const ProfileStore reader;
    EXPECT_EQ(reader.GetProfileInt(ProfileKeys::kAltitude), 250);
    EXPECT_EQ(reader.GetProfileInt(ProfileKeys::kPressMode), 0);
    EXPECT_EQ(reader.GetProfileInt(ProfileKeys::kHeightPressure), 120);
    EXPECT_EQ(reader.GetProfileString(ProfileKeys::kDataFolder), QStringLiteral("/data/気象"));
}
#endif

TEST_F(ProfileStoreTest, DetachedStoreNeitherReadsNorWrites)
{
    // A real 250 on disk makes the 173 below meaningful: the detached store gives the default, not
    // the stored value.
    ProfileStore().WriteProfileInt(ProfileKeys::kAltitude, 250);
    const QByteArray before = ReadAll(m_fileName);

    ProfileStore detached(ProfileStore::Backing::Detached);
    EXPECT_EQ(detached.FileName(), QString());
    EXPECT_EQ(detached.GetProfileInt(ProfileKeys::kAltitude), 173);
    detached.WriteProfileInt(ProfileKeys::kPressMode, 2);
    detached.WriteProfileString(ProfileKeys::kDataFolder, QStringLiteral("/data"));
    // Not even its own write is remembered: the mode stays at its default of 0.
    EXPECT_EQ(detached.GetProfileInt(ProfileKeys::kPressMode), 0);
    EXPECT_EQ(ReadAll(m_fileName), before);

    RemoveProfileFolder();
    ProfileStore(ProfileStore::Backing::Detached).WriteProfileInt(ProfileKeys::kAltitude, 1);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_fileName).path()));
}

struct PlacementCase
{
    const char* name;
    std::optional<int> width, height, x, y; // nullopt: not stored
    std::optional<QSize> size;
    std::optional<QPoint> position;
};

class WindowPlacementTest : public ProfileStoreTest,
                            public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(WindowPlacementTest, ReadsSizeAndPositionIndependently)
{
    const PlacementCase& c = GetParam();
    ProfileStore store;
    const std::pair<ProfileIntKey, std::optional<int>> stored[] = {
        {ProfileKeys::kWindowWidth, c.width},
        {ProfileKeys::kWindowHeight, c.height},
        {ProfileKeys::kWindowX, c.x},
        {ProfileKeys::kWindowY, c.y},
    };
    for (const auto& [key, value] : stored) {
        // An absent value is not written at all, which differs from storing 0 or -1 as other cases
        // do.
        if (value) {
            store.WriteProfileInt(key, *value);
        }
    }
    // Size needs both parts above zero, position needs both stored and neither equal to -1. So 800
    // without a height gives no size, and (-1, 20) gives no position, while (-8, -8) is kept.
    const WindowPlacement placement = ReadWindowPlacement(store);
    EXPECT_EQ(placement.size, c.size);
    EXPECT_EQ(placement.position, c.position);
}

// In the first four value columns it means not stored, in the last two that no size or position is
// expected.
constexpr std::nullopt_t no = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"nothing_stored", no, no, no, no, no, no},
        PlacementCase{"all_four", 800, 600, 10, 20, QSize(800, 600), QPoint(10, 20)},
        PlacementCase{"width_without_height", 800, no, no, no, no, no},
        PlacementCase{"height_without_width", no, 600, no, no, no, no},
        PlacementCase{"zero_width", 0, 600, no, no, no, no},
        PlacementCase{"negative_height", 800, -600, no, no, no, no},
        PlacementCase{"x_without_y", no, no, 10, no, no, no},
        PlacementCase{"y_without_x", no, no, no, 20, no, no},
        PlacementCase{"x_minus_one", no, no, -1, 20, no, no},
        PlacementCase{"y_minus_one", no, no, 10, -1, no, no},
        // Off the left or top of the screen, as a maximized window is: taken as it is.
        PlacementCase{"negative_position", no, no, -8, -8, no, QPoint(-8, -8)},
        PlacementCase{"zero_position", no, no, 0, 0, no, QPoint(0, 0)},
        PlacementCase{"size_only", 1024, 768, -1, -1, QSize(1024, 768), no},
        PlacementCase{"position_only", 0, 0, 5, 6, no, QPoint(5, 6)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(ProfileStoreTest, WrittenPlacementReadsBack)
{
    ProfileStore store;
    // QRect takes x, y, width and height. Its right() here is 1927, so storing edges in place of
    // the size would show up below.
    WriteWindowPlacement(store, QRect(-8, -8, 1936, 1056));
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kWindowX), -8);
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kWindowY), -8);
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kWindowWidth), 1936);
    EXPECT_EQ(store.GetProfileInt(ProfileKeys::kWindowHeight), 1056);
    const WindowPlacement placement = ReadWindowPlacement(ProfileStore());
    EXPECT_EQ(placement.size, QSize(1936, 1056));
    EXPECT_EQ(placement.position, QPoint(-8, -8));
}

} // namespace
