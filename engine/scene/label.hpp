#pragma once

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/node.hpp"
#include "engine/text/font.hpp"

namespace eng {

class AssetCatalog;

// Text in a TrueType font. "\n" breaks lines. The content size is the text's rendered size;
// lines are left-aligned (or as set) and the text hangs from the top of its box.
class Label : public Node {
public:
    const char* typeName() const override { return "Label"; }

    // A label in `fontFile` at `size` points. A missing font gives an empty label.
    static std::unique_ptr<Label> createWithTTF(AssetCatalog& assets, const std::string& text,
                                                const std::string& fontFile, float size,
                                                TextHAlign hAlign = TextHAlign::Left,
                                                TextVAlign vAlign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    void setTextColor(Color4B c);
    Color4B textColor() const { return m_color; }
    float fontSize() const { return m_size; }
    const std::string& fontFile() const { return m_fontFile; }

    // The rendered text, premultiplied, rows top to bottom (null for an empty label).
    const TexturePtr& texture() const { return m_texture; }

private:
    void rerender();

    FontPtr m_font;
    std::string m_fontFile;
    std::string m_text;
    float m_size = 12.0f;
    Color4B m_color;
    TextHAlign m_hAlign = TextHAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    TexturePtr m_texture;
};

}  // namespace eng
