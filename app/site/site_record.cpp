/*
 * Writes and reads the last run's record and answers from it whether a file of the site still
 * stands. ToJson writes the entries as ordinary JSON and the stamps by hand after them; Read cuts
 * the text at kFilesStart, hands the first part to Qt's parser and the rest to ReadStamps. The
 * stamps' layout is matched character by character, so ToJson and ReadStamps must change together.
 * Written checks settings and file, and UpToDate adds the days read and their stamps.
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
        // Past the end, at() gives an undefined value, so a pair that is too short gets as far as
        // the size test below and voids the whole list.
        const std::optional<Date> first = FromIso(pair.at(0));
        const std::optional<Date> last = FromIso(pair.at(1));
        if (pair.size() != 2 || !first || !last)
            return std::nullopt;
        reads.push_back(DayRange{*first, *last});
    }
    return reads;
}

// Where the files' stamps start, after the entries.
constexpr QByteArrayView kFilesStart = ",\n\"files\": {";

// A whole number of at most 18 digits, with a minus sign when `sign`, at `at`; moves past it.
std::optional<std::int64_t> Number(QByteArrayView text, qsizetype& at, bool sign)
{
    const bool negative = sign && at < text.size() && text[at] == '-';
    at += negative ? 1 : 0;
    // Eighteen digits fit in 64 bits, so the sum cannot overflow; a nineteenth digit makes the
    // number fail instead of being left for the next Skip. Leading zeros are taken: "000000005"
    // gives 5.
    const qsizetype start = at;
    std::int64_t value = 0;
    while (at < text.size() && at - start < 18 && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    if (at == start || (at < text.size() && text[at] >= '0' && text[at] <= '9'))
        return std::nullopt;
    return negative ? -value : value;
}

// Moves past `expected` at `at`; false when the text has something else there.
bool Skip(QByteArrayView text, qsizetype& at, QByteArrayView expected)
{
    // The position is held to the text's end because sliced() must not start beyond it. On a
    // mismatch `at` stays put, which lets ReadStamps look for the closing braces before it tries
    // another line.
    if (!text.sliced(std::min(at, text.size())).startsWith(expected))
        return false;
    at += expected.size();
    return true;
}

// The stamps as ToJson writes them, `"vantrel20180810.csv": [12345, "1533900000.123456789"]`
// a line each, names in the order of their days, then the two closing braces.
bool ReadStamps(QByteArrayView text, ReadingsStamps& files)
{
    // The text begins right after kFilesStart, so a record without files is the closing braces at
    // once and gives an empty map. A comma is asked for before each line but the first.
    qsizetype at = 0;
    bool first = true;
    while (!Skip(text, at, "\n}}")) {
        if (!(first || Skip(text, at, ",")) || !Skip(text, at, "\n\""))
            return false;
        first = false;
        const qsizetype nameEnd = text.indexOf('"', at);
        Date day;
        // A missing quote must be ruled out first, as the name's length is reckoned from nameEnd.
        // Days must rise strictly, so a repeated day is refused and each new one belongs at the
        // map's end, where the hint below puts it.
        if (nameEnd < 0 ||
            !ParseReadingsFileName(std::string_view(text.data() + at, std::size_t(nameEnd - at)),
                                   day) ||
            (!files.empty() && day <= files.rbegin()->first))
            return false;
        at = nameEnd + 1;
        std::optional<std::int64_t> bytes, seconds, nanoseconds;
        if (!Skip(text, at, ": [") || !(bytes = Number(text, at, false)) ||
            !Skip(text, at, ", \"") || !(seconds = Number(text, at, true)) ||
            !Skip(text, at, ".") || !(nanoseconds = Number(text, at, false)) ||
            !Skip(text, at, "\"]"))
            return false;
        files.emplace_hint(files.end(), day, FileStamp{*bytes, *seconds, *nanoseconds});
    }
    return true;
}

std::string FileName(Date day)
{
    const DateParts d = SplitDate(day);
    return ReadingsFileName(d.year, d.month, d.day);
}

} // namespace

// Sixteen hex digits are the first 64 bits of the SHA-256. Another length would give newly written
// pictures other file names.
QString SiteFileHash(const QByteArray& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

// The ending alone decides, so index.html keeps its name whatever the hash.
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
    const QByteArray json = file.readAll();
    // The files' stamps, thousands of them, are read as ToJson writes them, a line each; a
    // JSON parser takes many times as long. Anything else is a record this program did not
    // write: everything is made anew.
    const qsizetype filesAt = json.indexOf(kFilesStart);
    if (filesAt < 0)
        return {};
    SiteRecord record;
    if (!ReadStamps(QByteArrayView(json).sliced(filesAt + kFilesStart.size()), record.files))
        return {};
    // The marker starts with the comma, so what is left of it is the entries without the outer
    // closing brace, which is added here. If that is not valid JSON, the object is empty and the
    // record has no entries.
    const QJsonObject root = QJsonDocument::fromJson(json.left(filesAt) + '}').object();
    const QJsonObject entries = root[QStringLiteral("entries")].toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        const std::optional<std::vector<DayRange>> reads =
            RangesFrom(e[QStringLiteral("reads")].toArray());
        if (!reads)
            return {};
        // A missing byte count becomes -1, which no file's size equals, so Written turns such an
        // entry down.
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
    // The marker cannot turn up inside the entries: their inner lines are indented, and a line
    // break within a JSON string is escaped.
    QByteArray json = QByteArrayLiteral("{\"entries\": ") +
                      QJsonDocument(entryObjects).toJson(QJsonDocument::Indented).trimmed() +
                      kFilesStart.toByteArray();
    // The files' stamps are written out here rather than built as a JSON object: a folder of
    // years holds thousands, and the names and numbers need no escaping. The modification
    // times as text, "seconds.nanoseconds": a JSON number would round them.
    json.reserve(json.size() + qsizetype(files.size()) * 64 + 8);
    const char* separator = "";
    for (const auto& [day, stamp] : files) {
        char line[128];
        // Nanoseconds are padded to nine digits so that the text reads as a decimal fraction: 5
        // becomes ".000000005", not ".5".
        const int length =
            std::snprintf(line, sizeof line, "%s\n\"%s\": [%lld, \"%lld.%09lld\"]", separator,
                          FileName(day).c_str(), static_cast<long long>(stamp.bytes),
                          static_cast<long long>(stamp.modifiedSeconds),
                          static_cast<long long>(stamp.modifiedNanoseconds));
        // snprintf returns the length the whole line needs, which may be more than the buffer
        // holds; the limit leaves out the terminator.
        json.append(line, std::min<qsizetype>(length, qsizetype(sizeof line) - 1));
        separator = ",";
    }
    json += QByteArrayLiteral("\n}}\n");
    return json;
}

// The ranges must be equal, order included, before stamps are compared: a file for another year's
// same day adds a range to that picture and makes it due.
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
    // The name comes from the recorded hash, and the size stands for the contents, which are not
    // read again. The pointer returned leads into `entries` and holds only while that entry stays.
    const QFileInfo written(folder + QLatin1Char('/') + WrittenFileName(name, it->second.hash));
    if (!written.isFile() || written.size() != it->second.bytes)
        return nullptr;
    return &it->second;
}
