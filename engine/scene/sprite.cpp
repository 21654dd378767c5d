/*
 * Builds sprites from a catalog file name or a ready texture; both creators and the by-name setter
 * end in setTexture(TexturePtr), which changes texture, file name and content size together.
 */
#include "engine/scene/sprite.hpp"

#include "engine/assets/asset_catalog.hpp"

namespace eng {

std::unique_ptr<Sprite> Sprite::create(AssetCatalog& assets, const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(assets, file);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

void Sprite::setTexture(AssetCatalog& assets, const std::string& file) {
    // The catalog reports a missing file; the sprite stays empty and keeps the name.
    setTexture(assets.texture(file));
    // Must follow the call above, which sets the name from the texture, or to "" without one.
    m_file = file;
}

void Sprite::setTexture(TexturePtr texture) {
    m_texture = std::move(texture);
    m_file = m_texture ? m_texture->name : std::string();
    setContentSize(m_texture ? Size(float(m_texture->width()), float(m_texture->height())) : Size());
}

}  // namespace eng
