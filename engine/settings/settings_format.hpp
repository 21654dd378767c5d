#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/settings_store.hpp"

// The settings file's text format, readable in an editor and checked end to end:
//   settings-v1
//   generation 12
//   bool FirstTimeLaunch true
//   int HowMuchStikerUnlock 7
//   crc32 1a2b3c4d
// The checksum (CRC-32, the zlib one) covers every byte before the "crc32 " line. Any line out of
// place, any byte past the checksum line, a repeated key or a value out of range rejects the file.
namespace eng::settings_format {

inline constexpr std::size_t kMaxKeyLength = 64;
inline constexpr std::size_t kMaxEntries = 1024;
inline constexpr std::size_t kMaxFileBytes = 96 * 1024;

// Keys are 1 to 64 printable ASCII characters without spaces.
bool isValidKey(const std::string& key);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> encode(const std::map<std::string, SettingsStore::Value>& values, std::uint64_t generation);
std::optional<std::pair<std::map<std::string, SettingsStore::Value>, std::uint64_t>> decode(const std::uint8_t* data,
                                                                                           std::size_t size);

}  // namespace eng::settings_format
