#include "engine/audio/wav_length.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Chunk {
    std::string id;
    std::vector<std::uint8_t> body;
    std::uint32_t statedLength = 0;  // 0: the body's own
};

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    for (const char ch : text) out.push_back(std::uint8_t(ch));
}

std::vector<std::uint8_t> riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
    std::vector<std::uint8_t> out;
    putText(out, "RIFF");
    put32(out, 0);
    putText(out, form);
    for (const Chunk& c : chunks) {
        putText(out, c.id);
        put32(out, c.statedLength ? c.statedLength : std::uint32_t(c.body.size()));
        out.insert(out.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2) out.push_back(0);
    }
    return out;
}

// PCM, mono, 16-bit, at `rate`: byte rate 2 x rate.
Chunk format(std::uint32_t rate) {
    std::vector<std::uint8_t> f{1, 0, 1, 0};
    put32(f, rate);
    put32(f, rate * 2);
    f.insert(f.end(), {2, 0, 16, 0});
    return {"fmt ", f};
}

TEST(WavSeconds, ReadsTheDataLengthOverTheByteRate) {
    const std::vector<std::uint8_t> second(44100, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<double> seconds;
    } cases[] = {
        {"plain", riff({format(22050), {"data", second}}), 1.0},
        {"a list chunk of odd length first", riff({format(22050), {"LIST", {1, 2, 3}}, {"data", second}}), 1.0},
        {"cut short", riff({format(22050), {"data", std::vector<std::uint8_t>(22050, 0), 44100}}), 0.5},
        {"no format before the data", riff({{"data", second}}), std::nullopt},
        {"not a wave", riff({format(22050), {"data", second}}, "AVI "), std::nullopt},
        {"no data", riff({format(22050)}), std::nullopt},
        {"too short", {'R', 'I', 'F', 'F'}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = eng::wavSeconds(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(got.has_value(), c.seconds.has_value()) << c.what;
        if (got && c.seconds) {
            EXPECT_DOUBLE_EQ(*got, *c.seconds) << c.what;
        }
    }
}

}  // namespace
