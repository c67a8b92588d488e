#pragma once

#include "calendar.h"
#include "readings_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// A private folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        static std::atomic<int> serial{0};
        const std::string name =
            "vantrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return m_path.string(); }

    // Writes `bytes` as the file at `name` inside the folder and returns its path.
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path file = m_path / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        EXPECT_TRUE(out) << "cannot write " << file;
        return file.string();
    }

    // Writes the readings file of `date`.
    std::string writeDay(Date date, std::string_view bytes) const
    {
        const DateParts d = SplitDate(date);
        return write(ReadingsFileName(d.year, d.month, d.day), bytes);
    }

private:
    std::filesystem::path m_path;
};
