#pragma once

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace eng {

// std::from_chars and std::to_chars for floating point. Some standard libraries (the libc++ of the browser build among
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

inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    double wide = 0.0;
    const auto r = fromCharsViaStrtod(first, last, wide);
    if (r.ec != std::errc()) return r;
    if (std::isfinite(wide) && std::fabs(wide) > double(FLT_MAX)) return {r.ptr, std::errc::result_out_of_range};
    value = float(wide);
    return r;
#endif
}

// The fewest significant digits that read back as the same value (not always the same text
// as std::to_chars, which may choose fixed notation where this chooses an exponent).
template <class T>
    requires std::is_floating_point_v<T>
std::to_chars_result toCharsViaPrintf(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        if (T(std::strtod(buf, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, std::size_t(n));
    return {first + n, std::errc()};
}

template <class T>
    requires std::is_floating_point_v<T>
std::to_chars_result toChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return toCharsViaPrintf(first, last, value);
#endif
}

}  // namespace eng
