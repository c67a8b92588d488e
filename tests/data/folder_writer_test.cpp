// Writing files whole on a disk without hard links or a rename that refuses to replace (FAT32,
// exFAT, many shares): the calls fail as such a disk's do, and the writer copies instead.

#include "folder_contents.h"
#include "folder_writer.h"
#include "import_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the folder writer and the import against real temporary folders, with the disk calls handed
// in as a table of functions, so that a test chooses which call fails and when. A test puts files
// in place, then imports rows or stages contents and commits them, and afterwards compares the
// folder's contents or the error text. The name in failingName is shared state read at the moment
// of a rename, so a test that commits through kFatFailing sets it first.
bool NoRenameWithoutReplacing(const std::string&, const std::string&, std::error_code& error)
{
    error = std::make_error_code(std::errc::not_supported);
    return false;
}

bool NoLink(const std::string&, const std::string&, std::error_code& error)
{
    error = std::make_error_code(std::errc::operation_not_permitted);
    return false;
}

// A rename that fails for the file named `failingName`.
std::string failingName;
bool RenameFailingFor(const std::string& from, const std::string& to, std::error_code& error)
{
    // The slash makes the match cover the whole last part of the target: with "b.txt", a rename to
    // ".../b.txt" fails, while one to ".../.vantrel-kept-b.txt" would go through. The source name
    // plays no part.
    if (to.ends_with('/' + failingName)) {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    return RenameReplacing(from, to, error);
}

// The order is the rename that refuses to replace, the link, then the rename that replaces. All
// three functions take the same arguments, so entries that changed places would still compile.
const WriterCalls kFat{NoRenameWithoutReplacing, NoLink, RenameReplacing};
const WriterCalls kFatFailing{NoRenameWithoutReplacing, NoLink, RenameFailingFor};

const Date kDay = MakeDate(2024, 3, 4);

TEST(WithoutHardLinks, AnImportIntoADayThatHasAFileGoesThrough)
{
    TempFolder folder;
    folder.writeDay(kDay, "9:05:00,10.0,20.0,999.90\r\n");
    // Minutes count from midnight, so 9 * 60 + 5 is 9:05, which the day's file holds already. That
    // row is passed over, which is why three rows give two written.
    const std::vector<ImportedRow> rows{{kDay, 9 * 60 + 4, 1, 2, 1000},
                                        {kDay, 9 * 60 + 5, 3, 4, 1001},
                                        {kDay + std::chrono::days{1}, 0, 5, 6, 1002}};
    const ImportWriteResult result = WriteImportedRows(folder.path(), rows, false, kFat);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.written, 2u);
    auto files = FolderContents(folder.path());
    // The import leaves its own record in the folder; it is taken out so that the comparison is
    // about the readings. The new 9:04 line is expected after 9:05, because lines go to the end of
    // a file and what stood there keeps its bytes.
    files.erase(".vantrel-import");
    EXPECT_EQ(files,
              (std::map<std::string, std::string>{
                  {"vantrel20240304.csv", "9:05:00,10.0,20.0,999.90\r\n9:04:00,1,2,1000\r\n"},
                  {"vantrel20240305.csv", "0:00:00,5,6,1002\r\n"}}));
}

TEST(WithoutHardLinks, FilesAreReplacedWholeOrNotAtAll)
{
    {
        TempFolder folder;
        folder.write("a.txt", "old a");
        folder.write("b.txt", "old b");
        folder.write("gone.txt", "old gone");
        const auto before = FolderContents(folder.path());
        failingName = "b.txt";
        // Declared outside the writer's block, so that the text outlives the writer and the folder
        // is compared after the writer's destructor has run.
        std::string failure;
        {
            // a.txt takes its name, b.txt cannot: a.txt is put back from its copy.
            FolderWriter writer(folder.path(), kFatFailing);
            ASSERT_EQ(writer.Stage("a.txt", "new a"), "");
            // Staging b.txt succeeds although it can never take its name here: the failing rename
            // is met at the commit.
            ASSERT_EQ(writer.Stage("b.txt", "new b"), "");
            ASSERT_EQ(writer.Stage("c.txt", "new c"), "");
            failure = writer.CommitWholeOrNothing({"gone.txt"});
        }
        EXPECT_EQ(failure, "cannot replace " + folder.path() + "/b.txt (" +
                               std::make_error_code(std::errc::io_error).message() +
                               "); nothing was changed");
        // The whole map is compared, so a c.txt that stayed, a removed gone.txt or a forgotten
        // staged or kept file would show as well.
        EXPECT_EQ(FolderContents(folder.path()), before);
    }

    TempFolder folder;
    folder.write("a.txt", "old a");
    folder.write("gone.txt", "old gone");
    // No file here has this name, so the renames all go through; it also replaces the "b.txt" set
    // above.
    failingName = "none";
    FolderWriter writer(folder.path(), kFatFailing);
    ASSERT_EQ(writer.Stage("a.txt", "new a"), "");
    ASSERT_EQ(writer.CommitWholeOrNothing({"gone.txt"}), "");
    // The writer still exists at this point: the commit itself, not the destructor, has to leave
    // the folder with nothing but the new a.txt.
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{{"a.txt", "new a"}}));
}

// The first file is replaced and then cannot be put back: the error says so and where its old
// bytes are.
bool RenameFailingAfterTheFirst(const std::string& from, const std::string& to,
                                std::error_code& error)
{
    // The count lasts as long as the process and is not set back, so this function serves a single
    // commit: its first rename works and the later ones fail.
    static int calls = 0;
    if (++calls > 1) {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    return RenameReplacing(from, to, error);
}

TEST(WithoutHardLinks, AFailedPutBackIsToldAndKeepsTheOldBytes)
{
    TempFolder folder;
    folder.write("a.txt", "old a");
    folder.write("b.txt", "old b");
    FolderWriter writer(folder.path(),
                        {NoRenameWithoutReplacing, NoLink, RenameFailingAfterTheFirst});
    ASSERT_EQ(writer.Stage("a.txt", "new a"), "");
    ASSERT_EQ(writer.Stage("b.txt", "new b"), "");
    // Rename one gives a.txt its new text. The later ones fail, so b.txt keeps its old text and
    // a.txt cannot be put back; its old bytes then exist only in the kept copy, which must survive
    // the failure.
    const std::string failure = writer.CommitWholeOrNothing({});
    EXPECT_NE(failure.find("NOT as it was"), std::string::npos) << failure;
    const auto files = FolderContents(folder.path());
    EXPECT_EQ(files.at("a.txt"), "new a");
    EXPECT_EQ(files.at("b.txt"), "old b");
    EXPECT_EQ(files.at(".vantrel-kept-a.txt"), "old a");
    EXPECT_NE(failure.find(".vantrel-kept-a.txt"), std::string::npos) << failure;
}

TEST(WithoutHardLinks, ASecondNameIsACopy)
{
    TempFolder folder;
    folder.write("today-0123.png", "picture");
    folder.write("today.png", "old picture");
    // The second name existed with other bytes and is replaced, while the first name stays: both
    // then hold "picture".
    ASSERT_EQ(FolderWriter::Alias(folder.path(), "today-0123.png", "today.png", kFat), "");
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{{"today-0123.png", "picture"},
                                                  {"today.png", "picture"}}));
}

TEST(FolderWriter, LeftoversOfAStoppedRunGoAtTheNext)
{
    TempFolder folder;
    folder.write(".vantrel-new-99-0-vantrel20240304.csv", "half a file");
    folder.write("vantrel20240304.csv", "9:05:00,10.0,20.0,999.9\r\n");
    {
        // The lock is held while leftovers are removed and is released at the end of the block,
        // before the folder is read.
        const FolderLock lock(folder.path());
        ASSERT_EQ(lock.failure(), "");
        FolderWriter::RemoveLeftovers(folder.path());
    }
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{
                  {"vantrel20240304.csv", "9:05:00,10.0,20.0,999.9\r\n"}}));
}

TEST(Import, AFailureTakesBackWhatWasWrittenAndSaysSo)
{
    TempFolder folder;
    const std::string old = "9:05:00,10.0,20.0,999.90\r\n";
    // The record is the last file to take its name, so the failure comes when both days are
    // already written and there is something to take back.
    folder.writeDay(kDay, old);
    // Every file is written and in place; the import's record cannot take its name.
    failingName = ".vantrel-import";
    const std::vector<ImportedRow> rows{{kDay, 9 * 60 + 4, 1, 2, 1000},
                                        {kDay + std::chrono::days{1}, 0, 5, 6, 1002}};
    const ImportWriteResult result = WriteImportedRows(folder.path(), rows, false, kFatFailing);
    EXPECT_NE(result.error.find("nothing was imported"), std::string::npos) << result.error;
    EXPECT_TRUE(result.rolledBack);
    // The readings are as they were: the appended line blanked, the new day's file gone.
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{
                  {"vantrel20240304.csv", old + "                \r\n"}}));
}

} // namespace
