#include "import_preview.h"

namespace {

// A head cut in the middle of a line would show a short last value as if the file had it:
// the head ends after its last whole line. In UTF-16 a line ends in two bytes.
std::optional<std::size_t> EndOfLastLine(std::string_view head, ImportEncoding encoding)
{
    if (encoding == ImportEncoding::Utf16Le || encoding == ImportEncoding::Utf16Be) {
        const char first = encoding == ImportEncoding::Utf16Le ? '\n' : '\0';
        const char second = encoding == ImportEncoding::Utf16Le ? '\0' : '\n';
        for (std::size_t at = head.size() & ~std::size_t(1); at >= 2; at -= 2)
            if (head[at - 2] == first && head[at - 1] == second)
                return at;
        return std::nullopt;
    }
    const std::size_t at = head.rfind('\n');
    if (at == std::string_view::npos)
        return std::nullopt;
    return at + 1;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Lines of a head are scanned for the preview's rows up to here: a head of header lines and
// unreadable rows shows what it has, and the scan stays short.
constexpr std::size_t kPreviewScanLines = 48;

} // namespace

ImportOverrides PinnedOverrides(const ImportLayout& layout, const ImportOverrides& overrides)
{
    ImportOverrides pinned = overrides;
    pinned.delimiter = layout.delimiter;
    pinned.decimalComma = layout.decimalComma;
    for (std::size_t role = 0; role < kImportColumns; ++role) {
        const int column = layout.columns[role];
        pinned.columns[role] = column >= 0 ? std::to_string(column + 1) : std::string("none");
    }
    pinned.temperatureUnit = layout.temperatureUnit;
    pinned.pressureUnit = layout.pressureUnit;
    if (layout.dateOrder != DateOrder::Unknown)
        pinned.dateOrder = layout.dateOrder;
    return pinned;
}

ImportPreview PreviewImport(std::string_view head, bool whole, const ImportOverrides& overrides,
                            std::optional<DateOrder> dateOrder)
{
    ImportPreview preview;
    preview.encoding = overrides.encoding.value_or(DetectImportEncoding(head));
    if (!whole) {
        const std::optional<std::size_t> end = EndOfLastLine(head, preview.encoding);
        if (!end) {
            preview.noLineEnd = true;
            return preview;
        }
        head = head.substr(0, *end);
    }
    std::string text;
    DecodeToUtf8(head, preview.encoding, text);

    ImportOverrides given = overrides;
    if (!given.dateOrder && dateOrder)
        given.dateOrder = dateOrder;
    ImportRows rows;
    preview.error = ReadImportTable(text, given, preview.layout, rows);
    if (!preview.error.empty())
        return preview;

    // Which line each row came from: the rows of the text up to a line are those of the whole
    // head up to it, once every choice is pinned, so a line is a reading exactly where one
    // more row appears, and an unreadable row where one more is skipped. This holds whatever
    // the header looks like (several lines, a title above it).
    const ImportOverrides pinned = PinnedOverrides(preview.layout, given);
    std::size_t rowsBefore = 0, skippedBefore = 0;
    std::size_t start = 0;
    std::vector<std::string_view> fields;
    std::string unquoted;
    for (std::size_t number = 1;
         start < text.size() && number <= kPreviewScanLines && preview.lines.size() < kPreviewRows;
         ++number) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + start, end - start);
        const std::string_view prefix(text.data(), end);
        start = end;
        if (IsBlank(line))
            continue;
        ImportLayout layout;
        ImportRows upTo;
        const bool read = ReadImportTable(prefix, pinned, layout, upTo).empty();
        const bool isRow = read && upTo.rows.size() > rowsBefore;
        const bool isSkipped = read && upTo.skipped > skippedBefore;
        // A line the text up to it cannot be read with (too few rows yet to judge) after the
        // header is shown as it is, with no reading.
        const bool pastHeader = !read && number > preview.layout.headerLine;
        if (read) {
            rowsBefore = upTo.rows.size();
            skippedBefore = upTo.skipped;
        }
        if (!isRow && !isSkipped && !pastHeader)
            continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        ImportPreviewLine shown;
        shown.number = number;
        SplitImportLine(line, preview.layout.delimiter, fields, unquoted);
        shown.fields.assign(fields.begin(), fields.end());
        if (isRow)
            shown.row = upTo.rows.back();
        preview.lines.push_back(std::move(shown));
    }
    return preview;
}
