#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/game_state.hpp"
#include "engine/core/image.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/game_harness.hpp"

// The game draws every pixel with integer arithmetic on geometry worked out in floating point,
// so the same build settings give the same frames on every machine: the vector kernels of each
// CPU family, the portable ones and the browser's wasm all come out bit for bit alike. These
// frames, from scenes that squeeze, stretch, turn and fade their pictures, are hashed and
// compared with the hashes taken on x86; a machine that draws any pixel differently fails here.
// A change that redraws a scene on purpose updates its hash (the failure prints the new one).
namespace {

using namespace eng::raster;

std::uint64_t fnv1a(const eng::Image& frame) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint32_t p : frame.pixels)
        for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((p >> shift) & 0xffu)) * 0x100000001b3ull;
    return h;
}

// The frame drawn anew with `isa` by a renderer of its own, which keeps no resampled copies from
// frames before.
std::uint64_t frameHash(support::Game& game, Isa isa) {
    useIsa(isa);
    eng::Renderer renderer;
    eng::Image frame(1024, 768);
    renderer.renderFrame(game.driver().director(), frame);
    return fnv1a(frame);
}

struct Moment {
    const char* scene;
    double seconds;  // on the scene's own clock
    std::uint64_t hash;
};

// A trip's stops and cargo, so that every mid-trip scene has what it reads, with the lost child on
// board at the third encounter (the sea cleaning then gives a sticker).
void setUpTrip() {
    WhichBoatSelected = 4;
    WhichPackate = 2;
    const int plan[] = {0, 0, 4, 5, 1, 10};
    for (int stop = 1; stop <= 6; ++stop) WhichLevelScreenOpen[stop] = plan[stop - 1];
    HowmanyLvlComplted = 3;
    HowMuchLvlComplted = 1;
    isCompleted = true;
    HowmuchLvlOpen = 3;
    isBroken_Boat_ViewOpen = true;
}

TEST(FrameHashes, TheScenesDrawTheSamePixelsOnEveryMachine) {
    const Moment moments[] = {
        {"MainScreen", 1.0, 0x7935f271c19bc57cull},           // the boat bobbing, buttons scaled in
        {"Boat_Selection_View", 2.0, 0x6da14e396c3d1706ull},  // the parade: boats squeezed as they sail
        {"Level_Screen", 1.5, 0x87cfd3d6d86b091full},         // the sea map, clouds drifting by fractions of a pixel
        {"Storm_View", 2.0, 0x6c138eac2dadd10bull},           // the boat turned in the waves
        {"Bed_Sea_Cleaning_Near_view", 12.0, 0x709724888ec277c3ull},  // a sticker won: its rays turning, fading in
    };
    std::string table;
    for (const Moment& m : moments) {
        support::Game game;
        ASSERT_TRUE(game.launch());
        setUpTrip();
        ASSERT_TRUE(game.open(m.scene)) << m.scene;
        game.runToSceneTime(m.seconds);
        const Isa best = activeIsa();
        const std::uint64_t hash = frameHash(game, best);
        EXPECT_EQ(hash, m.hash) << m.scene << " at " << m.seconds << " s";
        // The same frame from every other instruction set this machine has.
        for (Isa isa : {Isa::Scalar, Isa::Sse2, Isa::Avx2, Isa::Neon}) {
            if (isa == best || !isaSupported(isa)) continue;
            EXPECT_EQ(frameHash(game, isa), hash) << m.scene << " with " << isaName(isa);
        }
        useIsa(best);
        char line[128];
        std::snprintf(line, sizeof line, "        {\"%s\", %.1f, 0x%016llxull},\n", m.scene, m.seconds,
                      static_cast<unsigned long long>(hash));
        table += line;
    }
    if (HasFailure()) std::printf("This machine's frames:\n%s", table.c_str());
}

}  // namespace
