/*
 * Checks that the join interval is kept in the profile file, written just when it changes, and
 * read back as the default when the stored value is unusable. The tests watch the file itself as
 * well as Minutes(), since its absence shows that nothing was written. A new ProfileStore and
 * JoinSetting on the same file stand for the next start of the program.
 */
#include "join_setting.h"
#include "profile_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Every test starts from no profile, under the temporary XDG_CONFIG_HOME the test main sets.
class JoinSettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        // Checked ahead of the removal because that deletes a whole directory, which has to lie
        // under the test's own configuration folder.
        ASSERT_FALSE(config.isEmpty());
        ASSERT_TRUE(m_fileName.startsWith(config + QLatin1Char('/')));
        QDir(QFileInfo(m_fileName).path()).removeRecursively();
    }
    void TearDown() override { QDir(QFileInfo(m_fileName).path()).removeRecursively(); }

    // Writes the file directly, so it can hold values that SetMinutes would turn down. The folder
    // is made first because SetUp has removed it.
    void StoreText(const char* text)
    {
        QDir().mkpath(QFileInfo(m_fileName).path());
        QFile file(m_fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[DayGraph]\njoin_minutes=") + text + "\n");
    }

    // Initialized when the fixture is built, so SetUp can already use it.
    const QString m_fileName = ProfileStore().FileName();
};

TEST_F(JoinSettingTest, DefaultIsOneAndChoosingItWritesNothing)
{
    ProfileStore profile;
    JoinSetting setting(profile);
    EXPECT_EQ(setting.Minutes(), 1);
    setting.SetMinutes(1);
    EXPECT_FALSE(QFileInfo::exists(m_fileName));
}

TEST_F(JoinSettingTest, WrittenOnlyWhenItChangesAndReadOnTheNextStart)
{
    {
        ProfileStore profile;
        JoinSetting setting(profile);
        setting.SetMinutes(10);
        EXPECT_EQ(setting.Minutes(), 10);
        ASSERT_TRUE(QFileInfo::exists(m_fileName));
        // With the file gone, a second write of the same value would bring it back and be seen.
        QFile::remove(m_fileName);
        setting.SetMinutes(10);
        EXPECT_FALSE(QFileInfo::exists(m_fileName));
        // Zero is a real choice, not a missing one: the new store below must read 0 and not the
        // default 1.
        setting.SetMinutes(0);
    }
    ProfileStore profile;
    EXPECT_EQ(profile.GetProfileInt(ProfileKeys::kJoinMinutes), 0);
    EXPECT_EQ(JoinSetting(profile).Minutes(), 0);
}

TEST_F(JoinSettingTest, ValuesNoDialogGivesAreNoChoice)
{
    ProfileStore profile;
    JoinSetting setting(profile);
    // 181 and -1 lie just outside the accepted 0 to 180, one on each side.
    setting.SetMinutes(181);
    setting.SetMinutes(-1);
    EXPECT_EQ(setting.Minutes(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_fileName));
}

struct StoredCase
{
    const char* text;
    int minutes;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StoredJoinSetting : public JoinSettingTest, public ::testing::WithParamInterface<StoredCase>
{
};

// Text that is no number, an empty value and 2147483648, one more than an int holds, all read as
// 1, as do numbers out of range.
TEST_P(StoredJoinSetting, BadValuesReadAsTheDefault)
{
    StoreText(GetParam().text);
    ProfileStore profile;
    EXPECT_EQ(JoinSetting(profile).Minutes(), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredJoinSetting,
                         ::testing::Values(StoredCase{"0", 0}, StoredCase{"60", 60},
                                           StoredCase{"180", 180}, StoredCase{"-1", 1},
                                           StoredCase{"181", 1}, StoredCase{"ten", 1},
                                           StoredCase{"2147483648", 1}, StoredCase{"", 1}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
