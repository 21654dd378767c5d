#include "engine/render/raster.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/kernels.hpp"

namespace eng::raster {
namespace {

constexpr int kChunk = 512;
// Fetch kernels may write up to a vector's width past the pixels asked for.
constexpr int kChunkSlack = 16;

std::atomic<int> g_isa{-1};

Isa bestIsa() {
#if defined(WENDO_RASTER_X86)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return Isa::Avx2;
    return Isa::Sse2;
#elif defined(WENDO_RASTER_SSE2)
    // The SSE2 kernels compiled onto another vector unit (wasm SIMD): nothing to choose at run time.
    return Isa::Sse2;
#elif defined(WENDO_RASTER_NEON)
    // Every aarch64 CPU has NEON.
    return Isa::Neon;
#else
    return Isa::Scalar;
#endif
}

px::Factor factorOf(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return {0, 0, 0};
        case BlendFactor::One: return {0, 0, 0xff};
        case BlendFactor::SrcAlpha: return {0xff, 0, 0};
        case BlendFactor::OneMinusSrcAlpha: return {0xff, 0, 0xff};
        case BlendFactor::DstAlpha: return {0, 0xff, 0};
        case BlendFactor::OneMinusDstAlpha: return {0, 0xff, 0xff};
    }
    return {};
}

IRect clipTo(const Surface& s, IRect c) {
    return {std::max(c.x0, s.originX), std::max(c.y0, s.originY), std::min(c.x1, s.originX + s.width),
            std::min(c.y1, s.originY + s.height)};
}

// Floor and ceiling into int, clamped so that far-away geometry stays in range. Written out
// because the baseline x86-64 target has no rounding instruction and a libm call per row shows.
int floorPixel(double v) {
    v = std::clamp(v, -1.0e8, 1.0e8);
    const int i = int(v);
    return i - (v < double(i));
}
int ceilPixel(double v) {
    v = std::clamp(v, -1.0e8, 1.0e8);
    const int i = int(v);
    return i + (v > double(i));
}

// A coordinate in 16.16 fixed point, rounded to nearest.
std::int32_t fixed16(double v) {
    v = std::clamp(v * 65536.0 + 0.5, -2147483648.0, 2147483647.0);
    const auto i = std::int64_t(v);
    return std::int32_t(i - (v < double(i)));
}

// Which pixel centres of each row fall inside a w x h rectangle of a space that `toTarget` maps
// into pixels: those whose preimage (u, v) lies in [0, w) x [0, h).
class SpanSolver {
public:
    SpanSolver(const Affine& toTarget, double w, double h) : m_inv(toTarget.inverted()), m_w(w), m_h(h) {
        m_ru = std::fabs(m_inv.a) < kFlat ? 0.0 : 1.0 / m_inv.a;
        m_rv = std::fabs(m_inv.b) < kFlat ? 0.0 : 1.0 / m_inv.b;
        const Rect box = toTarget.applyToRect({0, 0, float(w), float(h)});
        m_y0 = floorPixel(box.minY());
        m_y1 = ceilPixel(box.maxY());
    }

    const Affine& inverse() const { return m_inv; }
    int firstRow(const IRect& clip) const { return std::max(clip.y0, m_y0); }
    int endRow(const IRect& clip) const { return std::min(clip.y1, m_y1); }

    // Narrows [x0, x1) to row y's pixels inside the rectangle; (u, v) at the row's x = 0 too.
    void row(int y, int& x0, int& x1, double& u0, double& v0) const {
        u0 = uAt(y);
        v0 = vAt(y);
        restrictU(u0, x0, x1);
        restrictV(v0, x0, x1);
    }
    // The two halves of row(): u and v at row y's x = 0, and the pixels whose u (v) is inside.
    double uAt(int y) const { return double(m_inv.c) * (y + 0.5) + m_inv.tx; }
    double vAt(int y) const { return double(m_inv.d) * (y + 0.5) + m_inv.ty; }
    void restrictU(double u0, int& x0, int& x1) const { restrict(u0, m_inv.a, m_ru, m_w, x0, x1); }
    void restrictV(double v0, int& x0, int& x1) const { restrict(v0, m_inv.b, m_rv, m_h, x0, x1); }

    // Keeps the x whose centres give f0 + k * (x + 0.5) in [0, len); rk is 1 / k (0 when k is 0).
    static void restrict(double f0, double k, double rk, double len, int& x0, int& x1) {
        if (rk == 0.0) {
            const double f = f0 + k * (x0 + 0.5);
            if (!(f >= 0.0 && f < len)) x1 = x0;
            return;
        }
        const double atZero = -f0 * rk - 0.5, atLen = (len - f0) * rk - 0.5;
        if (k > 0) {
            x0 = std::max(x0, ceilPixel(atZero));
            x1 = std::min(x1, ceilPixel(atLen));
        } else {
            x0 = std::max(x0, floorPixel(atLen) + 1);
            x1 = std::min(x1, floorPixel(atZero) + 1);
        }
    }

private:
    static constexpr double kFlat = 1e-12;

    Affine m_inv;
    double m_w, m_h, m_ru, m_rv;
    int m_y0, m_y1;
};

// How the source of one drawing is combined with the target.
struct Composer {
    const Kernels& k;
    bool over;
    std::uint32_t modulate;
    px::Factor fs, fd;

    Composer(const Kernels& kernels, BlendFunc blend, std::uint32_t mod)
        : k(kernels),
          over(blend == BlendFunc::premultipliedOver()),
          modulate(mod),
          fs(factorOf(blend.src)),
          fd(factorOf(blend.dst)) {}

    bool uniform() const { return modulate == (modulate & 0xffu) * 0x01010101u; }

    // Lays n source pixels onto dst. `buf` (room for kChunk pixels) may be `src` itself; a
    // source elsewhere is only read and copied into `buf` when it must be modulated first.
    void run(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t* buf) const {
        if (over && modulate == 0xffffffffu) return k.overRow(dst, src, n);
        if (over && uniform()) return k.overRowAlpha(dst, src, n, modulate & 0xffu);
        if (modulate != 0xffffffffu) {
            if (src != buf) std::memcpy(buf, src, std::size_t(n) * sizeof(std::uint32_t));
            k.modulateRow(buf, n, modulate);
            src = buf;
        }
        if (over) k.overRow(dst, src, n);
        else k.blendRow(dst, src, n, fs, fd);
    }

    // True when the drawing cannot change any pixel.
    bool noOp() const {
        const bool keepsDst = fd.fromSrc == 0 && fd.fromDst == 0 && fd.invert == 0xff;  // dst factor One
        if (fs.fromSrc == 0 && fs.fromDst == 0 && fs.invert == 0 && keepsDst) return true;
        const bool zeroSrcKeepsDst = keepsDst || (fd.fromSrc == 0xff && fd.fromDst == 0 && fd.invert == 0xff);
        return modulate == 0 && zeroSrcKeepsDst;
    }
};

bool nearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-3; }

}  // namespace

bool isaSupported(Isa isa) {
#if defined(WENDO_RASTER_X86)
    if (isa == Isa::Avx2) return bestIsa() == Isa::Avx2;
    return isa != Isa::Neon;
#elif defined(WENDO_RASTER_SSE2)
    return isa == Isa::Scalar || isa == Isa::Sse2;
#elif defined(WENDO_RASTER_NEON)
    return isa == Isa::Scalar || isa == Isa::Neon;
#else
    return isa == Isa::Scalar;
#endif
}

bool useIsa(Isa isa) {
    if (!isaSupported(isa)) return false;
    g_isa.store(int(isa));
    return true;
}

Isa activeIsa() {
    int isa = g_isa.load();
    if (isa < 0) {
        isa = int(bestIsa());
        g_isa.store(isa);
    }
    return Isa(isa);
}

const char* isaName(Isa isa) {
    switch (isa) {
        case Isa::Avx2: return "avx2";
        case Isa::Sse2: return "sse2";
        case Isa::Neon: return "neon";
        case Isa::Scalar: return "scalar";
    }
    return "?";
}

const Kernels& kernelsOf(Isa isa) {
    switch (isa) {
#if defined(WENDO_RASTER_X86)
        case Isa::Avx2: return avx2Kernels();
        case Isa::Sse2: return sse2Kernels();
#elif defined(WENDO_RASTER_SSE2)
        case Isa::Sse2: return sse2Kernels();
#elif defined(WENDO_RASTER_NEON)
        case Isa::Neon: return neonKernels();
#endif
        default: return scalarKernels();
    }
}

const Kernels& kernels() { return kernelsOf(activeIsa()); }

std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return px::pack(a, px::mul255(r, a), px::mul255(g, a), px::mul255(b, a));
}

void drawTexture(Surface target, IRect clip, const TexView& tex, const Affine& toTarget, Sampling sampling,
                 const Paint& paint) {
    if (target.empty() || tex.empty()) return;
    clip = clipTo(target, clip);
    if (clip.empty() || toTarget.determinant() == 0.0f) return;
    const Composer composer(kernels(), paint.blend, paint.modulate);
    if (composer.noOp()) return;

    const SpanSolver spans(toTarget, tex.width, tex.height);
    const Affine& inv = spans.inverse();
    alignas(32) std::uint32_t buf[kChunk + kChunkSlack];

    // A texel-for-pixel map lays whole texture rows down as they are: the path of every sprite
    // drawn unscaled and unrotated, and of upside-down captures. Its span is one rectangle.
    const double eps = 1e-5;
    const bool unit = std::fabs(inv.a - 1.0) < eps && std::fabs(inv.b) < eps && std::fabs(inv.c) < eps &&
                      std::fabs(std::fabs(inv.d) - 1.0) < eps;
    if (unit && (sampling == Sampling::Nearest || (nearInteger(inv.tx) && nearInteger(inv.ty)))) {
        int x0 = clip.x0, x1 = clip.x1, y0 = clip.y0, y1 = clip.y1;
        const int down = inv.d > 0 ? 1 : -1;
        SpanSolver::restrict(inv.tx, 1.0, 1.0, tex.width, x0, x1);
        SpanSolver::restrict(inv.ty, down, down, tex.height, y0, y1);
        if (x0 >= x1 || y0 >= y1) return;
        const int col = px::clampInt(floorPixel(x0 + 0.5 + inv.tx), 0, tex.width - 1);
        const int n = std::min(x1 - x0, tex.width - col);
        int row = px::clampInt(floorPixel(down * (y0 + 0.5) + inv.ty), 0, tex.height - 1);
        for (int y = y0; y < y1; ++y, row = px::clampInt(row + down, 0, tex.height - 1)) {
            std::uint32_t* dst = target.at(x0, y);
            const std::uint32_t* src = tex.pixels + std::ptrdiff_t(row) * tex.stride + col;
            for (int c = 0; c < n; c += kChunk) composer.run(dst + c, src + c, std::min(kChunk, n - c), buf);
        }
        return;
    }

    const auto fetch = sampling == Sampling::Nearest ? composer.k.fetchNearest : composer.k.fetchBilinear;
    const double half = sampling == Sampling::Bilinear ? 0.5 : 0.0;
    const std::int32_t du = fixed16(inv.a), dv = fixed16(inv.b);
    // A picture squeezed, stretched or flipped but not turned has the same run of columns and the
    // same u on every row: those are worked out once, exactly as each row would.
    const bool upright = inv.b == 0.0f && inv.c == 0.0f;
    const int surface0 = target.originX, surface1 = target.originX + target.width;
    int upright0 = surface0, upright1 = surface1;
    const double uUpright = spans.uAt(0);
    if (upright) spans.restrictU(uUpright, upright0, upright1);
    const std::int32_t fuUpright = upright ? fixed16(uUpright + double(inv.a) * (upright0 + 0.5) - half) : 0;
    for (int y = spans.firstRow(clip), yEnd = spans.endRow(clip); y < yEnd; ++y) {
        // Sampling starts where the row's run starts on the whole surface and steps on from
        // there, so a clip that cuts the run gives the very pixels the whole run would.
        int s0 = surface0, s1 = surface1;
        double u0 = 0, v0 = 0;
        if (upright) {
            s0 = upright0;
            s1 = upright1;
            v0 = spans.vAt(y);
            spans.restrictV(v0, s0, s1);
        } else {
            spans.row(y, s0, s1, u0, v0);
        }
        const int x0 = std::max(s0, clip.x0), x1 = std::min(s1, clip.x1);
        if (x0 >= x1) continue;
        std::uint32_t* dst = target.at(x0, y);
        const double vStart = v0 + double(inv.b) * (s0 + 0.5);
        const std::int32_t fu =
            px::step(upright ? fuUpright : fixed16(u0 + double(inv.a) * (s0 + 0.5) - half), du, x0 - s0);
        const std::int32_t fv = px::step(fixed16(vStart - half), dv, x0 - s0);
        for (int c = 0; c < x1 - x0; c += kChunk) {
            const int n = std::min(kChunk, x1 - x0 - c);
            fetch(buf, n, tex, px::step(fu, du, c), px::step(fv, dv, c), du, dv);
            composer.run(dst + c, buf, n, buf);
        }
    }
}

void fillRect(Surface target, IRect clip, const Rect& rect, const Affine& toTarget, std::uint32_t color,
              BlendFunc blend) {
    if (target.empty() || rect.size.width <= 0 || rect.size.height <= 0) return;
    clip = clipTo(target, clip);
    if (clip.empty() || toTarget.determinant() == 0.0f) return;
    const Composer composer(kernels(), blend, color);
    if (composer.noOp()) return;

    const SpanSolver spans(toTarget * Affine::translation(rect.minX(), rect.minY()), rect.size.width, rect.size.height);
    alignas(32) std::uint32_t buf[kChunk + kChunkSlack];
    if (!composer.over) std::fill(buf, buf + kChunk, color);
    for (int y = spans.firstRow(clip), yEnd = spans.endRow(clip); y < yEnd; ++y) {
        // The run is found on the whole surface, as for textures, and then cut by the clip.
        int x0 = target.originX, x1 = target.originX + target.width;
        double u0 = 0, v0 = 0;
        spans.row(y, x0, x1, u0, v0);
        x0 = std::max(x0, clip.x0);
        x1 = std::min(x1, clip.x1);
        for (int x = x0; x < x1; x += kChunk) {
            const int n = std::min(kChunk, x1 - x);
            if (composer.over) composer.k.overSolid(target.at(x, y), n, color);
            else composer.k.blendRow(target.at(x, y), buf, n, composer.fs, composer.fd);
        }
    }
}

void drawSegment(Surface target, IRect clip, Vec2 from, Vec2 to, float radius, const Affine& toTarget,
                 std::uint32_t color, BlendFunc blend) {
    if (target.empty() || !(radius > 0.0f)) return;
    clip = clipTo(target, clip);
    const double det = std::fabs(double(toTarget.determinant()));
    if (clip.empty() || det == 0.0) return;
    const Composer composer(kernels(), blend, color);
    if (composer.noOp()) return;

    const Affine inv = toTarget.inverted();
    // The blend edge is one pixel wide, measured in the segment's own units.
    const double pixel = 1.0 / std::sqrt(det);
    const Rect local{std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
                     std::fabs(to.x - from.x) + 2 * radius, std::fabs(to.y - from.y) + 2 * radius};
    const Rect box = toTarget.applyToRect(local);
    const int y0 = std::max(clip.y0, floorPixel(box.minY()) - 1);
    const int y1 = std::min(clip.y1, ceilPixel(box.maxY()) + 1);
    const int bx0 = std::max(clip.x0, floorPixel(box.minX()) - 1);
    const int bx1 = std::min(clip.x1, ceilPixel(box.maxX()) + 1);
    if (bx0 >= bx1 || y0 >= y1) return;

    const double ax = from.x, ay = from.y, ex = double(to.x) - ax, ey = double(to.y) - ay;
    const double len2 = ex * ex + ey * ey;
    std::vector<std::uint32_t> row(std::size_t(std::max(0, bx1 - bx0)) + kChunkSlack);
    for (int y = y0; y < y1; ++y) {
        int first = bx1, last = bx0 - 1;
        for (int x = bx0; x < bx1; ++x) {
            const Vec2 p = inv.apply({float(x + 0.5), float(y + 0.5)});
            const double px0 = p.x - ax, py0 = p.y - ay;
            const double t = len2 > 0 ? std::clamp((px0 * ex + py0 * ey) / len2, 0.0, 1.0) : 0.0;
            const double dx = px0 - t * ex, dy = py0 - t * ey;
            const double cover = std::clamp((radius - std::sqrt(dx * dx + dy * dy)) / pixel + 0.5, 0.0, 1.0);
            const auto c = std::uint32_t(std::lround(cover * 255.0));
            row[std::size_t(x - bx0)] = c == 0 ? 0 : px::scale(color, c);
            if (c != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        // Only the pixels the shape reaches take part, as with any other drawing.
        if (first > last) continue;
        std::uint32_t* dst = target.at(first, y);
        std::uint32_t* src = row.data() + (first - bx0);
        if (composer.over) composer.k.overRow(dst, src, last - first + 1);
        else composer.k.blendRow(dst, src, last - first + 1, composer.fs, composer.fd);
    }
}

}  // namespace eng::raster
