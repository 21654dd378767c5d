// Measures the CPU renderer's raster core against the memory limit (memcpy of the same pixels),
// pixman's OVER composite and SDL2's software renderer, on one thread at 1024 x 768:
//   (a) a full-screen translucent layer
//   (b) 500 alpha sprites of 128 x 128, axis-aligned
//   (c) the same with opacity 200
//   (d) the same scaled, rotated and mirrored, nearest and bilinear
//   (e) a scene: three full-screen layers (opaque sky, scenery, clouds) and 50 sprites
//   (f) 500 sprites squeezed to 0.8 x 1 at fractional places, half of them mirrored, bilinear
//       (boats drawn narrower while they move)
// Usage: render_bench [--seconds S] [--isa scalar|sse2|avx2|neon] [--case TEXT] [--ours-only]
// The browser build (run under Node) has no peers and measures ours only.

#if defined(WENDO_BENCH_PEERS)
#include <SDL.h>
#include <pixman.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/raster.hpp"

namespace {

using eng::Affine;
using eng::Image;
namespace raster = eng::raster;

constexpr int kW = 1024, kH = 768;
constexpr float kPi = 3.14159265358979f;

// Deterministic draws so every run and every peer sees the same scene.
struct Lcg {
    std::uint32_t s;
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
    std::uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // Drops the low 8 bits; the 24 left fit a float exactly, so the result reaches 0 but stays
    // below 1.
    float unit() { return float(next() >> 8) / float(1 << 24); }
};

// Takes straight colour with alpha first and returns a premultiplied pixel. Channels are clamped
// to 0 to 1 before rounding to bytes, so a gradient that overshoots cannot wrap.
std::uint32_t argb(float a, float r, float g, float b) {
    auto q = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const std::uint32_t A = q(a);
    return raster::premultiply(std::uint8_t(q(r)), std::uint8_t(q(g)), std::uint8_t(q(b)), std::uint8_t(A));
}

// Turns a distance inside an edge, in pixels, into coverage: 0 gives 0.5, half a pixel inside
// gives 1 and half a pixel outside gives 0.
float smooth(float edge) { return std::clamp(edge + 0.5f, 0.0f, 1.0f); }

// A ball: opaque inside, a soft one-pixel rim, transparent corners.
Image makeSprite() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Measured from the pixel's centre, hence the 0.5, to the middle of the 128-pixel
            // square. The radius of 60 leaves about 4 transparent pixels on each side.
            const float dx = float(x) + 0.5f - 64.0f, dy = float(y) + 0.5f - 64.0f;
            const float a = smooth(60.0f - std::sqrt(dx * dx + dy * dy));
            img.row(y)[x] = argb(a, 0.9f - float(y) / 300.0f, 0.3f + float(x) / 400.0f, 0.2f);
        }
    return img;
}

// Translucent everywhere: no run can be copied or skipped.
Image makeTranslucentLayer() {
    // Alpha climbs from 0.25 to 0.75 along the diagonals and starts again after 256 steps, so its
    // byte runs from 64 to 191 and never reaches 0 or 255.
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            img.row(y)[x] = argb(0.25f + 0.5f * float((x + y) % 256) / 255.0f, float(x) / kW, float(y) / kH, 0.5f);
    return img;
}

// Alpha is 1 throughout, so in the scene case this bottom layer hides whatever the frame held
// before.
Image makeSky() {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) img.row(y)[x] = argb(1, 0.3f, 0.5f + 0.3f * float(y) / kH, 0.9f);
    return img;
}

// Hills over the lower part, transparent sky above, with an anti-aliased skyline.
Image makeScenery() {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The skyline swings between rows 370 and 490; only pixels within half a pixel of it
            // get partial alpha.
            const float skyline = 430.0f + 60.0f * std::sin(float(x) * 0.012f);
            img.row(y)[x] = argb(smooth(float(y) - skyline), 0.2f, 0.6f, 0.25f);
        }
    return img;
}

// Soft clouds over about a quarter of the screen.
Image makeClouds() {
    Image img(kW, kH);
    // A generator of its own keeps the clouds the same however many numbers other pictures or
    // cases draw.
    Lcg rng{7};
    struct Blob { float x, y, r; };
    std::vector<Blob> blobs;
    for (int i = 0; i < 14; ++i) blobs.push_back({rng.unit() * kW, rng.unit() * 380.0f, 50.0f + rng.unit() * 60.0f});
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float a = 0;
            // Takes the densest blob instead of a sum, so overlapping clouds stay at 0.85 or less.
            // For a radius of 80, a pixel 70 from the centre gets (80 - 70) / 20 = 0.5, and the
            // cap is reached at 63.
            for (const Blob& b : blobs) {
                const float d = std::hypot(float(x) - b.x, float(y) - b.y);
                a = std::max(a, std::clamp((b.r - d) / 20.0f, 0.0f, 0.85f));
            }
            img.row(y)[x] = argb(a, 1, 1, 1);
        }
    return img;
}

// One draw of the scene: a texture under a map, as the raster core gets it.
struct Draw {
    // Not owned: the picture has to outlive the case that draws it.
    const Image* tex;
    // Read by our renderer for all draws and by pixman for those not axis-aligned. The memcpy and
    // SDL peers use the fields below instead, so the two descriptions must be kept in step.
    Affine map;  // texel space -> frame pixels
    std::uint8_t opacity = 255;
    raster::Sampling sampling = raster::Sampling::Bilinear;
    // What the peers need to reproduce it.
    float cx = 0, cy = 0, scale = 1, scaleY = 1, degrees = 0;
    bool mirrored = false, axisAligned = true;
    // Top left corner, read by the peers only when axisAligned is set; otherwise they place the
    // draw by cx and cy or by the map.
    int x = 0, y = 0;
};

// Leaves axisAligned at true and the centre at 0, so the result is usable only as an unscaled draw
// at x, y.
Draw placed(const Image* tex, int x, int y, std::uint8_t opacity = 255) {
    Draw d{tex, Affine::translation(float(x), float(y)), opacity};
    d.x = x;
    d.y = y;
    return d;
}

struct Case {
    std::string name;
    std::vector<Draw> draws;
};

std::vector<Case> makeCases(const Image& sprite, const Image& layer, const Image& sky, const Image& scenery,
                            const Image& clouds) {
    std::vector<Case> cases;
    Lcg rng{42};
    std::vector<std::pair<int, int>> spots;
    // Each spot's row is drawn before its column, whatever order a compiler gives arguments.
    for (int i = 0; i < 500; ++i)
        spots.push_back([&] { const int y = int(rng.next() % (kH + 64)) - 96; return std::pair{int(rng.next() % (kW + 64)) - 96, y}; }());

    cases.push_back({"(a) translucent layer", {placed(&layer, 0, 0)}});
    Case plain{"(b) 500 sprites", {}}, faded{"(c) 500 sprites, opacity 200", {}};
    for (auto [x, y] : spots) {
        plain.draws.push_back(placed(&sprite, x, y));
        faded.draws.push_back(placed(&sprite, x, y, 200));
    }
    cases.push_back(plain);
    cases.push_back(faded);

    for (raster::Sampling sampling : {raster::Sampling::Nearest, raster::Sampling::Bilinear}) {
        Case turned{sampling == raster::Sampling::Nearest ? "(d) 500 turned, nearest" : "(d) 500 turned, bilinear", {}};
        Lcg r{9};
        for (auto [x, y] : spots) {
            Draw d{&sprite, {}, 255, sampling};
            d.cx = float(x + 64);
            d.cy = float(y + 64);
            d.scale = d.scaleY = 0.5f + r.unit();
            d.degrees = r.unit() * 360.0f;
            d.mirrored = (r.next() & 1) != 0;
            d.axisAligned = false;
            const float rad = d.degrees * kPi / 180.0f, c = std::cos(rad), s = std::sin(rad);
            d.map = Affine::translation(d.cx, d.cy) * Affine{c, s, -s, c, 0, 0} *
                    Affine::scaling(d.mirrored ? -d.scale : d.scale, d.scale) * Affine::translation(-64, -64);
            turned.draws.push_back(d);
        }
        cases.push_back(turned);
    }

    Case scene{"(e) 3 layers + 50 sprites", {placed(&sky, 0, 0), placed(&scenery, 0, 0), placed(&clouds, 0, 0)}};
    for (int i = 0; i < 50; ++i) scene.draws.push_back(placed(&sprite, spots[std::size_t(i)].first, spots[std::size_t(i)].second));
    cases.push_back(scene);

    Case squeezed{"(f) 500 squeezed, bilinear", {}};
    Lcg r{11};
    for (auto [x, y] : spots) {
        Draw d{&sprite, {}, 255, raster::Sampling::Bilinear};
        d.cx = float(x + 64) + r.unit();
        d.cy = float(y + 64) + r.unit();
        d.scale = 0.8f;
        d.mirrored = (r.next() & 1) != 0;
        d.axisAligned = false;
        d.map = Affine::translation(d.cx, d.cy) * Affine::scaling(d.mirrored ? -d.scale : d.scale, d.scaleY) *
                Affine::translation(-64, -64);
        squeezed.draws.push_back(d);
    }
    cases.push_back(squeezed);
    return cases;
}

constexpr raster::IRect kFrameClip{0, 0, kW, kH};

void drawOurs(const Case& c, Image& frame) {
    const raster::Surface surface = raster::Surface::of(frame);
    for (const Draw& d : c.draws) {
        // Repeats the opacity in all four bytes, because premultiplied colour has to fade along
        // with alpha: 200 becomes 0xc8c8c8c8.
        const raster::Paint paint{{}, d.opacity == 255 ? 0xffffffffu : 0x01010101u * d.opacity};
        raster::drawTexture(surface, kFrameClip, raster::TexView::of(*d.tex), d.map, d.sampling, paint);
    }
}

// Pixels the case lays down per frame, counted by the raster core itself.
double pixelsPerFrame(const Case& c) {
    // Each draw is repeated with a texture whose texels hold alpha 1 and nothing else, added with
    // One and One. A pixel's top byte then tells how many draws covered it, and the sum is the
    // work done. Transparent corners count too, and overlaps count once per draw. The byte holds
    // at most 255, so a case must not stack more draws than that on one pixel.
    Image count(kW, kH);
    for (const Draw& d : c.draws) {
        const Image one(d.tex->width, d.tex->height, 0x01000000u);
        // Nearest sampling writes the texel's 1 unchanged, where blending at an edge could round
        // it away.
        raster::drawTexture(raster::Surface::of(count), kFrameClip, raster::TexView::of(one), d.map, raster::Sampling::Nearest,
                            {{eng::BlendFactor::One, eng::BlendFactor::One}});
    }
    double total = 0;
    for (std::uint32_t p : count.pixels) total += p >> 24;
    return total;
}

// The memory limit: the same pixels copied, row by row, into the frame. A scaled sprite's
// square is filled from its texture rows, wrapping around where it is wider.
void drawMemcpy(const Case& c, Image& frame) {
    for (const Draw& d : c.draws) {
        const int w = d.axisAligned ? d.tex->width : int(std::lround(float(d.tex->width) * d.scale));
        const int h = d.axisAligned ? d.tex->height : int(std::lround(float(d.tex->height) * d.scaleY));
        const int x0 = d.axisAligned ? d.x : int(d.cx) - w / 2, y0 = d.axisAligned ? d.y : int(d.cy) - h / 2;
        const int cx0 = std::max(0, x0), cx1 = std::min(kW, x0 + w);
        for (int y = std::max(0, y0); y < std::min(kH, y0 + h); ++y) {
            const std::uint32_t* src = d.tex->row((y - y0) % d.tex->height);
            for (int x = cx0; x < cx1;) {
                const int from = (x - x0) % d.tex->width;
                const int n = std::min(cx1 - x, d.tex->width - from);
                std::memcpy(frame.row(y) + x, src + from, std::size_t(n) * 4);
                x += n;
            }
        }
    }
}

#if defined(WENDO_BENCH_PEERS)
struct PixmanPeer {
    pixman_image_t* dst = nullptr;
    std::vector<std::pair<const Image*, pixman_image_t*>> images;
    pixman_image_t* masks[256] = {};

    explicit PixmanPeer(Image& frame) {
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, frame.pixels.data(), kW * 4);
    }
    ~PixmanPeer() {
        pixman_image_unref(dst);
        for (auto& [img, p] : images) pixman_image_unref(p);
        for (pixman_image_t* m : masks)
            if (m) pixman_image_unref(m);
    }
    pixman_image_t* imageOf(const Image* img) {
        for (auto& [i, p] : images)
            if (i == img) return p;
        auto* data = const_cast<std::uint32_t*>(img->pixels.data());
        pixman_image_t* p = pixman_image_create_bits(PIXMAN_a8r8g8b8, img->width, img->height, data, img->width * 4);
        images.emplace_back(img, p);
        return p;
    }
    pixman_image_t* mask(std::uint8_t opacity) {
        if (!masks[opacity]) {
            const pixman_color_t c{0, 0, 0, std::uint16_t(opacity * 257)};
            masks[opacity] = pixman_image_create_solid_fill(&c);
        }
        return masks[opacity];
    }
    void draw(const Case& c) {
        for (const Draw& d : c.draws) {
            pixman_image_t* src = imageOf(d.tex);
            pixman_image_t* m = d.opacity == 255 ? nullptr : mask(d.opacity);
            if (d.axisAligned) {
                pixman_image_set_transform(src, nullptr);
                pixman_image_composite32(PIXMAN_OP_OVER, src, m, dst, 0, 0, 0, 0, d.x, d.y, d.tex->width, d.tex->height);
                continue;
            }
            const Affine inv = d.map.inverted();
            pixman_f_transform ft{};
            ft.m[0][0] = inv.a; ft.m[0][1] = inv.c; ft.m[0][2] = inv.tx;
            ft.m[1][0] = inv.b; ft.m[1][1] = inv.d; ft.m[1][2] = inv.ty;
            ft.m[2][2] = 1;
            pixman_transform t;
            pixman_transform_from_pixman_f_transform(&t, &ft);
            pixman_image_set_transform(src, &t);
            pixman_image_set_filter(src, d.sampling == raster::Sampling::Nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                                    nullptr, 0);
            const eng::Rect box = d.map.applyToRect({0, 0, float(d.tex->width), float(d.tex->height)});
            const int x0 = int(std::floor(box.minX())), y0 = int(std::floor(box.minY()));
            const int x1 = int(std::ceil(box.maxX())), y1 = int(std::ceil(box.maxY()));
            pixman_image_composite32(PIXMAN_OP_OVER, src, m, dst, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
};

struct SdlPeer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<std::pair<const Image*, SDL_Texture*>> textures;

    explicit SdlPeer(Image& frame) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SdlPeer() {
        // Order matters: destroying the renderer frees its remaining textures, and the renderer
        // draws on the surface, so the surface goes last.
        for (auto& [img, t] : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return renderer != nullptr; }
    // SDL blends straight alpha: hand it the same pictures unpremultiplied.
    SDL_Texture* textureOf(const Image* img) {
        for (auto& [i, t] : textures)
            if (i == img) return t;
        std::vector<std::uint32_t> straight(img->pixels.size());
        for (std::size_t k = 0; k < straight.size(); ++k) {
            const std::uint32_t p = img->pixels[k], a = p >> 24;
            // Divides alpha back out with rounding: colour 64 under alpha 128 gives (64 * 255 +
            // 64) / 128 = 128. Zero alpha gives 0 instead of a division by zero, and the cap keeps
            // a channel inside its byte.
            auto un = [a](std::uint32_t c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
            straight[k] = a << 24 | un(p >> 16 & 255) << 16 | un(p >> 8 & 255) << 8 | un(p & 255);
        }
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
        SDL_UpdateTexture(t, nullptr, straight.data(), img->width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.emplace_back(img, t);
        return t;
    }
    void draw(const Case& c) {
        for (const Draw& d : c.draws) {
            SDL_Texture* t = textureOf(d.tex);
            // Set for each draw, since the value stays with the cached texture: the sprites of
            // case (c) would otherwise leave 200 behind for later cases.
            SDL_SetTextureAlphaMod(t, d.opacity);
            if (d.axisAligned) {
                const SDL_Rect r{d.x, d.y, d.tex->width, d.tex->height};
                SDL_RenderCopy(renderer, t, nullptr, &r);
                continue;
            }
            SDL_SetTextureScaleMode(t, d.sampling == raster::Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            const float w = float(d.tex->width) * d.scale, h = float(d.tex->height) * d.scaleY;
            // The null centre passed below makes SDL turn around the rectangle's middle, so the
            // rectangle is built around cx, cy to match the map.
            const SDL_FRect r{d.cx - w / 2, d.cy - h / 2, w, h};
            SDL_RenderCopyExF(renderer, t, nullptr, &r, double(d.degrees), nullptr,
                              d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        // SDL queues render commands; without the flush the timer could stop before the pixels are
        // drawn.
        SDL_RenderFlush(renderer);
    }
};

#endif

// Frames per second of `frame()` over about `seconds` after a short warm-up: the best of five
// rounds, so that a neighbour's burst on a shared machine does not count against anyone.
double measure(const std::function<void()>& frame, double seconds) {
    using Clock = std::chrono::steady_clock;
    // Also lets the peers build their cached images and textures, so that one-time cost stays out
    // of the figures.
    for (int i = 0; i < 3; ++i) frame();
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        int frames = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        // Tests the time after the frame, so a round has at least one frame even when seconds is
        // 0. The default of 0.5 gives five rounds of about 0.1 s.
        do {
            frame();
            ++frames;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < seconds / 5);
        best = std::max(best, frames / elapsed);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0.5;
    std::string isaArg, caseArg;
    bool oursOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--isa" && i + 1 < argc) isaArg = argv[++i];
        else if (a == "--case" && i + 1 < argc) caseArg = argv[++i];
        else if (a == "--ours-only") oursOnly = true;
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--isa scalar|sse2|avx2|neon] [--case TEXT] [--ours-only]\n", argv[0]);
            return 2;
        }
    }
    std::vector<raster::Isa> isas;
    for (raster::Isa isa : {raster::Isa::Avx2, raster::Isa::Sse2, raster::Isa::Neon, raster::Isa::Scalar})
        if (raster::isaSupported(isa) && (isaArg.empty() || isaArg == raster::isaName(isa))) isas.push_back(isa);
    if (isas.empty()) {
        std::fprintf(stderr, "instruction set '%s' not available\n", isaArg.c_str());
        return 2;
    }

    const Image sprite = makeSprite(), layer = makeTranslucentLayer(), sky = makeSky(), scenery = makeScenery(),
                clouds = makeClouds();
    const std::vector<Case> cases = makeCases(sprite, layer, sky, scenery, clouds);
    Image frame(kW, kH, 0xff336699u);
#if defined(WENDO_BENCH_PEERS)
    PixmanPeer pixman(frame);
    SdlPeer sdl(frame);
    if (!sdl.ok()) std::fprintf(stderr, "SDL software renderer unavailable: %s\n", SDL_GetError());
#else
    oursOnly = true;
#endif

    std::printf("render_bench: %d x %d, one thread, %.1f s per figure\n\n", kW, kH, seconds);
    std::printf("%-30s %7s | %9s %9s | %9s %9s %9s | %7s %7s %7s\n", "case", "ours", "Mpix/s", "fps", "memcpy", "pixman",
                "SDL2", "/memcpy", "/pixman", "/SDL2");
    for (const Case& c : cases) {
        if (c.name.find(caseArg) == std::string::npos) continue;
        const double pixels = pixelsPerFrame(c);
        const double memFps = oursOnly ? 1 : measure([&] { drawMemcpy(c, frame); }, seconds);
#if defined(WENDO_BENCH_PEERS)
        const double pixFps = oursOnly ? 1 : measure([&] { pixman.draw(c); }, seconds);
        const double sdlFps = sdl.ok() && !oursOnly ? measure([&] { sdl.draw(c); }, seconds) : 0.0;
#else
        const double pixFps = 1, sdlFps = 0;
#endif
        for (raster::Isa isa : isas) {
            raster::useIsa(isa);
            const double fps = measure([&] { drawOurs(c, frame); }, seconds);
            std::printf("%-30s %7s | %9.0f %9.1f", c.name.c_str(), raster::isaName(isa), pixels * fps / 1e6, fps);
            if (oursOnly) {
                std::printf("\n");
                continue;
            }
            std::printf(" | %9.1f %9.1f %9.1f | %7.2f %7.2f %7.2f\n", memFps, pixFps, sdlFps, fps / memFps, fps / pixFps,
                        sdlFps > 0 ? fps / sdlFps : 0.0);
        }
    }
    return 0;
}
