// Feeds arbitrary bytes to the importer of other loggers' exports: encoding detection and
// decoding, the table's layout and its rows, and a dry run into a folder. Every row it reads
// must come out as a readings line that the viewer reads back to the same minute and values,
// bit for bit.
#include "import_folder.h"
#include "import_run.h"
#include "import_table.h"
#include "import_text.h"
#include "reading_line.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool SameValue(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks overrides, as --map and --units would give them.
    ImportOverrides overrides;
    const std::uint8_t pick = data[0];
    if (pick & 1)
        overrides.encoding = ImportEncoding((pick >> 1 & 7) % 5);
    if (pick & 8)
        overrides.decimalComma = true;
    if (pick & 16)
        overrides.dateOrder = DateOrder::MonthFirst;
    if (pick & 32)
        overrides.temperatureUnit = TemperatureUnit::Fahrenheit;
    if (pick & 64)
        overrides.pressureUnit = PressureUnit::InchOfMercury;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string text;
    DecodeToUtf8(bytes, overrides.encoding.value_or(DetectImportEncoding(bytes)), text);
    ImportLayout layout;
    ImportRows rows;
    if (ReadImportTable(text, overrides, layout, rows).empty()) {
        for (const ImportedRow& row : rows.rows) {
            if (row.minute < 0 || row.minute >= 1440)
                std::abort();
            std::string line = ImportedLine(row);
            ReadingLine back;
            if (line.size() < 2 ||
                !ParseReadingLine(line.data(), line.data() + line.size() - 2, back) ||
                back.hour * 60 + back.minute != row.minute ||
                !SameValue(back.temperature, row.temperature) ||
                !SameValue(back.humidity, row.humidity) || !SameValue(back.pressure, row.pressure))
                std::abort();
        }
    }
    // The whole run, as --dry-run makes it (it writes nothing, and the folder does not exist).
    const ImportRun run = RunImportOnBytes(bytes, "/nonexistent/vantrel-fuzz", overrides, true);
    if (run.ok && run.written.written > run.rowsRead)
        std::abort();
    return 0;
}
