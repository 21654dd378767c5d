// The TrueType loader on arbitrary bytes, and a short text with whatever it accepts.
#include <cstdint>
#include <vector>

#include "engine/text/font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto font = eng::Font::load(std::vector<std::uint8_t>(data, data + size));
    if (!font) return 0;
    (void)font->lineHeight(24.0f);
    (void)font->render("Ag\n1!", 24.0f, eng::Color4B{20, 40, 60, 255}, eng::TextHAlign::Center);
    return 0;
}
