/*
 * Turns a settings map and its generation number into checksummed text and back. encode() writes
 * the tag, the generation and one line per entry, then a checksum over all of that. decode() tests
 * size and checksum before it parses a line, then expects the same order. The first mismatch
 * discards the whole result, so callers never get part of a file.
 */
#include "engine/settings/settings_format.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace eng::settings_format {

namespace {

constexpr std::string_view kTag = "settings-v1";

// Works out the effect of eight single-bit steps for each byte value, lowest bit first. Entry 128
// shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// Refuses empty text, a plus sign, leading zeros and trailing characters: "0" passes, "07" and
// "7x" do not. from_chars reports a value too large for T as an error.
template <typename T>
bool parseNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty() || text.front() == '+' || (text.size() > 1 && text.front() == '0')) return false;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return err == std::errc() && end == text.data() + text.size();
}

// Splits "word rest" at the first space; false when there is none.
bool splitWord(std::string_view line, std::string_view& word, std::string_view& rest) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    word = line.substr(0, space);
    rest = line.substr(space + 1);
    return true;
}

}  // namespace

// The line format rests on this: a space inside a key would shift the fields after it, and a
// newline would end the line early.
bool isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (const char c : key)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// Starting from all ones makes leading zero bytes count. Empty input gives 0, as the final
// inversion undoes the start value.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encode(const std::map<std::string, SettingsStore::Value>& values, std::uint64_t generation) {
    std::string text(kTag);
    text += "\ngeneration " + std::to_string(generation) + "\n";
    // The map iterates in key order, so equal values and generation give identical bytes.
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value))
            text += "bool " + key + (*b ? " true\n" : " false\n");
        else
            text += "int " + key + " " + std::to_string(std::get<int>(value)) + "\n";
    }
    const std::uint32_t crc = crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    char hex[9];
    const auto [end, err] = std::to_chars(hex, hex + 8, crc, 16);
    const std::string digits(hex, end);
    // to_chars drops leading zeros, but decode() cuts the checksum line off by its fixed length,
    // so pad it: 0x1a2b becomes 00001a2b.
    text += "crc32 " + std::string(8 - digits.size(), '0') + digits + "\n";
    return {text.begin(), text.end()};
}

std::optional<std::pair<std::map<std::string, SettingsStore::Value>, std::uint64_t>> decode(const std::uint8_t* data,
                                                                                           std::size_t size) {
    // A full store fits: 1024 int lines of at most 81 bytes (4 + 64 + 1 + 11 + 1) take 82944 of
    // the 98304 allowed.
    if (data == nullptr || size > kMaxFileBytes) return std::nullopt;
    const std::string_view all(reinterpret_cast<const char*>(data), size);

    // The checksum line closes the file: "crc32 " + 8 lowercase hex digits + "\n".
    constexpr std::size_t kCrcLine = 6 + 8 + 1;
    if (size < kCrcLine || all.back() != '\n') return std::nullopt;
    const std::string_view body = all.substr(0, size - kCrcLine);
    const std::string_view crcLine = all.substr(size - kCrcLine, kCrcLine - 1);
    if (crcLine.substr(0, 6) != "crc32 " || (!body.empty() && body.back() != '\n')) return std::nullopt;
    const std::string_view hex = crcLine.substr(6);
    std::uint32_t stored = 0;
    // from_chars would take capital digits too, which encode() does not write.
    for (const char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    const auto [hexEnd, hexErr] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
    if (hexErr != std::errc() || hexEnd != hex.data() + hex.size()) return std::nullopt;
    if (crc32(data, body.size()) != stored) return std::nullopt;

    std::map<std::string, SettingsStore::Value> values;
    std::uint64_t generation = 0;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < body.size()) {
        // The body was checked to end in a newline, so this find succeeds and pos moves on by a
        // whole line.
        const std::size_t nl = body.find('\n', pos);
        const std::string_view line = body.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kTag) return std::nullopt;
            continue;
        }
        std::string_view word, rest;
        if (!splitWord(line, word, rest)) return std::nullopt;
        if (lineNo == 2) {
            if (word != "generation" || !parseNumber(rest, generation)) return std::nullopt;
            continue;
        }
        std::string_view key, text;
        if (!splitWord(rest, key, text)) return std::nullopt;
        const std::string keyString(key);
        if (!isValidKey(keyString) || values.count(keyString) != 0 || values.size() >= kMaxEntries)
            return std::nullopt;
        if (word == "bool") {
            if (text == "true") values.emplace(keyString, true);
            else if (text == "false") values.emplace(keyString, false);
            else return std::nullopt;
        } else if (word == "int") {
            // "-0" is no number we write, and "-" alone no number at all.
            std::int64_t v = 0;
            const bool negative = !text.empty() && text.front() == '-';
            const std::string_view digits = negative ? text.substr(1) : text;
            // One past the int maximum passes for now, because 2147483648 is valid behind a minus
            // sign. The check after the negation refuses it without one.
            if (!parseNumber(digits, v) || v > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
            if (negative) v = -v;
            if ((negative && v == 0) || v > std::numeric_limits<int>::max()) return std::nullopt;
            values.emplace(keyString, static_cast<int>(v));
        } else {
            return std::nullopt;
        }
    }
    // An empty body or a lone tag line gets through the loop without an error, but has no
    // generation.
    if (lineNo < 2) return std::nullopt;
    return std::make_pair(std::move(values), generation);
}

}  // namespace eng::settings_format
