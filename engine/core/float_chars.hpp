#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {

// std::from_chars for a double. Some standard libraries (the libc++ of the browser build among
// them) have only the integer overloads; there the C library parses it, which is the same
// "C"-locale grammar here because the game never sets a locale.
inline std::from_chars_result fromCharsViaStrtod(const char* first, const char* last, double& value) {
    // from_chars takes no leading space or plus sign and no hex prefix: strtod would.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' || *first == '+' ||
        *first == '\f' || *first == '\v')
        return {first, std::errc::invalid_argument};
    char buf[64];
    const std::size_t n = std::size_t(last - first) < sizeof buf - 1 ? std::size_t(last - first) : sizeof buf - 1;
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    const std::size_t sign = buf[0] == '-' ? 1 : 0;
    if (buf[sign] == '0' && (buf[sign + 1] == 'x' || buf[sign + 1] == 'X')) buf[sign + 1] = '\0';
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(buf, &end);
    if (end == buf) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buf), std::errc::result_out_of_range};
    value = v;
    return {first + (end - buf), std::errc()};
}

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return fromCharsViaStrtod(first, last, value);
#endif
}

}  // namespace eng
