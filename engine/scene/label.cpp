/*
 * Renders a string into a texture and keeps the node's content size equal to it. The factory and
 * both setters end in rerender(), the one place that replaces the texture and the size.
 */
#include "engine/scene/label.hpp"

#include "engine/assets/asset_catalog.hpp"

namespace eng {

std::unique_ptr<Label> Label::createWithTTF(AssetCatalog& assets, const std::string& text, const std::string& fontFile,
                                            float size, TextHAlign hAlign, TextVAlign vAlign) {
    auto label = std::make_unique<Label>();
    label->m_font = assets.font(fontFile);
    label->m_fontFile = fontFile;
    label->m_text = text;
    label->m_size = size;
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    label->rerender();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rerender();
}

void Label::setTextColor(Color4B c) {
    // The colour is baked into the pixels, so a new one needs a fresh render; an equal one keeps
    // the texture.
    if (c == m_color) return;
    m_color = c;
    rerender();
}

void Label::rerender() {
    // Dropped first, so a missing font, empty text or an empty image ends with a null texture.
    m_texture.reset();
    if (m_font && !m_text.empty()) {
        Image image = m_font->render(m_text, m_size, m_color, m_hAlign);
        if (!image.empty()) {
            auto texture = std::make_shared<Texture>();
            texture->image = std::move(image);
            m_texture = std::move(texture);
        }
    }
    // The box is the text's own size, so "top" alignment holds by construction.
    setContentSize(m_texture ? Size(float(m_texture->width()), float(m_texture->height())) : Size());
}

}  // namespace eng
