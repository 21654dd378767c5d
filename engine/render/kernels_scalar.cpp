#include "engine/render/kernels.hpp"

namespace eng::raster {
namespace {

void overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t a = s >> 24;
        if (a == 255) dst[i] = s;
        else if (s != 0) dst[i] = px::over(s, dst[i]);
    }
}

void overRowAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        if (src[i] != 0) dst[i] = px::over(px::scale(src[i], alpha), dst[i]);
    }
}

void overSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    for (int i = 0; i < n; ++i) dst[i] = px::over(color, dst[i]);
}

void modulateRow(std::uint32_t* pixels, int n, std::uint32_t mod) {
    for (int i = 0; i < n; ++i) pixels[i] = px::modulate(pixels[i], mod);
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, px::Factor fs, px::Factor fd) {
    for (int i = 0; i < n; ++i) dst[i] = px::blend(src[i], dst[i], fs, fd);
}

void fetchNearest(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                  std::int32_t dv) {
    for (int i = 0; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x = px::clampInt(u >> 16, 0, tex.width - 1);
        const int y = px::clampInt(v >> 16, 0, tex.height - 1);
        out[i] = tex.pixels[y * tex.stride + x];
    }
}

void fetchBilinear(std::uint32_t* out, int n, const TexView& tex, std::int32_t u0, std::int32_t v0, std::int32_t du,
                   std::int32_t dv) {
    for (int i = 0; i < n; ++i) {
        const std::int32_t u = px::step(u0, du, i), v = px::step(v0, dv, i);
        const int x = u >> 16, y = v >> 16;
        const int x0 = px::clampInt(x, 0, tex.width - 1), x1 = px::clampInt(x + 1, 0, tex.width - 1);
        const int y0 = px::clampInt(y, 0, tex.height - 1), y1 = px::clampInt(y + 1, 0, tex.height - 1);
        const std::uint32_t* r0 = tex.pixels + y0 * tex.stride;
        const std::uint32_t* r1 = tex.pixels + y1 * tex.stride;
        out[i] = px::bilinear(r0[x0], r0[x1], r1[x0], r1[x1], (u >> 9) & 127, (v >> 9) & 127);
    }
}

constexpr Kernels kScalar{overRow, overRowAlpha, overSolid, modulateRow, blendRow, fetchNearest, fetchBilinear};

}  // namespace

const Kernels& scalarKernels() { return kScalar; }

}  // namespace eng::raster
