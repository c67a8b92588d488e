#pragma once

#include "selection_state.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

class CChildView;

// What the File menu's "画像として保存..." and "CSVとして保存..." write, apart from the
// dialogs that ask where.

// The --csv text of the day or period the view holds now; none when nothing is loaded (no
// folder, no date, or a load that did not end Loaded).
std::optional<std::string> ViewCsv(const SelectionState& frame, const CChildView& view);

// A file name to offer for the selection, "vantrel-2018-08-10.png" or
// "vantrel-2018-08-01_2018-08-20.csv". The dashes keep it apart from the readings files
// ("vantrel20180810.csv"), so an export saved into the data folder never replaces one.
QString ExportFileName(const SelectionState& frame, const QString& extension);

// Writes `bytes` to `path` whole or not at all: an existing file is replaced only once
// everything is written. The reason when it could not.
std::optional<QString> SaveWhole(const QString& path, const QByteArray& bytes);
