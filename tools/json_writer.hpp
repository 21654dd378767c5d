#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Writes one compact JSON text. Commas and nesting are kept by the writer; the caller only
// says what comes next. Strings are escaped so that any bytes give valid JSON (bad UTF-8
// becomes U+FFFD); numbers that JSON cannot hold (NaN, infinities) are written as null.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next member of the current object.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& integer(long long v);
    JsonWriter& boolean(bool v);
    // The shortest text that reads back as the same value.
    JsonWriter& number(double v);
    JsonWriter& number(float v);
    JsonWriter& null();

    const std::string& text() const { return m_out; }

private:
    void beforeValue();

    std::string m_out;
    std::vector<bool> m_first;  // per open container: nothing written in it yet
    bool m_afterKey = false;
};

// `text` as a quoted JSON string.
std::string jsonQuote(std::string_view text);

}  // namespace tools
