#pragma once

namespace eng {

// Blend factors of the classic fixed-function blend: result = src * srcFactor + dst * dstFactor,
// on premultiplied colours. The default draws premultiplied pictures over what is there.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultipliedOver() { return {}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
};

}  // namespace eng
