#include "engine/audio/wav_length.hpp"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

std::optional<double> wavSeconds(const std::uint8_t* bytes, std::size_t size) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return std::nullopt;
    std::uint32_t byteRate = 0;
    // Chunks follow one another, each padded to an even length.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint32_t length = littleEndian32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && at + 8 + 16 <= size) {
            byteRate = littleEndian32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A file cut short lasts as long as what it holds.
            const std::size_t held = std::min<std::size_t>(length, size - at - 8);
            return double(held) / double(byteRate);
        }
        at += 8 + std::size_t(length) + (length & 1u);
    }
    return std::nullopt;
}

}  // namespace eng
