#include "import_cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

// Linux: glibc's iconv, whose "CP932" is Microsoft's table, as Windows decodes it.

namespace {

// One converter a thread, opened at its first use: the table reader decodes a file piece by
// piece, and the window's preview on its own thread.
class Cp932Converter
{
public:
    Cp932Converter() : m_cd(::iconv_open("UTF-8", "CP932")) {}
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;
    ~Cp932Converter()
    {
        if (ok())
            ::iconv_close(m_cd);
    }

    bool ok() const { return m_cd != iconv_t(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Without the C library's CP932 (a system without its gconv modules) the ASCII of a run is
// kept, so that the rows still read, and every other character is replaced.
void AppendReplacingAll(std::string_view run, std::string& out)
{
    for (std::size_t i = 0; i < run.size();) {
        const unsigned char b = static_cast<unsigned char>(run[i]);
        if (b < 0x80)
            out += char(b);
        else
            out += kReplacementUtf8;
        i += Cp932CharLength(b);
    }
}

} // namespace

void AppendCp932AsUtf8(std::string_view run, std::string& out)
{
    thread_local Cp932Converter converter;
    if (!converter.ok()) {
        AppendReplacingAll(run, out);
        return;
    }
    // iconv takes a char** but does not write through it.
    char* in = const_cast<char*>(run.data());
    std::size_t inLeft = run.size();
    while (inLeft > 0) {
        // Three bytes of UTF-8 at most for each byte of CP932 (a half-width kana).
        const std::size_t start = out.size();
        out.resize(start + inLeft * 3);
        char* to = out.data() + start;
        std::size_t toLeft = inLeft * 3;
        const std::size_t result = ::iconv(converter.get(), &in, &inLeft, &to, &toLeft);
        const int error = errno;
        out.resize(out.size() - toLeft);
        if (result != std::size_t(-1))
            break;
        if (error == E2BIG)
            continue;
        // A character the table has not (EILSEQ), or one cut short (EINVAL, which a whole
        // run never has): replaced, and the rest converted.
        const std::size_t skip = std::min(inLeft, Cp932CharLength(static_cast<unsigned char>(*in)));
        out += kReplacementUtf8;
        in += skip;
        inLeft -= skip;
    }
    ::iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
}
