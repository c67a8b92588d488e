#pragma once

#include "import_run.h"

#include <QList>
#include <QString>

// What the window says of an import, all in Japanese: the findings as a table of facts, the
// one line of what a run did, and why a file is refused. The command line keeps its English
// texts; this file is the one place where the window's texts are made, so the data layer's
// own Japanese texts replace these bodies here and nowhere else.

struct ImportFact
{
    QString label;
    QString value;
};

// The findings of a dry run: encoding, delimiter, header, each column with its header text
// and unit, the time's form (`exampleTime` is a time cell of the file, as written), rows read
// and skipped, the days and the minutes to write.
QList<ImportFact> ImportFactsText(const ImportRun& run, const QString& exampleTime);

// The one line of what an import did.
QString ImportSummaryText(const ImportRun& run);

// Why the file cannot be imported: the data layer's one line in Japanese (`errorJapanese`), or
// where it has none its English line (`error`) under a Japanese lead.
QString ImportRefusalText(const std::string& errorJapanese, const std::string& error);
// Why an import that was started did not go through.
QString ImportFailureText(const ImportRun& run);

// Names of the choices as the window shows them.
QString ImportEncodingText(ImportEncoding encoding);
QString TemperatureUnitText(TemperatureUnit unit);
QString PressureUnitText(PressureUnit unit);
QString DateOrderText(DateOrder order);
