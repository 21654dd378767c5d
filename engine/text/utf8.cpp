/*
 * Turns UTF-8 bytes into code points in one forward pass: the lead byte gives the length, the
 * first bits and the smallest code point that length may hold, and each continuation byte adds six
 * bits.
 */
#include "engine/text/utf8.hpp"

namespace eng {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) { out.push_back(b0); ++i; continue; }
        if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1Fu; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0Fu; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07u; min = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }

        int n = 1;
        for (; n < len && i + std::size_t(n) < text.size(); ++n) {
            const auto b = static_cast<unsigned char>(text[i + std::size_t(n)]);
            if ((b & 0xC0) != 0x80) break;
            cp = cp << 6 | (b & 0x3Fu);
        }
        // n counts the bytes that fitted, so E2 82 41 gives one U+FFFD and then 'A'. The min test
        // catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes start from.
        if (n < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i += std::size_t(n);  // resume at the byte that broke the sequence
            continue;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

}  // namespace eng
