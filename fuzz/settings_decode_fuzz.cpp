// The settings file decoder on arbitrary bytes: it must never crash, and whatever it accepts
// must survive a round trip through the encoder unchanged.
#include <cstdint>
#include <cstdlib>

#include "engine/settings/file_settings_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = eng::FileSettingsStore::decode(data, size);
    if (!decoded) return 0;
    const auto bytes = eng::FileSettingsStore::encode(decoded->first, decoded->second);
    const auto again = eng::FileSettingsStore::decode(bytes.data(), bytes.size());
    if (!again || again->first != decoded->first || again->second != decoded->second) std::abort();
    return 0;
}
