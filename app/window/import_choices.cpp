/*
 * Holds the user's choices for an import and turns them into overrides. Until a column is chosen,
 * meanings come from the layout found; the first choice copies that layout into m_meanings, which
 * from then on is the only source.
 */
#include "import_choices.h"

#include <string>

namespace {

std::optional<ImportColumn> FoundMeaning(int column, const ImportLayout& layout)
{
    // If several roles name the same column, the first in role order wins.
    for (std::size_t role = 0; role < kImportColumns; ++role)
        if (layout.columns[role] == column)
            return ImportColumn(role);
    return std::nullopt;
}

} // namespace

void ImportChoices::ChooseColumn(int column, std::optional<ImportColumn> meaning,
                                 const ImportLayout& shown)
{
    if (column < 0)
        return;
    if (m_meanings.empty())
        for (std::size_t c = 0; c < shown.columnCount; ++c)
            m_meanings.push_back(FoundMeaning(int(c), shown));
    // Choosing column 5 when three are known grows the list to six, with columns 3 and 4 left
    // without a meaning.
    if (std::size_t(column) >= m_meanings.size())
        m_meanings.resize(std::size_t(column) + 1);
    // A meaning belongs to one column at most, so it is taken from its earlier holder before it is
    // given to this one.
    if (meaning)
        for (auto& other : m_meanings)
            if (other == meaning)
                other.reset();
    m_meanings[std::size_t(column)] = meaning;
}

std::optional<ImportColumn> ImportChoices::MeaningOf(int column, const ImportLayout& shown) const
{
    if (m_meanings.empty())
        return FoundMeaning(column, shown);
    if (column < 0 || std::size_t(column) >= m_meanings.size())
        return std::nullopt;
    return m_meanings[std::size_t(column)];
}

ImportOverrides ImportChoices::Overrides() const
{
    ImportOverrides overrides;
    overrides.encoding = encoding;
    overrides.dateOrder = dateOrder;
    overrides.temperatureUnit = temperatureUnit;
    overrides.pressureUnit = pressureUnit;
    overrides.station = station;
    overrides.altitude = altitude;
    // Once a choice exists, every role gets a text: "none" unless a column holds it. Columns count
    // from 1 there, so index 2 becomes "3".
    if (!m_meanings.empty()) {
        for (std::size_t role = 0; role < kImportColumns; ++role)
            overrides.columns[role] = "none";
        for (std::size_t c = 0; c < m_meanings.size(); ++c)
            if (m_meanings[c])
                overrides.columns[std::size_t(*m_meanings[c])] = std::to_string(c + 1);
    }
    return overrides;
}
