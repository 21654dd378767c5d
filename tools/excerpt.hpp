#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tools {

inline constexpr std::size_t kMostExcerptCharacters = 40;

// `text` in single quotes for a message: at most kMostExcerptCharacters of it, each byte that is
// not printable ASCII written as \xNN, and "..." after the quote when it was cut. Whatever a
// script line or an argument holds (a huge line, a picture read by mistake), the message stays
// one short readable line.
inline std::string excerpt(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    std::size_t shown = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool printable = byte >= 0x20 && byte < 0x7f;
        const std::size_t width = printable ? 1 : 4;
        if (shown + width > kMostExcerptCharacters) {
            out += "'...";
            return out;
        }
        if (printable) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
        shown += width;
    }
    out += "'";
    return out;
}

}  // namespace tools
