// The settings file decoder on arbitrary bytes: it must never crash, and whatever it accepts
// must survive a round trip through the encoder unchanged. Random bytes almost never carry
// the right checksum, so each input is also decoded with its checksum line put right: that
// is what reaches the parser of the lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/settings/file_settings_store.hpp"
#include "engine/settings/settings_format.hpp"

namespace {

void decodeAndRoundTrip(const std::uint8_t* data, std::size_t size) {
    const auto decoded = eng::FileSettingsStore::decode(data, size);
    if (!decoded) return;
    const auto bytes = eng::FileSettingsStore::encode(decoded->first, decoded->second);
    const auto again = eng::FileSettingsStore::decode(bytes.data(), bytes.size());
    if (!again || again->first != decoded->first || again->second != decoded->second) std::abort();
}

// The input with its last line, when it has the checksum line's form, replaced by the right
// checksum of what comes before (added when there is none).
std::vector<std::uint8_t> withRightChecksum(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLine = 6 + 8 + 1;  // "crc32 " + 8 hex digits + "\n"
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::size_t body = size;
    if (size >= kLine && all.substr(size - kLine, 6) == "crc32 " && all.back() == '\n') body = size - kLine;
    std::vector<std::uint8_t> out(data, data + body);
    char line[kLine + 1];
    std::snprintf(line, sizeof line, "crc32 %08x\n", unsigned(eng::settings_format::crc32(data, body)));
    out.insert(out.end(), line, line + kLine);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeAndRoundTrip(data, size);
    const auto fixed = withRightChecksum(data, size);
    decodeAndRoundTrip(fixed.data(), fixed.size());
    return 0;
}
