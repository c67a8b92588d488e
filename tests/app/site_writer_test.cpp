// The site's files get their names together, but the page and the record only after every
// picture has its own: a picture that cannot be renamed leaves the old page and record, and
// the pictures of that run that did take their names are gone again.

#include "site_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList Temporaries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".vantrel-new-*")},
                                  QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(SiteWriter, NamesThePicturesTogetherAndThePageAndRecordLast)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QStringList pictures{"a.png", "b.png", "c.png", "d.png"};
    {
        SiteWriter writer(folder);
        for (const QString& name : pictures + QStringList{"index.html", ".record"})
            ASSERT_FALSE(writer.Stage(name, name.toUtf8()));
        EXPECT_FALSE(writer.Commit(2));
    }
    for (const QString& name : pictures + QStringList{"index.html", ".record"})
        EXPECT_EQ(ReadAll(folder + QLatin1Char('/') + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(Temporaries(folder).isEmpty());

    // The next run's pictures have new names (their bytes changed) but for b.png, which is as it
    // was; c2.png cannot take its name, a folder of that name is in the way, half-way through.
    const QStringList next{"a2.png", "b.png", "c2.png", "d2.png"};
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("c2.png/inside")));
    {
        SiteWriter writer(folder);
        for (const QString& name : next + QStringList{"index.html", ".record"})
            ASSERT_FALSE(writer.Stage(name, name == "b.png" ? name.toUtf8() : "new " + name.toUtf8()));
        EXPECT_TRUE(writer.Commit(2));
    }
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/index.html")), "index.html");
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/.record")), ".record");
    for (const QString& name : pictures)
        EXPECT_EQ(ReadAll(folder + QLatin1Char('/') + name), name.toUtf8()) << name.toStdString();
    for (const char* gone : {"a2.png", "d2.png"})
        EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + gone)) << gone;
    EXPECT_TRUE(Temporaries(folder).isEmpty()) << Temporaries(folder).join(' ').toStdString();
}

} // namespace
