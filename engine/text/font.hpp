#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/image.hpp"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A TrueType face loaded from memory (FreeType). One face serves every size.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a face from the bytes of a TTF/OTF file; nothing for data FreeType rejects
    // or that is larger than maxBytes.
    static std::unique_ptr<Font> load(std::vector<std::uint8_t> bytes, std::size_t maxBytes = std::size_t(32) << 20);

    // Renders `text` at `pixelSize` in `color` into a premultiplied image (rows top to bottom)
    // just large enough for the text. "\n" breaks lines; lines are aligned by `align` within the
    // widest line. An empty text gives an empty image.
    Image render(const std::string& utf8, float pixelSize, Color4B color, TextHAlign align = TextHAlign::Left) const;

    // Line height in pixels at `pixelSize`.
    float lineHeight(float pixelSize) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace eng
