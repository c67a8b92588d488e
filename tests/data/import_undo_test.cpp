// Undoing the last import: the files it made and the lines it appended go, nothing else, and
// only while they are as it wrote them.

#include "folder_contents.h"
#include "import_folder.h"
#include "import_record.h"
#include "import_undo.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The expected file names and messages below spell these days out, so a changed date must be
// changed there too. kToday is handed to UndoLastImport as the current day, which keeps the tests
// independent of the real clock.
const Date kDay = MakeDate(2024, 3, 4);
const Date kNextDay = kDay + std::chrono::days{1};
const Date kToday = MakeDate(2026, 12, 18);

// One row for each minute of the day from first to last, both included: 540 to 542 gives three
// rows, 9:00 to 9:02. The readings are the same in each, so every line from 9:00 to 9:59 has the
// same length.
std::vector<ImportedRow> Rows(Date date, int first, int last)
{
    std::vector<ImportedRow> rows;
    for (int m = first; m <= last; ++m)
        rows.push_back({date, m, 20.5f, 50, 1000});
    return rows;
}

// Takes the left side by value, so the rows are appended to a copy and the caller's vector stays
// as it was.
std::vector<ImportedRow> operator+(std::vector<ImportedRow> a, const std::vector<ImportedRow>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UndoImport, TakesOutTheLastImportAndNothingElse)
{
    TempFolder folder;
    folder.writeDay(kDay, "9:05:00,10.0,20.0,999.90\r\n");
    ASSERT_EQ(WriteImportedRows(folder.path(), Rows(kDay, 540, 550), false).error, "");
    auto afterFirst = FolderContents(folder.path());
    // Undoing removes the record as well, so it is dropped from the snapshot that the folder is
    // compared with afterwards.
    afterFirst.erase(kImportRecordName);
    // The second import adds to the day, makes the next day's file and writes nothing it has.
    ASSERT_EQ(
        WriteImportedRows(folder.path(), Rows(kDay, 545, 600) + Rows(kNextDay, 0, 30), false).error,
        "");
    ASSERT_TRUE(HasImportToUndo(folder.path()));

    const ImportUndo undo = UndoLastImport(folder.path(), kToday, {});
    EXPECT_EQ(undo.outcome, ImportUndo::Outcome::Undone);
    // Minutes 545 to 550 are already there from the first import, so the day gains 551 to 600, 50
    // lines, and the next day 0 to 30, 31 lines: 81 in all.
    EXPECT_EQ(undo.text, "The last import is undone: 81 lines taken out of 2 files, 1 file it "
                         "made removed.");
    EXPECT_EQ(FolderContents(folder.path()), afterFirst);
    EXPECT_FALSE(HasImportToUndo(folder.path()));

    // Undo goes back one import, not two: the lines of the first import stay though they were
    // imported as well.
    const ImportUndo again = UndoLastImport(folder.path(), kToday, {});
    EXPECT_EQ(again.outcome, ImportUndo::Outcome::NothingToUndo);
    EXPECT_EQ(again.text, "There is no import to undo in " + folder.path() + ".");
    EXPECT_EQ(FolderContents(folder.path()), afterFirst);
}

TEST(UndoImport, RefusesWhereALineItWouldRemoveHasChanged)
{
    struct Case
    {
        const char* name;
        Date changedDay;
        std::size_t at; // the byte changed, from the file's start
        std::string refusal;
    };
    const Case cases[] = {
        {"AppendedLine", kDay, 26 + 22 + 3,
         "The lines the last import added to vantrel20240304.csv (lines 2 to 4) have changed "
         "since; nothing was undone."},
        {"MadeFile", kNextDay, 0,
         "vantrel20240305.csv, which the last import made, has changed since; nothing was "
         "undone."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.writeDay(kDay, "9:05:00,10.0,20.0,999.90\r\n");
        ASSERT_EQ(
            WriteImportedRows(folder.path(), Rows(kDay, 540, 542) + Rows(kNextDay, 0, 1), false)
                .error,
            "");
        const DateParts d = SplitDate(c.changedDay);
        const std::string path = BuildReadingsPath(folder.path(), d.year, d.month, d.day);
        // Opened for reading and writing so that the file is not truncated, and as binary so that
        // the offset counts the bytes on disk.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(c.at));
        file.put('8');
        // Closing flushes the changed byte before the snapshot and the undo read the file.
        file.close();
        // This snapshot keeps the import record, so a refusal must leave that untouched too, along
        // with the day that did not change.
        const auto before = FolderContents(folder.path());
        const ImportUndo undo = UndoLastImport(folder.path(), kToday, {});
        EXPECT_EQ(undo.outcome, ImportUndo::Outcome::Refused) << c.name;
        EXPECT_EQ(undo.text, c.refusal) << c.name;
        EXPECT_EQ(FolderContents(folder.path()), before) << c.name;
    }
}

// Today's file may be open in the logger: its imported lines are blanked where they are, and
// the line the logger appended after the import stays.
TEST(UndoImport, BlanksTodaysLinesInPlaceAndKeepsWhatTheLoggerAppended)
{
    TempFolder folder;
    const std::string logged = "9:05:00,10.0,20.0,999.90\r\n";
    const std::string path = folder.writeDay(kToday, logged);
    ASSERT_EQ(WriteImportedRows(folder.path(), Rows(kToday, 540, 541), false).error, "");
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // undo starts.
    std::ofstream(path, std::ios::binary | std::ios::app) << "9:06:00,10.5,20.0,999.80\r\n";

    const ImportUndo undo = UndoLastImport(folder.path(), kToday, {});
    EXPECT_EQ(undo.outcome, ImportUndo::Outcome::Undone) << undo.text;
    EXPECT_NE(undo.text.find("2 of them blanked in place"), std::string::npos) << undo.text;
    // Each imported line, such as 9:00:00,20.5,50,1000, is 20 characters, replaced by as many
    // spaces with its CR LF kept. The file's length and the position of the 9:06 line therefore do
    // not move.
    EXPECT_EQ(
        FolderContents(folder.path()),
        (std::map<std::string, std::string>{
            {"vantrel20261218.csv", logged + std::string(20, ' ') + "\r\n" + std::string(20, ' ') +
                                        "\r\n" + "9:06:00,10.5,20.0,999.80\r\n"}}));
}

TEST(UndoImport, AnImportThatWritesNothingLeavesTheLastOneToUndo)
{
    TempFolder folder;
    ASSERT_EQ(WriteImportedRows(folder.path(), Rows(kDay, 0, 9), false).error, "");
    // The same rows again are all duplicates, so nothing is written, and the record of the first
    // import must not be replaced by an empty one.
    ASSERT_EQ(WriteImportedRows(folder.path(), Rows(kDay, 0, 9), false).written, 0u);
    const ImportUndo undo = UndoLastImport(folder.path(), kToday, {});
    EXPECT_EQ(undo.outcome, ImportUndo::Outcome::Undone) << undo.text;
    EXPECT_TRUE(FolderContents(folder.path()).empty());
}

TEST(ImportRecord, ReadsWhatItWritesAndRefusesAnotherPlace)
{
    // The hash fills 64 bits and starts with a zero digit, so a value cut to 32 bits or misread
    // for its leading zero would show.
    const ImportRecord record{{{"vantrel20240304.csv", false, 26, 54, 0x0123456789abcdefu},
                               {"vantrel20240305.csv", true, 0, 36, 7}}};
    ImportRecord read;
    ASSERT_TRUE(ParseImportRecord(ImportRecordText(record), read));
    ASSERT_EQ(read.parts.size(), 2u);
    EXPECT_EQ(read.parts[0].name, "vantrel20240304.csv");
    EXPECT_EQ(read.parts[0].hash, 0x0123456789abcdefu);
    EXPECT_EQ(read.parts[1].madeFile, true);
    EXPECT_EQ(read.parts[1].length, 36u);
    // In turn: a name that leads out of the folder, a number that is none, a last line without its
    // line end, and a wrong first line.
    for (const char* bad : {"vantrel import record 1\nmade 0 3 7 ../x.csv\n",
                            "vantrel import record 1\nappended x 3 7 a.csv\n",
                            "vantrel import record 1\nmade 0 3 7 a.csv", "other\n"})
        EXPECT_FALSE(ParseImportRecord(bad, read)) << bad;
}

} // namespace
