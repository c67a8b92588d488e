#include "site_record.h"

#include "command_line.h"
#include "readings_file.h"
#include "readings_text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <string>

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
        const QJsonArray pair = value.toArray();
        const std::optional<Date> first = FromIso(pair.at(0));
        const std::optional<Date> last = FromIso(pair.at(1));
        if (pair.size() != 2 || !first || !last)
            return std::nullopt;
        reads.push_back(DayRange{*first, *last});
    }
    return reads;
}

std::string FileName(Date day)
{
    const DateParts d = SplitDate(day);
    return ReadingsFileName(d.year, d.month, d.day);
}

} // namespace

QString SiteFileHash(const QByteArray& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

QString WrittenFileName(const QString& name, const QString& hash)
{
    const QLatin1String png(".png");
    if (!name.endsWith(png))
        return name;
    return name.chopped(png.size()) + QLatin1Char('-') + hash + png;
}

SiteRecord SiteRecord::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    SiteRecord record;
    const QJsonObject files = root[QStringLiteral("files")].toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        Date day;
        const bool named = ParseReadingsFileName(it.key().toStdString(), day);
        const QJsonArray stamp = it.value().toArray();
        // "seconds.nanoseconds", read without splitting: a folder of years has thousands.
        const QString modified = stamp.at(1).toString();
        const qsizetype dot = modified.indexOf(QLatin1Char('.'));
        bool seconds = false;
        bool nanoseconds = false;
        const FileStamp read{stamp.at(0).toInteger(),
                             QStringView(modified).left(dot).toLongLong(&seconds),
                             QStringView(modified).mid(dot + 1).toLongLong(&nanoseconds)};
        if (!named || stamp.size() != 2 || !stamp.at(0).isDouble() || dot < 0 ||
            modified.indexOf(QLatin1Char('.'), dot + 1) >= 0 || !seconds || !nanoseconds)
            return {}; // a record that was not written by this program: make everything anew
        // The names come in the order of their days.
        record.files.insert_or_assign(record.files.end(), day, read);
    }
    const QJsonObject entries = root[QStringLiteral("entries")].toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        const std::optional<std::vector<DayRange>> reads =
            RangesFrom(e[QStringLiteral("reads")].toArray());
        if (!reads)
            return {};
        record.entries[it.key()] = SiteRecordEntry{e[QStringLiteral("made")].toObject(), *reads,
                                                   e[QStringLiteral("bytes")].toInteger(-1),
                                                   e[QStringLiteral("hash")].toString(),
                                                   e[QStringLiteral("paint")].toString()};
    }
    return record;
}

QByteArray SiteRecord::ToJson() const
{
    QJsonObject entryObjects;
    for (const auto& [name, e] : entries) {
        QJsonObject entry{{QStringLiteral("made"), e.made},
                          {QStringLiteral("reads"), RangesJson(e.reads)},
                          {QStringLiteral("bytes"), e.bytes},
                          {QStringLiteral("hash"), e.hash}};
        if (!e.paint.isEmpty())
            entry[QStringLiteral("paint")] = e.paint;
        entryObjects[name] = entry;
    }
    QByteArray json = QByteArrayLiteral("{\"entries\": ") +
                      QJsonDocument(entryObjects).toJson(QJsonDocument::Indented).trimmed() +
                      QByteArrayLiteral(",\n\"files\": {");
    // The files' stamps are written out here rather than built as a JSON object: a folder of
    // years holds thousands, and the names and numbers need no escaping. The modification
    // times as text, "seconds.nanoseconds": a JSON number would round them.
    json.reserve(json.size() + qsizetype(files.size()) * 64 + 8);
    const char* separator = "";
    for (const auto& [day, stamp] : files) {
        char line[128];
        const int length =
            std::snprintf(line, sizeof line, "%s\n\"%s\": [%lld, \"%lld.%09lld\"]", separator,
                          FileName(day).c_str(), static_cast<long long>(stamp.bytes),
                          static_cast<long long>(stamp.modifiedSeconds),
                          static_cast<long long>(stamp.modifiedNanoseconds));
        json.append(line, std::min<qsizetype>(length, qsizetype(sizeof line) - 1));
        separator = ",";
    }
    json += QByteArrayLiteral("\n}}\n");
    return json;
}

bool SiteRecord::UpToDate(const QString& folder, const QString& name, const QJsonObject& made,
                          const std::vector<DayRange>& reads, const ReadingsStamps& now) const
{
    const SiteRecordEntry* entry = Written(folder, name, made);
    if (!entry || entry->reads != reads)
        return false;
    for (const DayRange& r : reads) {
        if (!SameStampsWithin(files, now, r.first, r.last))
            return false;
    }
    return true;
}

const SiteRecordEntry* SiteRecord::Written(const QString& folder, const QString& name,
                                           const QJsonObject& made) const
{
    const auto it = entries.find(name);
    if (it == entries.end() || it->second.made != made)
        return nullptr;
    const QFileInfo written(folder + QLatin1Char('/') + WrittenFileName(name, it->second.hash));
    if (!written.isFile() || written.size() != it->second.bytes)
        return nullptr;
    return &it->second;
}
