#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts with the pointer in the same place, outside every window: the offscreen
// platform keeps it where the test before left it, and moving it to where it already is
// sends no event, so a test's first hover would depend on which test ran before.
class PointerAtRest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QCursor::setPos(-20000, -20000);
        QCoreApplication::processEvents();
    }
};

} // namespace

// Every Qt test runs offscreen, in the C locale, with a private configuration folder so
// that no test reads or writes a real profile.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAtRest);
    return RUN_ALL_TESTS();
}
