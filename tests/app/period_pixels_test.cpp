// The period's picture as the exported PNG shows it: every five-minute bar visible, and the
// dotted pens' three on, three off.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kVantrel = QStringLiteral(VANTREL_BINARY_DIR "/vantrel");

constexpr QRgb kTemperatureBar = 0xff00ffff;
constexpr QRgb kTemperatureFrame = 0xffff9224;
constexpr QRgb kTemperatureFill = 0xffffc180;
constexpr QRgb kDottedHourLine = 0xff808080;
constexpr int kPlotLeft = 60;
constexpr int kBinsWithReadings = 72; // the first six hours of the day

// Six hours of readings whose five-minute bins span 0 to 0.036 degrees, from no row apart to a
// few; the other quantities stay level.
QByteArray SixHours()
{
    QByteArray text;
    for (int minute = 0; minute < kBinsWithReadings * 5; ++minute) {
        const int bin = minute / 5;
        const double base = 20.0 + (bin % 4) * 0.5;
        const double t = base + (minute % 5 == 4 ? (bin % 10) * 0.004 : 0.0);
        text += QString::asprintf("%02d:%02d:00,%.3f,60.0,1000.0\r\n", minute / 60, minute % 60, t)
                    .toLatin1();
    }
    return text;
}

class PeriodPixelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile file(m_dir.filePath(QStringLiteral("vantrel20180810.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SixHours());
        file.close();
        const QString png = m_dir.filePath(QStringLiteral("period.png"));
        QProcess run;
        run.start(kVantrel, {QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--date"),
                             QStringLiteral("2018-08-10..2018-08-10"), QStringLiteral("--export"),
                             png, QStringLiteral("--size"), QStringLiteral("600x700")});
        ASSERT_TRUE(run.waitForFinished(60000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        ASSERT_TRUE(m_image.load(png));
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    }

    // Rows of column x in the bar colour, over the picture's height.
    std::set<int> BarRows(int x) const
    {
        std::set<int> rows;
        for (int y = 0; y < m_image.height(); ++y)
            if (m_image.pixel(x, y) == kTemperatureBar)
                rows.insert(y);
        return rows;
    }

    QTemporaryDir m_dir;
    QImage m_image;
};

TEST_F(PeriodPixelsTest, EveryBinWithReadingsShowsItsBar)
{
    std::set<std::size_t> heights;
    for (int bin = 0; bin < kBinsWithReadings; ++bin) {
        // A 2-pixel bar at x covers columns x - 1 and x; an hour line may lie over one of them.
        const int x = kPlotLeft + bin;
        std::set<int> rows = BarRows(x);
        rows.merge(BarRows(x - 1));
        EXPECT_FALSE(rows.empty()) << "bin " << bin << " at x " << x << " is not painted";
        heights.insert(rows.size());
    }
    // The bins' extremes lie no row, one row and more rows apart.
    EXPECT_GE(heights.size(), 3u);
    // Past the last reading nothing is painted in the bar colour.
    for (int x = kPlotLeft + kBinsWithReadings + 1; x < kPlotLeft + 288; ++x)
        EXPECT_TRUE(BarRows(x).empty()) << "x " << x;
}

TEST_F(PeriodPixelsTest, DottedHourLineIsThreeOnThreeOffFromTheTop)
{
    // 2 o'clock: a dotted hour line from the top of the picture to the time axis.
    const int x = kPlotLeft + 24;
    const int axisY = m_image.height() - 40;
    for (int y = 0; y < axisY; ++y) {
        const bool grey = m_image.pixel(x, y) == kDottedHourLine;
        EXPECT_EQ(grey, y % 6 < 3) << "y " << y;
    }
}

TEST_F(PeriodPixelsTest, DottedGridRowIsThreeOnThreeOffFromThePlotEdge)
{
    // A dotted grid row of the temperature band: frame colour at the plot's left edge, band
    // fill three pixels on. In the afternoon no bar lies over it; hour lines cross it.
    int row = -1;
    for (int y = 0; y < m_image.height() && row < 0; ++y)
        if (m_image.pixel(kPlotLeft + 1, y) == kTemperatureFrame &&
            m_image.pixel(kPlotLeft + 3, y) == kTemperatureFill &&
            m_image.pixel(kPlotLeft + 6, y) == kTemperatureFrame)
            row = y;
    ASSERT_GE(row, 0) << "no dotted grid row found";
    for (int x = kPlotLeft + 12 * 12 + 1; x < kPlotLeft + 288 - 1; ++x) {
        if ((x - kPlotLeft) % 24 == 0)
            continue;
        const QRgb want = (x - kPlotLeft) % 6 < 3 ? kTemperatureFrame : kTemperatureFill;
        EXPECT_EQ(m_image.pixel(x, row), want) << "x " << x;
    }
}

} // namespace
