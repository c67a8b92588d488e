#include "readings_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Taken
{
    int hour;
    int minute;
    float temperature;
    float humidity;
    float pressure;
    bool operator==(const Taken&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Taken& t)
{
    return os << t.hour << ':' << t.minute << ' ' << t.temperature << ' ' << t.humidity << ' '
              << t.pressure;
}

class RecordingSink final
{
public:
    void Take(const ReadingLine& l)
    {
        lines.push_back({l.hour, l.minute, l.temperature, l.humidity, l.pressure});
    }
    std::vector<Taken> lines;
};

struct FileCase
{
    const char* name;
    std::string bytes;
    LoadStatus status;
    std::vector<Taken> lines;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadingsFileProcedure : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(ReadingsFileProcedure, HandsOnEveryCompleteLineThatParses)
{
    const FileCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.write(std::string(c.name) + ".csv", c.bytes);
    RecordingSink sink;
    EXPECT_EQ(ReadReadingsFileWith(path, sink), c.status);
    EXPECT_EQ(sink.lines, c.lines);
}

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// Pads with lines that do not parse so that the line after them starts at `offset`.
std::string PadTo(std::size_t offset)
{
    std::string pad;
    while (pad.size() + 40 < offset)
        pad += Repeat('x', 30) + "\r\n";
    pad += Repeat('y', offset - pad.size() - 2) + "\r\n";
    return pad;
}

constexpr std::size_t kChunk = 64 * 1024;
const std::string kLineA = "14:05:00,26.4,63.1,1002.7\r\n";
const Taken kTakenA{14, 5, 26.4f, 63.1f, 1002.7f};
const std::string kLineB = "7:5:00,25,60,1013\r\n";
const Taken kTakenB{7, 5, 25, 60, 1013};

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingsFileProcedure,
    ::testing::Values(
        FileCase{"empty", "", EmptyFile, {}}, FileCase{"only_cr_lf", "\r\n", Loaded, {}},
        FileCase{"two_lines", kLineA + kLineB, Loaded, {kTakenA, kTakenB}},
        FileCase{"last_line_without_crlf", kLineA + "7:5:00,25,60,1013", Loaded, {kTakenA}},
        FileCase{"only_line_without_crlf", "7:5:00,25,60,1013", Loaded, {}},
        FileCase{
            "last_line_ends_in_cr", kLineA + "7:5:00,25,60,1013\r", Loaded, {kTakenA, kTakenB}},
        FileCase{"lf_line_endings", "14:05:00,26.4,63.1,1002.7\n7:5:00,25,60,1013\n", Loaded, {}},
        // The byte after every CR is skipped unseen: "14:06" loses its "1" and reads as 4:06.
        FileCase{"cr_line_endings",
                 "14:05:00,26.4,63.1,1002.7\r14:06:00,20,50,1000\r14:07:00,21,51,1001\r",
                 Loaded,
                 {kTakenA, {4, 6, 20, 50, 1000}, {4, 7, 21, 51, 1001}}},
        FileCase{"only_crs", Repeat('\r', 1000), Loaded, {}},
        FileCase{"header_and_blank_lines",
                 "time,temperature,humidity,pressure\r\n\r\n" + kLineA + "\r\n" + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        // A bad line is dropped whole: its own good fields do not mix with the last line's.
        FileCase{"bad_line_reuses_nothing",
                 kLineA + "15:00:00,30,40\r\n16:00:00,31,41,1e39\r\n25:00:00,1,2,3\r\n" + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"duplicate_minutes_kept_in_order",
                 kLineA + kLineB + kLineA,
                 Loaded,
                 {kTakenA, kTakenB, kTakenA}},
        // A line split by the reader's chunks: in the middle, CR as the chunk's last byte (its
        // LF is the next chunk's first), CR as the next chunk's first byte, and a line that
        // starts exactly on the boundary.
        FileCase{"line_across_chunk_boundary",
                 PadTo(kChunk - 10) + kLineA + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"cr_last_byte_of_chunk",
                 PadTo(kChunk - kLineA.size() + 1) + kLineA + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"cr_first_byte_of_chunk",
                 PadTo(kChunk - kLineA.size() + 2) + kLineA + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"line_starts_on_chunk_boundary",
                 PadTo(kChunk) + kLineA + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"line_across_two_boundaries",
                 PadTo(kChunk - 5) + "14:05:00,26.4,63.1,1002.7" + Repeat(' ', kChunk) + "\r\n" +
                     kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        // A megabyte of text after a good line's pressure is ignored like any other tail.
        FileCase{"megabyte_line",
                 "14:05:00,26.4,63.1,1002.7" + Repeat('x', 1 << 20) + "\r\n" + kLineB,
                 Loaded,
                 {kTakenA, kTakenB}},
        FileCase{"megabyte_without_cr", kLineA + Repeat('9', 1 << 20), Loaded, {kTakenA}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A line reads the same wherever it lies: at the start of the file, in one read chunk, or
// across the ends of chunks of any size.
struct PlacedLineCase
{
    const char* name;
    std::string line; // without its CR LF
    std::vector<Taken> lines;
};

void PrintTo(const PlacedLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineAnywhere : public ::testing::TestWithParam<PlacedLineCase>
{
};

std::vector<Taken> ReadWithChunks(const std::string& bytes, std::size_t chunkBytes)
{
    std::FILE* stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    if (!stream)
        return {};
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    RecordingSink sink;
    EXPECT_EQ(ReadReadingsStreamWith(stream, sink, chunkBytes), Loaded);
    std::fclose(stream);
    return sink.lines;
}

TEST_P(LineAnywhere, ReadsTheSameAtTheStartAndAcrossChunks)
{
    const PlacedLineCase& c = GetParam();
    std::vector<Taken> want = c.lines;
    want.push_back(kTakenB);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{16}, std::size_t{4096}, kChunk}) {
        for (const std::size_t offset : {std::size_t{0}, std::size_t{100}, std::size_t{4000},
                                         std::size_t{kChunk - 2000}, std::size_t{kChunk - 6}}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", line at " + std::to_string(offset));
            const std::string pad = offset == 0 ? std::string() : PadTo(offset);
            EXPECT_EQ(ReadWithChunks(pad + c.line + "\r\n" + kLineB, chunk), want);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineAnywhere,
    ::testing::Values(
        PlacedLineCase{"usual", "14:05:00,26.4,63.1,1002.7", {kTakenA}},
        // White space before each number, thousands of bytes of it.
        PlacedLineCase{"padded",
                       Repeat(' ', 3000) + "7:" + Repeat('\t', 3000) + "5:00," + Repeat(' ', 5000) +
                           "25," + Repeat(' ', 100) + "60," + Repeat(' ', 7000) + "1013" +
                           Repeat(' ', 3000),
                       {kTakenB}},
        PlacedLineCase{"long_tail", "14:05:00,26.4,63.1,1002.7" + Repeat('x', 10000), {kTakenA}},
        // Zeros are not closed up: a pressure that runs past the kept bytes could read as any
        // of its beginnings, so the line is no reading.
        PlacedLineCase{"pressure_past_the_kept_bytes",
                       "14:05:00,26.4,63.1," + Repeat('0', 5000) + "1002.7",
                       {}},
        // The kept bytes end after "1002.7e": the "+1" beyond would make it 10027.
        PlacedLineCase{
            "exponent_beyond_the_cut", "14:05:00,26.4,63.1," + Repeat('0', 4070) + "1002.7e+1", {}},
        PlacedLineCase{"pressure_ends_three_bytes_before_the_cut",
                       "14:05:00,26.4,63.1," + Repeat('0', 4068) + "1002.7e+" + Repeat('x', 100),
                       {kTakenA}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingsFileProcedure, PaddingPutsTheLineWhereTheCaseSays)
{
    // The chunk cases above only test what they claim if the line lands where they say.
    EXPECT_EQ(PadTo(kChunk - 10).size(), kChunk - 10);
    EXPECT_EQ(PadTo(kChunk).size(), kChunk);
}

TEST(ReadingsFileProcedure, MissingFileOrFolderIsNoFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() + "/vantrel20180810.csv");
    RecordingSink sink;
    EXPECT_EQ(ReadReadingsFileWith(folder.path() + "/vantrel20180811.csv", sink), NoFile);
    EXPECT_EQ(ReadReadingsFileWith(folder.path() + "/vantrel20180810.csv", sink), NoFile);
    EXPECT_EQ(ReadReadingsFileWith(folder.path() + "/no-such-folder/vantrel20180810.csv", sink),
              NoFile);
    EXPECT_TRUE(sink.lines.empty());
}

TEST(ReadingsFileExists, OneOnlyForAReadableFile)
{
    TempFolder folder;
    folder.write("vantrel20180810.csv", "");
    std::filesystem::create_directory(folder.path() + "/vantrel20180811.csv");
    EXPECT_EQ(ReadingsFileExists(folder.path(), 2018, 8, 10), 1);
    EXPECT_EQ(ReadingsFileExists(folder.path(), 2018, 8, 11), 0);
    EXPECT_EQ(ReadingsFileExists(folder.path(), 2018, 8, 12), 0);
}

struct PathCase
{
    const char* folder;
    int year, month, day;
    const char* path;
};

class ReadingsPath : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(ReadingsPath, FolderSeparatorAndPaddedName)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(BuildReadingsPath(c.folder, c.year, c.month, c.day), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReadingsPath,
    ::testing::Values(PathCase{"/data", 2018, 8, 10, "/data/vantrel20180810.csv"},
                      PathCase{"/data", 2019, 1, 5, "/data/vantrel20190105.csv"},
                      PathCase{"/data", 999, 12, 31, "/data/vantrel09991231.csv"},
                      PathCase{"/", 2018, 8, 10, "//vantrel20180810.csv"},
                      PathCase{"/data/", 2018, 8, 10, "/data//vantrel20180810.csv"},
                      PathCase{"", 2018, 8, 10, "/vantrel20180810.csv"},
                      PathCase{"/données météo", 2018, 8, 10,
                               "/données météo/vantrel20180810.csv"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::to_string(info.index); });

} // namespace
