#include "engine/render/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/asset_catalog.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/display_list.hpp"
#include "engine/render/resampled_cache.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

constexpr std::uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kClear = 0;
// The game's own font, in the built asset folder.
constexpr const char* kFont = "cartoonist_kooky.ttf";

// A texture from rows written top to bottom, as a PNG would give them.
TexturePtr texture(int w, int h, std::vector<std::uint32_t> rowsTopDown, bool nearest = true) {
    auto t = std::make_shared<Texture>();
    t->image = Image(w, h);
    // The rows replace the image's own buffer, so there must be exactly w * h of them.
    t->image.pixels = std::move(rowsTopDown);
    t->nearest = nearest;
    return t;
}

TexturePtr solid(int w, int h, std::uint32_t color) { return texture(w, h, std::vector<std::uint32_t>(std::size_t(w * h), color)); }

// A sprite whose lower-left corner sits at `at` in its parent.
std::unique_ptr<Sprite> sprite(TexturePtr t, Vec2 at = {}) {
    auto s = Sprite::createWithTexture(std::move(t));
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    return s;
}

// Rows of a capture, top of the picture first (captures come bottom row first).
std::vector<std::uint32_t> upright(const Image& capture) {
    std::vector<std::uint32_t> out;
    // Whole rows are appended from the last to the first, so pixels keep their order within a row
    // and nothing is mirrored sideways.
    for (int y = capture.height - 1; y >= 0; --y) out.insert(out.end(), capture.row(y), capture.row(y) + capture.width);
    return out;
}

TEST(Renderer, CaptureComesOutBottomRowFirstAndFlipsBackUpright) {
    Renderer renderer;
    auto picture = sprite(texture(2, 2, {kRed, kGreen, kBlue, kClear}), {1, 0});
    const Image shot = renderer.capture({picture.get()}, 3, 2);
    // Bottom row of the picture (blue, clear) is row 0.
    EXPECT_EQ(shot.pixels, (std::vector<std::uint32_t>{kClear, kBlue, kClear, kClear, kRed, kGreen}));

    // Shown as a texture the capture is upside down; flipped vertically it is the picture again.
    auto fromShot = sprite(texture(3, 2, shot.pixels));
    fromShot->setFlippedY(true);
    EXPECT_EQ(renderer.capture({fromShot.get()}, 3, 2).pixels, shot.pixels);
    fromShot->setFlippedY(false);
    EXPECT_EQ(upright(renderer.capture({fromShot.get()}, 3, 2)), shot.pixels);
}

TEST(Renderer, CaptureUsesEachNodesOwnTransformAndSkipsHiddenRoots) {
    Renderer renderer;
    auto parent = sprite(solid(1, 1, kRed), {2, 0});
    Sprite* child = parent->addChild(sprite(solid(1, 1, kGreen), {1, 0}));
    // The child alone is drawn where it sits in its parent, not where the parent puts it.
    Image shot = renderer.capture({child}, 4, 1);
    EXPECT_EQ(shot.pixels, (std::vector<std::uint32_t>{kClear, kGreen, kClear, kClear}));
    // Drawn through its parent the child lands at 2 + 1 = 3, and the background colour fills what
    // no sprite covers.
    shot = renderer.capture({parent.get()}, 4, 1, {0, 0, 255, 255});
    EXPECT_EQ(shot.pixels, (std::vector<std::uint32_t>{kBlue, kBlue, kRed, kGreen}));
    parent->setVisible(false);
    shot = renderer.capture({parent.get()}, 4, 1);
    EXPECT_EQ(shot.pixels, std::vector<std::uint32_t>(4, kClear));
}

TEST(Renderer, HitTestJudgesByAlphaSoPureBlueCounts) {
    Renderer renderer;
    // Left column opaque pure blue, right column transparent.
    auto hull = Sprite::createWithTexture(texture(2, 2, {kBlue, kClear, kBlue, kClear}));
    hull->setPosition(10, 10);  // anchor in the middle: covers [9, 11) x [9, 11)
    struct Case {
        const char* name;
        float scaleX;
        Vec2 point;
        bool covered;
    };
    // The sprite is scaled about its middle at x = 10. At 3 it spans 7 to 13 with the blue column
    // from 7 to 10, so 8.0 hits; at -1 the blue column spans 10 to 11.
    const Case cases[] = {
        {"opaque blue pixel", 1, {9.5f, 9.5f}, true},
        {"transparent pixel", 1, {10.5f, 10.5f}, false},
        {"outside the sprite", 1, {12, 10}, false},
        {"mirrored: blue now right", -1, {10.5f, 9.2f}, true},
        {"mirrored: clear now left", -1, {9.5f, 10.7f}, false},
        {"scaled up", 3, {8.0f, 10.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hull->setScale(c.scaleX, 1);
        EXPECT_EQ(renderer.spriteCoversPoint(*hull, c.point), c.covered);
    }
    hull->setScale(1);
    // The node's opacity counts as well as the texel's alpha: faded out entirely, the sprite
    // covers nothing even where its texels are opaque.
    hull->setOpacity(0);
    EXPECT_FALSE(renderer.spriteCoversPoint(*hull, {9.5f, 9.5f}));
}

TEST(Renderer, DrawOrderFollowsLocalAndGlobalZ) {
    Renderer renderer;
    struct Case {
        const char* name;
        int childZ;
        float childGlobalZ, parentGlobalZ;
        int secondChildZ;
        std::uint32_t top;
    };
    // One pixel, a red parent and two children over it (green first, blue second).
    const Case cases[] = {
        {"children after their parent, in arrival order", 0, 0, 0, 0, kBlue},
        {"higher local z on top", 2, 0, 0, 1, kGreen},
        {"negative z under the parent", -1, 0, 0, -2, kRed},
        {"global z lifts a child over everything", -1, 5, 0, 0, kGreen},
        {"global z lifts the parent over its children", 0, 0, 3, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_unique<Node>();
        Sprite* parent = root->addChild(sprite(solid(1, 1, kRed)));
        parent->setGlobalZOrder(c.parentGlobalZ);
        Sprite* green = parent->addChild(sprite(solid(1, 1, kGreen)), c.childZ);
        green->setGlobalZOrder(c.childGlobalZ);
        parent->addChild(sprite(solid(1, 1, kBlue)), c.secondChildZ);
        // The node drawn last owns the only pixel. Global z decides first; among equals the tree
        // does, where children with a negative local z come before their parent and the others
        // after it, lower z first.
        EXPECT_EQ(renderer.capture({root.get()}, 1, 1).pixels[0], c.top);
    }
}

TEST(Renderer, FlipsMirrorWithinTheSpritesBox) {
    Renderer renderer;
    const std::uint32_t a = 0xff000001u, b = 0xff000002u, c = 0xff000003u, d = 0xff000004u;
    struct Case {
        bool flipX, flipY;
        std::vector<std::uint32_t> uprightPixels;
    };
    const Case cases[] = {
        {false, false, {a, b, c, d}},
        {true, false, {b, a, d, c}},
        {false, true, {c, d, a, b}},
        {true, true, {d, c, b, a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.flipX) + std::to_string(k.flipY));
        auto s = Sprite::createWithTexture(texture(2, 2, {a, b, c, d}));
        s->setPosition(5, 5);
        s->setFlippedX(k.flipX);
        s->setFlippedY(k.flipY);
        const Image shot = renderer.capture({s.get()}, 10, 10);
        // Anchored in its middle, the sprite covers 4 to 6 both ways. Captures count y upwards, so
        // row 5 is the upper one and is read first.
        const std::vector<std::uint32_t> box{shot.at(4, 5), shot.at(5, 5), shot.at(4, 4), shot.at(5, 4)};
        EXPECT_EQ(box, k.uprightPixels);
        EXPECT_EQ(shot.at(6, 5), kClear);  // a flip stays where the sprite is
    }
}

TEST(Renderer, OpacityAndTintAreTheNodesOwn) {
    Renderer renderer;
    auto parent = sprite(solid(1, 1, 0xffffffffu));
    parent->setOpacity(128);
    parent->addChild(sprite(solid(1, 1, 0xffffffffu), {1, 0}));
    Sprite* tinted = parent->addChild(sprite(solid(1, 1, 0xffffffffu), {2, 0}));
    tinted->setColor({255, 0, 0});
    // Only the parent is faded: white at 128 over black gives 0x80. The children keep their full
    // opacity, and white tinted red is plain red.
    const Image shot = renderer.capture({parent.get()}, 3, 1, {0, 0, 0, 255});
    EXPECT_EQ(shot.pixels, (std::vector<std::uint32_t>{0xff808080u, 0xffffffffu, kRed}));
}

TEST(Renderer, MaskRecipeKeepsThePictureOnlyWhereTheMaskIsOpaque) {
    Renderer renderer;
    // Mask: an opaque left half (any colour) and a transparent right half.
    auto mask = sprite(texture(4, 1, {kBlue, kBlue, kClear, kClear}));
    // One with Zero writes the mask as it is, clear texels included, over the opaque background.
    // The picture, drawn after it, is multiplied by the alpha now in the target: 255 on the left
    // keeps it and 0 on the right removes it. In the other order the mask would overwrite the
    // picture.
    mask->setBlendFunc({BlendFactor::One, BlendFactor::Zero});
    auto picture = sprite(texture(4, 1, {kRed, 0x80008000u, kGreen, kRed}, false));
    picture->setBlendFunc({BlendFactor::DstAlpha, BlendFactor::Zero});
    const Image cut = renderer.capture({mask.get(), picture.get()}, 4, 1, {255, 255, 255, 255});
    EXPECT_EQ(cut.pixels, (std::vector<std::uint32_t>{kRed, 0x80008000u, kClear, kClear}));
}

TEST(Renderer, VisibleBoundsHoldEveryPixelThatIsNotClear) {
    // An alpha of 1 without any colour is the faintest pixel that is still not clear, and the
    // bounds must hold it.
    const std::uint32_t faint = 0x01000000u;
    struct Case {
        int w, h;
        std::vector<std::uint32_t> pixels;
        PixelRect bounds;
    };
    // The bounds are half open, so the single pixel at (1, 1) gives {1, 1, 2, 2}. In the third
    // picture the two pixels sit at (2, 0) and (0, 1), and only a box over the whole image holds
    // both.
    const Case cases[] = {
        {3, 2, {kClear, kClear, kClear, kClear, kClear, kClear}, {}},
        {3, 2, {kClear, kClear, kClear, kClear, faint, kClear}, {1, 1, 2, 2}},
        {3, 2, {kClear, kClear, kRed, kBlue, kClear, kClear}, {0, 0, 3, 2}},
        {2, 2, {kRed, kRed, kRed, kRed}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        Image image(c.w, c.h);
        image.pixels = c.pixels;
        EXPECT_EQ(visibleBounds(image), c.bounds);
    }
    // An image without any pixels has empty bounds too.
    EXPECT_TRUE(visibleBounds(Image()).empty());
}

TEST(Renderer, ACroppedPictureDrawsExactlyAsTheWholeOne) {
    Renderer renderer;
    // Mostly clear, like an overlay on its figure's canvas: a few opaque and translucent texels.
    std::vector<std::uint32_t> pixels(16 * 12, kClear);
    const std::uint32_t blob[] = {kRed, 0x80400000u, kGreen, 0x40102030u, kBlue, 0xffffffffu, 0x20202020u, kRed};
    // The blob fills columns 6 to 9 of rows 5 and 6: i = 5 goes to row 5 + 1 and column 6 + 1.
    for (int i = 0; i < 8; ++i) pixels[std::size_t((5 + i / 4) * 16 + 6 + i % 4)] = blob[i];
    const auto picture = [&](bool cropped, bool nearest) {
        auto t = texture(16, 12, pixels, nearest);
        if (cropped) {
            // Cropping drops texels but changes neither the size nor the coordinates of the
            // picture: the width stays 16, (6, 5) is still the first texel of the blob, and a
            // place that was dropped reads as clear.
            cropToVisible(*t);
            EXPECT_TRUE(t->isCropped());
            EXPECT_EQ(t->width(), 16);
            EXPECT_EQ(t->texelAt(6, 5), kRed);
            EXPECT_EQ(t->texelAt(0, 0), kClear);
        }
        return t;
    };
    struct Case {
        float scaleX, scaleY, rotation;
        Vec2 at;
        bool flipX, nearest;
        BlendFunc blend;
    };
    const BlendFunc over = BlendFunc::premultipliedOver();
    // The cases cover squeezing, turning, mirroring and fractional places, where the texels along
    // the edge of the blob blend with clear neighbours that the cropped picture no longer stores.
    const Case cases[] = {
        {0.8f, 1.0f, 0, {10.5f, 9.25f}, false, false, over},
        {1.7f, 1.3f, 30, {12, 10}, true, false, over},
        {1.0f, 1.0f, 0, {10.5f, 9.5f}, false, false, {BlendFactor::One, BlendFactor::One}},
        {-1.2f, 0.9f, 0, {9, 11}, false, true, over},
        // Writes clear texels too: the dropped part must still clear what lies under it.
        {1.0f, 1.0f, 0, {10, 10}, false, false, {BlendFactor::One, BlendFactor::Zero}},
        {0.7f, 1.4f, 15, {11.5f, 9}, false, false, {BlendFactor::DstAlpha, BlendFactor::Zero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scaleX << " x " << c.scaleY << " at " << c.rotation);
        std::vector<std::uint32_t> shots[2];
        for (const bool cropped : {false, true}) {
            auto s = Sprite::createWithTexture(picture(cropped, c.nearest));
            s->setScale(c.scaleX, c.scaleY);
            s->setRotation(c.rotation);
            s->setPosition(c.at);
            s->setFlippedX(c.flipX);
            s->setBlendFunc(c.blend);
            // The translucent background gives each blend something to act on: DstAlpha multiplies
            // by its 200, and One with Zero must replace it even under the clear texels.
            shots[cropped] = renderer.capture({s.get()}, 24, 20, {10, 20, 30, 200}).pixels;
        }
        EXPECT_EQ(shots[0], shots[1]);
    }
}

TEST(Renderer, PicturesStandingStillDrawTheSameFromFrameToFrame) {
    // Squeezed, turned and fractionally placed pictures are resampled once and then laid down
    // from a copy: every frame must match a fresh renderer's, also once a picture moves on.
    Director director;
    // Design and frame have the same size, so a point is a pixel and it is the sprites' own
    // transforms alone that call for resampling.
    director.setDesignResolutionSize({64, 48}, ResolutionPolicy::ExactFit);
    std::vector<std::uint32_t> pixels(20 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Premultiplied: every channel at most the alpha; every seventh texel clear.
        const std::uint32_t k = std::uint32_t(i), a = 128 + k % 128, r = k * 37 % (a + 1), g = k * 11 % (a + 1);
        pixels[i] = i % 7 == 0 ? 0u : a << 24 | r << 16 | g << 8 | a / 2;
    }
    auto scene = std::make_unique<Scene>();
    scene->addChild(sprite(solid(64, 48, kBlue), {32, 24}));
    Sprite* squeezed = scene->addChild(sprite(texture(20, 16, pixels, false), {20.5f, 17.25f}));
    squeezed->setScale(0.8f, 1.0f);
    Sprite* turned = scene->addChild(sprite(texture(20, 16, pixels, false), {40, 30}));
    turned->setRotation(30);
    turned->setScale(1.3f);
    Sprite* faded = scene->addChild(sprite(texture(20, 16, pixels, false), {30.5f, 12}));
    faded->setOpacity(150);
    Sprite* tinted = scene->addChild(sprite(texture(20, 16, pixels, false), {8.5f, 30.25f}));
    tinted->setScale(0.7f);
    director.runWithScene(std::move(scene));

    Renderer renderer;
    Image frame(64, 48);
    for (int step = 0; step < 6; ++step) {
        // The move also changes the fraction of a pixel at which the picture sits, from (0.5,
        // 0.25) to (0.25, 0.5), so a copy resampled for the old place would no longer be right.
        if (step == 3) squeezed->setPosition(22.25f, 16.5f);
        // A tint and an opacity changing over pictures that stand still, as at nightfall.
        tinted->setColor({255, std::uint8_t(200 - step * 30), std::uint8_t(100 + step * 20)});
        faded->setOpacity(std::uint8_t(150 - step * 20));
        director.tick(1.0 / 60);
        renderer.renderFrame(director, frame);
        Renderer fresh;
        Image expected(64, 48);
        fresh.renderFrame(director, expected);
        ASSERT_EQ(frame.pixels, expected.pixels) << "frame " << step;
    }
}

TEST(Renderer, FrameStretchesTheDesignCanvasAndFadesToBlack) {
    Director director;
    director.setDesignResolutionSize({4, 2}, ResolutionPolicy::ExactFit);
    auto scene = std::make_unique<Scene>();
    scene->addChild(sprite(texture(4, 2, {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kBlue, kBlue})));
    director.runWithScene(std::move(scene));
    director.tick(1.0 / 60);

    Renderer renderer;
    Image frame(8, 6);
    renderer.renderFrame(director, frame);
    // Each design point is 2 x 3 pixels; the picture's top row is the frame's top.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t expected = y >= 3 ? kBlue : (x < 4 ? kRed : kGreen);
            ASSERT_EQ(frame.at(x, y), expected) << x << "," << y;
        }

    auto next = std::make_unique<Scene>();
    next->addChild(sprite(solid(4, 2, 0xffffffffu)));
    director.replaceScene(std::move(next), 1.0f);
    for (int i = 0; i < 45; ++i) director.tick(1.0 / 60);  // into the second half: the new scene
    // After 0.75 s of a 1 s fade the new scene is about halfway out of the dark. The value is read
    // from the director, and the bounds make sure the fade is really in progress.
    const float blackness = director.view().blackness;
    ASSERT_GT(blackness, 0.2f);
    ASSERT_LT(blackness, 0.8f);
    renderer.renderFrame(director, frame);
    // The black veil leaves white 1 - blackness of its 255: at 0.5 that is 127.5, rounded to 128.
    // Blending in whole numbers may come out one off, which the comparison allows for.
    const auto expected = std::uint32_t(std::lround(255.0f * (1.0f - blackness)));
    const std::uint32_t grey = frame.at(3, 3) & 0xff;
    EXPECT_NEAR(double(grey), double(expected), 1.0);
    EXPECT_EQ(frame.at(3, 3) >> 24, 255u);

    // Where no sprite draws the frame is opaque black, whatever it held before.
    for (int i = 0; i < 20; ++i) director.tick(1.0 / 60);
    // The 20 ticks bring the fade to 65 frames of its 60, so it is over before this scene, which
    // has nothing to draw, takes its place.
    director.replaceScene(std::make_unique<Scene>());
    director.tick(1.0 / 60);
    renderer.renderFrame(director, frame);
    EXPECT_EQ(frame.pixels, std::vector<std::uint32_t>(frame.pixels.size(), 0xff000000u));
}

TEST(Renderer, DrawsSegmentsBarsAndParticles) {
    Renderer renderer;
    auto root = std::make_unique<Node>();
    DrawNode* lines = root->addChild(DrawNode::create());
    // The line runs along the centres of row 2, so pixel (7, 2) is fully covered and, with a
    // radius of 1, row 6 is well out of reach.
    lines->drawSegment({2, 2.5f}, {12, 2.5f}, 1.0f, {0, 0, 1, 1});

    ProgressBar* bar = root->addChild(ProgressBar::create(texture(4, 1, {kRed, kGreen, kBlue, kRed})));
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 10);
    bar->setPercentage(50);  // from the left: the first two texels, unscaled

    const Image shot = renderer.capture({root.get()}, 20, 20);
    EXPECT_EQ(shot.at(7, 2), kBlue);
    EXPECT_EQ(shot.at(7, 6), kClear);
    EXPECT_EQ(shot.at(0, 10), kRed);
    EXPECT_EQ(shot.at(1, 10), kGreen);
    EXPECT_EQ(shot.at(2, 10), kClear);

    testing::AssetFolder folder;
    folder.write("spark.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                            "<key>maxParticles</key><integer>20</integer>"
                                            "<key>particleLifespan</key><real>5</real>"
                                            "<key>emissionRate</key><real>100</real>"
                                            "<key>startParticleSize</key><real>6</real>"
                                            "<key>startColorAlpha</key><real>1</real>"
                                            "<key>startColorRed</key><real>1</real>"
                                            "<key>blendFuncSource</key><integer>1</integer>"
                                            "<key>blendFuncDestination</key><integer>771</integer>"
                                            "<key>textureFileName</key><string>dot.png</string>"
                                            "</dict></plist>"));
    folder.writePng("dot.png", 4, 4, 0xffffffffu);
    Diagnostics diagnostics{false};
    AssetCatalog assets{{folder.path()}, diagnostics};
    Random random{3};
    auto sparks = ParticleSystem::create(assets, random, "spark.plist");
    ASSERT_NE(sparks->emitter(), nullptr);
    sparks->setPosition(10, 10);
    // Six sixtieths of a second at 100 particles a second make about ten, fewer than the 20
    // allowed and all far from the end of their 5 seconds.
    for (int i = 0; i < 6; ++i) sparks->advance(1.0f / 60);
    ASSERT_FALSE(sparks->emitter()->particles().empty());
    const Image burst = renderer.capture({sparks.get()}, 20, 20);
    // Motionless particles of size 6 stacked on the emitter: a red square around (10, 10).
    EXPECT_EQ(burst.at(10, 10) & 0xffff0000u, kRed);
    // A particle of size 6 reaches 3 from its centre, up to y = 13.
    EXPECT_EQ(burst.at(10, 16), kClear);
}

// A frame kept up to date by redrawing what changed, against a whole redraw by a renderer of
// its own after every change.
class UpdatedFrame {
public:
    // Only a reference to the director is kept, so the director must outlive this object. The
    // frame has the size of the fixtures' design canvas; a test with another canvas assigns
    // frame() before its first next().
    explicit UpdatedFrame(Director& director) : m_director(director), m_frame(64, 48) {}

    // The changes of the next frame; fails the test when its picture is not the whole redraw's.
    FrameChanges next() {
        // Every call moves the scene on by a sixtieth of a second. Changes made before it belong
        // to the coming frame, and a running fade advances with each call, also with those that
        // only check that nothing changed.
        m_director.tick(1.0 / 60);
        const FrameChanges changes = m_updated.updateFrame(m_director, m_frame);
        // Takes its size from the current frame, so the comparison still holds after a test has
        // put in a frame of another size.
        Image expected(m_frame.width, m_frame.height);
        Renderer().renderFrame(m_director, expected);
        EXPECT_TRUE(m_frame.pixels == expected.pixels);
        return changes;
    }
    Renderer& renderer() { return m_updated; }
    // Handed out for writing, so that a test can swap the picture behind the renderer's back.
    Image& frame() { return m_frame; }

private:
    Director& m_director;
    Renderer m_updated;
    Image m_frame;
};

// The pixels the changes cover.
int areaOf(const FrameChanges& changes) {
    int area = 0;
    // A pixel counts once for each rectangle it lies in, so the sum is the area covered only as
    // long as the rectangles do not overlap.
    for (const PixelRect& r : changes.rects) area += (r.x1 - r.x0) * (r.y1 - r.y0);
    return area;
}

// A 64 x 48 design canvas and a scene with a blue background, for updated frames.
class BlueScene : public ::testing::Test {
protected:
    BlueScene() {
        // One design point is one pixel of the 64 x 48 frame in UpdatedFrame, so positions in the
        // tests can be read as pixels.
        director.setDesignResolutionSize({64, 48}, ResolutionPolicy::ExactFit);
        scene->addChild(sprite(solid(64, 48, kBlue)));
    }
    Director director;
    std::unique_ptr<Scene> owned = std::make_unique<Scene>();
    // Must be declared after owned, which its initialiser reads. It still points at the scene once
    // a test has moved owned into the director.
    Scene* scene = owned.get();
};

TEST_F(BlueScene, UpdatedFramesRedrawOnlyWhatChangedAndMatchWholeRedraws) {
    Node* group = scene->addChild(std::make_unique<Node>());
    Sprite* a = group->addChild(sprite(texture(4, 4, std::vector<std::uint32_t>(16, 0x80804020u), false), {10, 10}));
    Sprite* b = group->addChild(sprite(solid(4, 4, kGreen), {12, 12}));
    ProgressBar* bar = scene->addChild(ProgressBar::create(solid(8, 2, kRed)));
    bar->setPosition(40, 40);
    DrawNode* lines = scene->addChild(DrawNode::create());
    director.runWithScene(std::move(owned));
    UpdatedFrame frame(director);
    EXPECT_TRUE(frame.next().whole) << "the first frame";
    // This is a second frame: each call to next() ticks and draws anew, and with nothing touched
    // in between the update has to come out empty.
    EXPECT_TRUE(frame.next().rects.empty()) << "nothing changed";

    // Each change redraws a little of the frame, and the rest stays as it was.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in this order on one scene and their effects add up: the blend is set on a
    // sprite already faded and tinted. The sprite a is not used again after the step that removes
    // it.
    const Step steps[] = {
        {"moved by a fraction", [&] { a->setPosition(10.4f, 10.7f); }},
        {"turned and scaled", [&] { a->setRotation(30); a->setScale(1.5f, 0.8f); }},
        {"opacity", [&] { b->setOpacity(100); }},
        {"tint", [&] { b->setColor({255, 0, 0}); }},
        {"flipped", [&] { a->setFlippedX(true); }},
        {"blend", [&] { b->setBlendFunc(BlendFunc::additive()); }},
        {"another picture", [&] { b->setTexture(solid(3, 5, kRed)); }},
        {"drawn under its sibling", [&] { a->setLocalZOrder(5); }},
        {"global z", [&] { b->setGlobalZOrder(2); }},
        {"the bar fills", [&] { bar->setPercentage(60); }},
        {"a segment", [&] { lines->drawSegment({30, 5}, {40, 9}, 1.5f, {1, 1, 0, 1}); }},
        {"its group hidden", [&] { group->setVisible(false); }},
        {"shown again", [&] { group->setVisible(true); }},
        {"one removed", [&] { a->removeFromParent(); }},
        {"one added", [&] { scene->addChild(sprite(solid(2, 2, kRed), {50, 5})); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const FrameChanges changes = frame.next();
        EXPECT_FALSE(changes.whole);
        EXPECT_GT(areaOf(changes), 0);
        // The pictures are a few pixels wide, so a quarter of the frame, 768 of 3072 pixels, is a
        // loose bound. It fails when an update falls back to something near the whole frame.
        EXPECT_LT(areaOf(changes), 64 * 48 / 4);
        EXPECT_TRUE(frame.next().rects.empty()) << "and then nothing";
    }

    // A change over most of the frame, a fade and the frame after it, a picture the frame lost,
    // and a frame of another size are drawn whole.
    scene->children().front()->setPosition(1, 0);
    // The background spans the frame, so moving it by one pixel damages nearly all of it, too much
    // to redraw in parts.
    EXPECT_TRUE(frame.next().whole) << "most of the frame";
    auto next = std::make_unique<Scene>();
    Sprite* mover = next->addChild(sprite(solid(4, 4, kRed), {5, 5}));
    director.replaceScene(std::move(next), 0.3f);
    EXPECT_TRUE(frame.next().rects.empty()) << "the fade starts from no darkness at all";
    // Both scenes go on changing under the fade, which darkens every pixel; the host forgets
    // its picture in the middle of it.
    for (int i = 1; i < 18; ++i) {
        // A fade of 0.3 s takes 18 frames of a sixtieth. The one above was the first, which leaves
        // these 17.
        SCOPED_TRACE("fade frame " + std::to_string(i));
        b->setPosition(12.0f + float(i) * 0.7f, 12);
        mover->setPosition(5.0f + float(i), 5);
        if (i == 7) frame.renderer().forgetFrame();
        EXPECT_TRUE(frame.next().whole);
    }
    // The frame still holds pixels darkened by the last step of the fade, so none of them can be
    // kept, though the scene itself may not have changed.
    EXPECT_TRUE(frame.next().whole) << "the frame after the fade";
    EXPECT_FALSE(frame.next().whole);
    // From here the frame must again be updated in parts: the old and the new place of a 4 x 4
    // sprite are all that changes.
    mover->setPosition(30, 30);
    EXPECT_LT(areaOf(frame.next()), 64 * 48 / 4) << "the frame holds the scene again";
    frame.renderer().forgetFrame();
    EXPECT_TRUE(frame.next().whole) << "forgotten";
    frame.frame() = Image(32, 24);
    EXPECT_TRUE(frame.next().whole) << "another frame";
    EXPECT_EQ(frame.next().rects.size(), 0u);
}

TEST_F(BlueScene, TheHostsOverlayDrawsOverTheSceneAndAboveAFade) {
    director.runWithScene(std::move(owned));
    Node overlay;
    Sprite* sign = overlay.addChild(sprite(solid(4, 4, kRed), {50, 40}));
    director.setOverlay(&overlay);
    UpdatedFrame frame(director);
    frame.next();
    EXPECT_EQ(frame.frame().at(51, 5), kRed) << "the sign is over the scene";

    sign->setPosition(20, 20);
    EXPECT_FALSE(frame.next().whole) << "a change of the overlay redraws only its parts";

    // Under a fade the scene darkens and the sign does not, and the frame after it holds the
    // scene again with the sign where it now is.
    director.replaceScene(std::make_unique<Scene>(), 0.4f);
    for (int i = 0; i < 12; ++i) frame.next();
    EXPECT_LT(frame.frame().at(2, 2) & 0xff, 0xffu) << "the scene darkens";
    EXPECT_EQ(frame.frame().at(21, 26), kRed) << "the sign does not";
    sign->setPosition(30, 10);
    for (int i = 0; i < 20; ++i) frame.next();
    EXPECT_EQ(frame.frame().at(31, 36), kRed);
    EXPECT_EQ(frame.frame().at(21, 26), 0xff000000u) << "the new scene is empty";

    director.setOverlay(nullptr);
    frame.next();
    EXPECT_EQ(frame.frame().at(31, 36), 0xff000000u) << "taken away, the overlay leaves nothing";
}

TEST_F(BlueScene, ScenerySetOnWholePixelsChangesTheFrameOnlyOnReachingTheNextPixel) {
    // A soft-edged picture, so that any resampling would show.
    std::vector<std::uint32_t> texels(8 * 6, 0xff20c040u);
    for (int x = 0; x < 8; ++x) texels[std::size_t(x)] = 0x80102020u;
    Sprite* cloud = scene->addChild(sprite(texture(8, 6, texels, false), {20, 20}));
    cloud->setOnWholePixels(true);
    director.runWithScene(std::move(owned));
    UpdatedFrame frame(director);
    frame.next();
    // A copy, because the next update draws into the same frame.
    const Image atWholePixel = frame.frame();

    // Both coordinates round to 20, so the picture stays where it was, although the node has
    // moved.
    cloud->setPosition(20.3f, 19.8f);
    EXPECT_TRUE(frame.next().rects.empty()) << "still on the same pixel";
    EXPECT_TRUE(frame.frame().pixels == atWholePixel.pixels);
    // 20.6 rounds to 21, so the picture jumps by a whole pixel.
    cloud->setPosition(20.6f, 20);
    EXPECT_FALSE(frame.next().rects.empty()) << "the next pixel";
    // With the setting off and the sprite at exactly (21, 20) the texels are copied one to one,
    // which gives the picture that the rounded position must reproduce.
    cloud->setOnWholePixels(false);
    cloud->setPosition(21, 20);
    // The comma draws the next frame first and then copies it, so movedOne holds the moved
    // picture.
    const Image movedOne = (frame.next(), frame.frame());
    cloud->setOnWholePixels(true);
    cloud->setPosition(20.6f, 20);
    frame.next();
    EXPECT_TRUE(frame.frame().pixels == movedOne.pixels) << "laid down a whole pixel on, as it is";
}

// Two veils over the blue background, standing still, and a small picture above them.
class VeiledScene : public BlueScene {
protected:
    // Runs after the base constructor, so the background is already the first child. In drawing
    // order the scene is then background, lower veil, upper veil and small picture: of the four
    // only the last moves in most frames.
    VeiledScene() {
        veil = scene->addChild(sprite(solid(64, 48, 0x40402010u)));
        upperVeil = scene->addChild(sprite(solid(64, 48, 0x20001020u)));
        top = scene->addChild(sprite(solid(4, 4, kRed), {1, 1}));
    }
    Sprite* veil;
    Sprite* upperVeil;
    Sprite* top;
};

TEST_F(VeiledScene, TheBackdropHoldsTheDrawingsUnderTheChangesOnceTheyStayTheSame) {
    Backdrop backdrop;
    ResampledCache cache;
    std::vector<DrawItem> before, now;
    // One frame after `change`: how many drawings the backdrop holds.
    const auto frameAfter = [&](const std::function<void()>& change, bool roomToDraw = true) {
        change();
        listDrawing(*scene, Affine{1, 0, 0, -1, 0, 48} * scene->nodeToParentTransform(), {0, 0, 64, 48}, now);
        const std::size_t held = backdrop.update(before, now, 64, 48, roomToDraw, cache);
        cache.endFrame();
        std::swap(before, now);
        return held;
    };
    float x = 1;
    const auto moveTop = [&] { top->setPosition(++x, 1); };
    const auto nothing = [] {};
    // How many frames moving the top picture go by before the backdrop holds `count` drawings.
    const auto framesUntilHeld = [&](std::size_t count = 3) {
        int frames = 0;
        while (frameAfter(moveTop) != count && frames < 100) ++frames;
        return frames;
    };
    constexpr int kSteady = int(Backdrop::kSteadyFrames), kQuiet = int(Backdrop::kQuietFrames);
    constexpr int kBands = Backdrop::kBands;
    // Of the bands of a backdrop begun, the first is drawn in the frame that begins it and the
    // last in the frame that holds it: the frames in between go by without.
    constexpr int kBandsBetween = kBands - 2;
    // The first frame counts as one that changed (its drawings are all new), and the steady
    // frames must follow it before any of them count for a backdrop.
    EXPECT_EQ(frameAfter(nothing), 0u) << "the first frame";
    for (int i = 1; i < kSteady; ++i) EXPECT_EQ(frameAfter(moveTop), 0u) << "changed frame " << i;
    EXPECT_EQ(frameAfter(moveTop, false), 0u) << "a frame without room to draw it";
    EXPECT_EQ(frameAfter(moveTop), 0u) << "the first band of rows";
    EXPECT_EQ(frameAfter(moveTop, false), 0u) << "a frame without room for a band";
    EXPECT_EQ(framesUntilHeld(), kBandsBetween) << "the other bands, one a frame";
    EXPECT_EQ(frameAfter(moveTop), 3u) << "the background and both veils";
    Image alone(64, 48, 0xff000000u);
    for (std::size_t i = 0; i < 3; ++i) drawNode(raster::Surface::of(alone), {0, 0, 64, 48}, *before[i].node, before[i].toTarget, nullptr);
    EXPECT_TRUE(backdrop.picture().pixels == alone.pixels) << "drawn as they draw alone";
    EXPECT_EQ(frameAfter(nothing), 3u) << "a frame without changes keeps it";

    EXPECT_EQ(frameAfter([&] { veil->setOpacity(100); }), 0u) << "a change under it, and too little left to hold";
    EXPECT_EQ(framesUntilHeld(), kQuiet + kBandsBetween)
        << "held again once the veil stayed the same for the quiet frames, then its bands";
    EXPECT_EQ(frameAfter([&] { upperVeil->setOpacity(100); }), 0u) << "a change under it";
    // A backdrop begins only once the steady frames have gone by since the last one began.
    constexpr int kStillSteady = std::max(0, kSteady - kBands);
    const int shallower = framesUntilHeld(2);
    EXPECT_EQ(shallower, kStillSteady + kBandsBetween) << "the drawings under the change stayed the same: their bands";
    // The quiet frames count from the change, those of the shallower backdrop and the frame
    // that held it among them.
    EXPECT_EQ(framesUntilHeld(), kQuiet - (shallower + 1) + kBandsBetween)
        << "deeper than the change only once the upper veil stayed the same as long";
    EXPECT_EQ(frameAfter([&] { top->removeFromParent(); }), 3u) << "what lay above it went";
}

TEST_F(VeiledScene, FramesOverABackdropMatchWholeRedraws) {
    director.runWithScene(std::move(owned));
    UpdatedFrame frame(director);
    frame.next();
    // The steady frames, then the backdrop drawn a band of rows a frame, then as many frames
    // again over it.
    for (int i = 0; i < int(Backdrop::kSteadyFrames) + 2 * Backdrop::kBands; ++i) {
        top->setPosition(2.0f + float(i) * 1.3f, 1.5f);
        EXPECT_FALSE(frame.next().whole) << "the picture on top moved, frame " << i;
    }
    top->setScale(12);
    EXPECT_TRUE(frame.next().whole) << "over most of the frame, from the backdrop";
    veil->setColor({200, 100, 0});
    EXPECT_TRUE(frame.next().whole) << "a change under it";
    // Drawn whole (the top picture covers the frame), the frames hand a new backdrop its rows
    // once the veil has stayed the same for the quiet frames, and then start from it.
    for (int i = 0; i < int(Backdrop::kQuietFrames) + 2 * Backdrop::kBands; ++i) {
        top->setPosition(2.0f + float(i) * 0.6f, 3);
        frame.next();
    }
    // The old scene goes on changing above its backdrop under a fade.
    director.replaceScene(std::make_unique<Scene>(), 0.3f);
    for (int i = 0; i < 9; ++i) {
        top->setPosition(8.0f - float(i), 3);
        frame.next();
    }
}

TEST(Renderer, ALongSlantingLineRedrawsAThinBandNotItsWholeBox) {
    Director director;
    director.setDesignResolutionSize({512, 384}, ResolutionPolicy::ExactFit);
    auto scene = std::make_unique<Scene>();
    scene->addChild(sprite(solid(512, 384, kBlue)));
    DrawNode* line = scene->addChild(DrawNode::create());
    director.runWithScene(std::move(scene));
    UpdatedFrame frame(director);
    // Replaces the 64 x 48 frame before anything is drawn, so that one design point is one pixel
    // here too.
    frame.frame() = Image(512, 384);
    frame.next();
    // From corner to corner: its box is most of the frame.
    const int box = 490 * 360;
    line->drawSegment({10, 10}, {500, 370}, 1.0f, {1, 1, 0, 1});
    // The line is about 608 pixels long and 2 wide, some 1200 pixels. Rectangles laid along the
    // slant need more than that, and a third of the box, 58800, leaves room for them.
    const FrameChanges drawn = frame.next();
    EXPECT_FALSE(drawn.whole);
    EXPECT_GT(drawn.rects.size(), 1u);
    EXPECT_LT(areaOf(drawn), box / 3);
    // What is gone must be redrawn too, and the band along the old line is as thin as the one that
    // drew it.
    line->clear();
    EXPECT_LT(areaOf(frame.next()), box / 3) << "and wiped away again";
}

TEST(Renderer, UpdatedFramesFollowParticlesAndLabels) {
    testing::AssetFolder folder;
    folder.write("spark.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                            "<key>maxParticles</key><integer>20</integer>"
                                            "<key>particleLifespan</key><real>0.2</real>"
                                            "<key>emissionRate</key><real>60</real>"
                                            "<key>duration</key><real>0.3</real>"
                                            "<key>startParticleSize</key><real>4</real>"
                                            "<key>speed</key><real>40</real>"
                                            "<key>angleVariance</key><real>180</real>"
                                            "<key>startColorAlpha</key><real>1</real>"
                                            "<key>startColorRed</key><real>1</real>"
                                            "<key>textureFileName</key><string>dot.png</string>"
                                            "</dict></plist>"));
    folder.writePng("dot.png", 4, 4, 0xffffffffu);
    Diagnostics diagnostics{false};
    AssetCatalog assets{{folder.path(), WENDO_ASSET_DIR}, diagnostics};
    Random random{3};

    Director director;
    director.setDesignResolutionSize({64, 48}, ResolutionPolicy::ExactFit);
    auto scene = std::make_unique<Scene>();
    ParticleSystem* sparks = scene->addChild(ParticleSystem::create(assets, random, "spark.plist"));
    sparks->setPosition(20, 20);
    Label* label = scene->addChild(Label::createWithTTF(assets, "a", kFont, 12));
    label->setPosition(48, 30);
    director.runWithScene(std::move(scene));
    UpdatedFrame frame(director);
    frame.next();
    // The burst flies, thins out and is gone; once gone it redraws nothing.
    int busy = 0;
    for (int i = 0; i < 60; ++i) busy += frame.next().rects.empty() ? 0 : 1;
    EXPECT_GT(busy, 10);
    EXPECT_TRUE(frame.next().rects.empty());
    label->setString("b");
    EXPECT_FALSE(frame.next().rects.empty()) << "new text";
}

TEST(Renderer, LabelsStandUpright) {
    Diagnostics diagnostics{false};
    AssetCatalog assets{{WENDO_ASSET_DIR}, diagnostics};
    auto label = Label::createWithTTF(assets, "T", kFont, 40);
    ASSERT_NE(label->texture(), nullptr);
    label->setAnchorPoint({0, 0});
    const Image shot = Renderer().capture({label.get()}, int(label->contentSize().width), int(label->contentSize().height));
    // The bar of a T is on top: the upper rows of the picture hold more ink than the lower ones.
    auto ink = [&](int y0, int y1) {
        std::uint32_t sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.width; ++x) sum += shot.at(x, y) >> 24;
        return sum;
    };
    const int half = shot.height / 2;
    EXPECT_GT(ink(half, shot.height), 2 * ink(0, half));  // rows come bottom first
}

}  // namespace
}  // namespace eng
