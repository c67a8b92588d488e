#pragma once

#include "import_table.h"

#include <optional>
#include <string>
#include <vector>

// What the user chose in the import dialog instead of what detection found: the encoding, the
// date order, what each column means and the units. Each is unset until chosen; the columns
// are chosen as a whole (one column for each meaning), so that moving 温度 to another column
// leaves the one before unused rather than reading both.
class ImportChoices
{
public:
    std::optional<ImportEncoding> encoding;
    std::optional<DateOrder> dateOrder;
    std::optional<TemperatureUnit> temperatureUnit;
    std::optional<PressureUnit> pressureUnit;
    // The station taken from a file of several.
    std::optional<std::string> station;
    // The folder's altitude (the 標高 setting): a sea-level pressure is turned back with it.
    std::optional<int> altitude;

    // Gives `column` (0-based) the `meaning` (none: not read), starting from what `shown` has
    // for every column when nothing was chosen yet; a column that had the meaning loses it.
    void ChooseColumn(int column, std::optional<ImportColumn> meaning, const ImportLayout& shown);
    bool columnsChosen() const { return !m_meanings.empty(); }

    // What a column means: as chosen, else as `shown` found it.
    std::optional<ImportColumn> MeaningOf(int column, const ImportLayout& shown) const;

    // The overrides that say all of it to the importer.
    ImportOverrides Overrides() const;

private:
    std::vector<std::optional<ImportColumn>> m_meanings; // per column, once one is chosen
};
