#pragma once

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/image.hpp"
#include "engine/scene/node.hpp"

namespace eng {

class AssetCatalog;

// A textured quad the size of its texture. A sprite whose image is missing is empty: content
// size 0 x 0, draws nothing, keeps its file name.
class Sprite : public Node {
public:
    const char* typeName() const override { return "Sprite"; }

    static std::unique_ptr<Sprite> create(AssetCatalog& assets, const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(TexturePtr texture);

    // Replaces the image; the content size follows the new texture.
    void setTexture(AssetCatalog& assets, const std::string& file);
    void setTexture(TexturePtr texture);
    const TexturePtr& texture() const { return m_texture; }
    // The file name the image came from ("" for captures).
    const std::string& file() const { return m_file; }

    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(BlendFunc f) { m_blend = f; }
    BlendFunc blendFunc() const { return m_blend; }

    // Multiplies the texture's colours (white leaves them as they are).
    void setColor(Color3B c) { m_color = c; }
    Color3B color() const { return m_color; }

private:
    TexturePtr m_texture;
    std::string m_file;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
    Color3B m_color;
};

}  // namespace eng
