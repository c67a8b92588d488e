#pragma once

#include "import_kinds.h"

#include <optional>
#include <string_view>

// What the words of a column's header say, in the languages exports are written in.
struct HeaderWords
{
    std::optional<ImportColumn> role;
    // Looks like the quantity and is another: a dew point, a feels-like, a day's highest, an
    // absolute humidity, a vapour pressure.
    bool derived = false;
    bool indoor = false;
    bool outdoor = false;
    std::optional<PressureKind> pressureKind; // only where the words say
    bool utc = false;          // a time written in UTC without saying so in the cells
    bool qualityLabel = false; // the JMA's 品質情報, 均質番号, 現象なし情報
    bool stationNames = false; // a column of station names (origin, station, 地点)
    std::optional<TemperatureUnit> temperatureUnit;
    std::optional<PressureUnit> pressureUnit;
};

HeaderWords ReadHeaderWords(std::string_view header);

// Whether a header cell names a column an import reads.
bool NamesImportColumn(std::string_view header);
