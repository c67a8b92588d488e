/*
 * Keeps a JSON record of the readings files' stamps and of what each output file was made from, so
 * that a later run can tell which outputs still hold. ToJson and Read must agree on the layout.
 * Read answers unusable stamps or ranges with an empty record, for which UpToDate is false
 * whatever the name, so everything is made again.
 */
#include "site_record.h"

#include "command_line.h"
#include "readings_file.h"
#include "readings_text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString Iso(Date date)
{
    return QString::fromStdString(IsoDate(date));
}

std::optional<Date> FromIso(const QJsonValue& value)
{
    return ParseDate(value.toString().toStdString());
}

QJsonArray RangesJson(const std::vector<DayRange>& reads)
{
    QJsonArray ranges;
    for (const DayRange& r : reads)
        ranges.append(QJsonArray{Iso(r.first), Iso(r.last)});
    return ranges;
}

std::optional<std::vector<DayRange>> RangesFrom(const QJsonArray& ranges)
{
    std::vector<DayRange> reads;
    for (const QJsonValue& value : ranges) {
        // A value that is no array becomes an empty one, and at() beyond the end gives an
        // undefined value, so the size can be tested after both reads.
        const QJsonArray pair = value.toArray();
        const std::optional<Date> first = FromIso(pair.at(0));
        const std::optional<Date> last = FromIso(pair.at(1));
        if (pair.size() != 2 || !first || !last)
            return std::nullopt;
        reads.push_back(DayRange{*first, *last});
    }
    return reads;
}

// The name becomes a key in the record, and Read drops the whole record if ReadingsFileDay cannot
// turn a key back into a day.
QString FileName(Date day)
{
    const DateParts d = SplitDate(day);
    return QString::fromStdString(ReadingsFileName(d.year, d.month, d.day));
}

} // namespace

QString SiteFileHash(const QByteArray& bytes)
{
    // Sixteen hex digits are the first 8 of the digest's 32 bytes.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

SiteRecord SiteRecord::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not valid JSON gives an empty object, so both loops below are skipped and the
    // record stays empty.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    SiteRecord record;
    const QJsonObject files = root[QStringLiteral("files")].toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const std::optional<Date> day = ReadingsFileDay(it.key().toStdString());
        const QJsonArray stamp = it.value().toArray();
        // "1700000000.000000005" splits into 1700000000 seconds and 5 nanoseconds. With no dot,
        // value(1) is an empty text, whose conversion fails and clears the flag.
        const QStringList modified = stamp.at(1).toString().split(QLatin1Char('.'));
        bool seconds = false;
        bool nanoseconds = false;
        const FileStamp read{stamp.at(0).toInteger(), modified.value(0).toLongLong(&seconds),
                             modified.value(1).toLongLong(&nanoseconds)};
        // isDouble is needed because toInteger turns a value that is no number into 0, which would
        // pass for the stamp of an empty file.
        if (!day || stamp.size() != 2 || !stamp.at(0).isDouble() || modified.size() != 2 ||
            !seconds || !nanoseconds)
            return {}; // a record that was not written by this program: make everything anew
        record.files[*day] = read;
    }
    const QJsonObject entries = root[QStringLiteral("entries")].toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        const std::optional<std::vector<DayRange>> reads =
            RangesFrom(e[QStringLiteral("reads")].toArray());
        if (!reads)
            return {};
        // A missing byte count becomes -1, a size no file has, so UpToDate refuses that entry.
        record.entries[it.key()] = SiteRecordEntry{e[QStringLiteral("made")].toObject(), *reads,
                                                   e[QStringLiteral("bytes")].toInteger(-1),
                                                   e[QStringLiteral("hash")].toString()};
    }
    return record;
}

QByteArray SiteRecord::ToJson() const
{
    QJsonObject fileStamps;
    // The nanoseconds are padded to nine digits, so 5 is written as 000000005 and the text reads
    // as a true decimal fraction. Read parses in base ten, where the leading zeros change nothing.
    for (const auto& [day, stamp] : files)
        fileStamps[FileName(day)] = QJsonArray{
            qint64(stamp.bytes), QStringLiteral("%1.%2")
                                     .arg(stamp.modifiedSeconds)
                                     .arg(stamp.modifiedNanoseconds, 9, 10, QLatin1Char('0'))};
    QJsonObject entryObjects;
    for (const auto& [name, e] : entries) {
        entryObjects[name] = QJsonObject{{QStringLiteral("made"), e.made},
                                         {QStringLiteral("reads"), RangesJson(e.reads)},
                                         {QStringLiteral("bytes"), e.bytes},
                                         {QStringLiteral("hash"), e.hash}};
    }
    // The modification times as text, "seconds.nanoseconds": a JSON number would round them.
    return QJsonDocument(QJsonObject{{QStringLiteral("files"), fileStamps},
                                     {QStringLiteral("entries"), entryObjects}})
        .toJson(QJsonDocument::Indented);
}

bool SiteRecord::UpToDate(const QString& folder, const QString& name, const QJsonObject& made,
                          const std::vector<DayRange>& reads, const ReadingsStamps& now) const
{
    const auto it = entries.find(name);
    // The ranges are compared as a list, so the same ranges in another order also count as a
    // change.
    if (it == entries.end() || it->second.made != made || it->second.reads != reads)
        return false;
    for (const DayRange& r : reads) {
        // Comparing the two cuts of the maps catches a file added, removed or altered within the
        // range, while changes on days outside the output's ranges do not matter.
        if (StampsWithin(files, r.first, r.last) != StampsWithin(now, r.first, r.last))
            return false;
    }
    // The output must still be there with its recorded size; its content is not read, and the hash
    // plays no part here.
    const QFileInfo written(folder + QLatin1Char('/') + name);
    return written.isFile() && written.size() == it->second.bytes;
}
