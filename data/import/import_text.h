#pragma once

#include <string>
#include <string_view>

// The text encodings another logger's export may come in.
enum class ImportEncoding
{
    Utf8,    // with or without a byte-order mark
    Cp932,   // Japanese Windows (Shift_JIS)
    Utf16Le, // with its byte-order mark
    Utf16Be, // with its byte-order mark
    Latin1,  // one byte a character, as a European Windows export writes °
};

// "UTF-8", "CP932", ... as --dry-run names them, and back ("utf-8", "cp932", "shift_jis",
// "utf-16le", "utf-16be", "latin1"; any case). False for a name it does not know.
const char* ImportEncodingName(ImportEncoding encoding);
bool ParseImportEncoding(std::string_view name, ImportEncoding& encoding);

// The encoding of a file's bytes: a byte-order mark names UTF-8 or UTF-16; without one,
// bytes that are valid UTF-8 are UTF-8, bytes with Shift_JIS's two-byte characters and
// nothing else beyond ASCII are CP932, and anything else is taken one byte a character.
ImportEncoding DetectImportEncoding(std::string_view bytes);

// The bytes as UTF-8 in `out`, without the byte-order mark. A byte sequence that names no
// character becomes U+FFFD, the same on every system. CP932 goes through the system's own
// converter, which knows all of it. The bytes may be a piece of a file cut after a line end
// (after the LF's two bytes in UTF-16): the pieces decoded one by one give the whole file's
// text.
void DecodeToUtf8(std::string_view bytes, ImportEncoding encoding, std::string& out);
