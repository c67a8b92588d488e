// --stats and --csv of two simulated loggers' folders, against each folder's own output.

#include "program_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

class StationsCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Simulate(outside(), {"--from", "2018-08-08", "--to", "2018-08-10", "--gaps", "3"});
        Simulate(inside(), {"--from", "2018-08-09", "--to", "2018-08-10", "--seed", "7",
                            "--interval", "10", "--until", "20:00"});
    }
    QString outside() const { return m_dir.filePath(QStringLiteral("outside")); }
    QString inside() const { return m_dir.filePath(QStringLiteral("inside")); }
    static QByteArray Run(const QStringList& arguments)
    {
        const Outcome run = RunProgram(kVantrel, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return run.out;
    }
    static QJsonObject Json(const QByteArray& text)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
        return document.object();
    }

    QTemporaryDir m_dir;
};

TEST_F(StationsCommand, StatsNameEachStationWithItsOwnFigures)
{
    const QStringList selections[] = {{"--date", "2018-08-10"},
                                      {"--date", "2018-08-08..2018-08-10"},
                                      {"--date", "2018-08-01..2018-08-10", "--long"}};
    for (const QStringList& selection : selections) {
        const QJsonObject both =
            Json(Run(QStringList{"--folder", outside(), "--with", inside(), "--names", "外,内",
                                 "--altitudes", ",300", "--stats"} +
                     selection));
        QJsonObject main = Json(Run(QStringList{"--folder", outside(), "--stats"} + selection));
        QJsonObject own = Json(
            Run(QStringList{"--folder", inside(), "--stats", "--altitude", "300"} + selection));
        // The main station's object as it is alone, then the stations.
        QJsonObject top = both;
        top.remove(QStringLiteral("stations"));
        top.remove(QStringLiteral("differences"));
        EXPECT_EQ(top, main) << selection.join(' ').toStdString();
        const QJsonArray stations = both[QStringLiteral("stations")].toArray();
        ASSERT_EQ(stations.size(), 1);
        QJsonObject station = stations[0].toObject();
        EXPECT_EQ(station.take(QStringLiteral("station")).toInt(), 2);
        EXPECT_EQ(station.take(QStringLiteral("name")).toString(), QStringLiteral("内"));
        EXPECT_EQ(station.take(QStringLiteral("folder")).toString(), inside());
        EXPECT_EQ(station.take(QStringLiteral("altitude")).toInt(), 300);
        own.remove(QStringLiteral("mode"));
        EXPECT_EQ(station, own) << selection.join(' ').toStdString();
        // A period's bins hold lowest and highest only: no differences.
        EXPECT_EQ(both.contains(QStringLiteral("differences")),
                  selection.size() != 2 || !selection[1].contains(".."));
    }
}

using Rows = std::map<QByteArray, QList<QByteArray>>; // the fields after the time, by time

Rows CsvRows(const QByteArray& csv)
{
    Rows rows;
    QList<QByteArray> lines = csv.split('\n');
    lines.removeFirst(); // the header
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.split(',');
        const QByteArray time = fields.takeFirst();
        rows[time] = fields;
    }
    return rows;
}

double Fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtod(text, nullptr);
}

TEST_F(StationsCommand, DayCsvJoinsTheStationsAndTheDifferencesFollowFromIt)
{
    const QStringList day{"--date", "2018-08-10"};
    const Rows main = CsvRows(Run(QStringList{"--folder", outside(), "--csv", "-"} + day));
    const Rows own = CsvRows(Run(QStringList{"--folder", inside(), "--csv", "-"} + day));
    const QByteArray joined =
        Run(QStringList{"--folder", outside(), "--with", inside(), "--csv", "-"} + day);
    EXPECT_TRUE(joined.startsWith("time,temperature,humidity,pressure,sea_level_pressure,"
                                  "temperature_2,humidity_2,pressure_2,sea_level_pressure_2\n"));
    const Rows rows = CsvRows(joined);
    std::map<QByteArray, bool> times;
    for (const Rows* r : {&main, &own})
        for (const auto& [time, fields] : *r)
            times[time] = true;
    ASSERT_EQ(rows.size(), times.size()); // a row for every minute that either has
    const QList<QByteArray> none(4);
    for (const auto& [time, fields] : rows) {
        ASSERT_EQ(fields.size(), 8) << time.toStdString();
        EXPECT_EQ(fields.mid(0, 4), main.count(time) ? main.at(time) : none) << time.toStdString();
        EXPECT_EQ(fields.mid(4, 4), own.count(time) ? own.at(time) : none) << time.toStdString();
    }

    // The differences, worked out from the two folders' own rows.
    const QJsonObject stats =
        Json(Run(QStringList{"--folder", outside(), "--with", inside(), "--stats"} + day));
    const QJsonObject differences = stats[QStringLiteral("differences")][0].toObject();
    EXPECT_EQ(differences[QStringLiteral("station")].toInt(), 2);
    const char* names[] = {"temperature", "humidity", "pressure"};
    for (int q = 0; q < 3; ++q) {
        std::vector<double> d;
        for (const auto& [time, fields] : own) {
            if (main.count(time))
                d.push_back(double(fields[q].toFloat()) - double(main.at(time)[q].toFloat()));
        }
        ASSERT_FALSE(d.empty());
        double sum = 0;
        for (const double v : d)
            sum += v;
        const QJsonObject got = differences[QLatin1String(names[q])].toObject();
        EXPECT_EQ(got[QStringLiteral("minutes")].toInt(), int(d.size())) << names[q];
        EXPECT_EQ(got[QStringLiteral("mean")].toDouble(), Fixed(sum / double(d.size())))
            << names[q];
        EXPECT_EQ(got[QStringLiteral("min")].toDouble(),
                  Fixed(*std::min_element(d.begin(), d.end())))
            << names[q];
        EXPECT_EQ(got[QStringLiteral("max")].toDouble(),
                  Fixed(*std::max_element(d.begin(), d.end())))
            << names[q];
    }
}

TEST_F(StationsCommand, AStationWithoutTheDayLeavesItsFieldsEmpty)
{
    const QByteArray csv =
        Run({"--folder", outside(), "--with", inside(), "--date", "2018-08-08", "--csv", "-"});
    const Rows rows = CsvRows(csv);
    ASSERT_FALSE(rows.empty());
    for (const auto& [time, fields] : rows)
        EXPECT_EQ(fields.mid(4), QList<QByteArray>(4)) << time.toStdString();
    const QJsonObject stats =
        Json(Run({"--folder", outside(), "--with", inside(), "--date", "2018-08-08", "--stats"}));
    EXPECT_EQ(stats[QStringLiteral("stations")][0][QStringLiteral("status")].toString(),
              QStringLiteral("NoFile"));
    EXPECT_EQ(QJsonDocument(stats[QStringLiteral("differences")][0].toObject())
                  .toJson(QJsonDocument::Compact),
              "{\"humidity\":{\"minutes\":0},\"pressure\":{\"minutes\":0},\"station\":2,"
              "\"temperature\":{\"minutes\":0}}");
}

} // namespace
