/*
 * Checks particle systems built from a plist definition and a texture that are written to a
 * temporary asset folder. A system is loaded through the asset catalog, then advanced either by a
 * director ticking its scene or directly with advance. The tests cover stopping and restarting,
 * repeatable random numbers, and definitions that cannot be loaded.
 */
#include "engine/scene/particle_system.hpp"

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/director.hpp"
#include "tests/engine/assets/asset_folder.hpp"

namespace eng {
namespace {

// At 20 particles a second, each living one second, about 20 are alive at once, so the limit of 50
// is not reached.
const char* const kStars =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
    "<key>maxParticles</key><integer>50</integer>\n"
    "<key>particleLifespan</key><real>1</real>\n"
    "<key>emissionRate</key><real>20</real>\n"
    "<key>duration</key><real>-1</real>\n"
    "<key>speed</key><real>100</real><key>speedVariance</key><real>50</real>\n"
    "<key>angleVariance</key><real>180</real>\n"
    "<key>textureFileName</key><string>star.png</string>\n"
    "</dict></plist>\n";

// Member order matters: the catalog is built from the folder and the diagnostics, so both must
// come before it. The files are written in the constructor body, after the catalog exists.
struct Fixture {
    testing::AssetFolder folder;
    Diagnostics diagnostics{false};
    AssetCatalog assets{{folder.path()}, diagnostics};
    Random random{5};
    Fixture() {
        folder.write("fallingstar.plist", std::string(kStars));
        folder.writePng("star.png", 8, 8);
        // Cut off inside an element, so the file is found but cannot be parsed.
        folder.write("broken.plist", std::string("<plist><dict><key>speed"));
    }
};

TEST(ParticleSystem, LoadsItsDefinitionAndTextureAndRunsInTheScene) {
    Fixture f;
    auto made = ParticleSystem::create(f.assets, f.random, "fallingstar.plist");
    ASSERT_NE(made->emitter(), nullptr);
    ASSERT_NE(made->texture(), nullptr);
    EXPECT_EQ(made->texture()->name, "star.png");
    EXPECT_EQ(made->file(), "fallingstar.plist");

    Director director;
    auto scene = std::make_unique<Scene>();
    // The scene takes ownership, and the raw pointer stays valid while the director holds the
    // scene.
    ParticleSystem* stars = scene->addChild(std::move(made));
    director.runWithScene(std::move(scene));
    stars->stopSystem();
    EXPECT_FALSE(stars->isActive());
    for (int i = 0; i < 30; ++i) director.tick(1.0 / 60.0);
    EXPECT_TRUE(stars->emitter()->particles().empty());

    stars->resetSystem();  // emits from the beginning
    EXPECT_TRUE(stars->isActive());
    for (int i = 0; i < 30; ++i) director.tick(1.0 / 60.0);
    // Half a second at 20 a second gives 10 particles, none old enough to have died; one more or
    // less is allowed for rounding at the frame edges.
    EXPECT_NEAR(double(stars->emitter()->particles().size()), 10.0, 1.0);
    EXPECT_TRUE(f.diagnostics.missing().empty());
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    Fixture f;
    Random r1(9), r2(9);
    auto a = ParticleSystem::create(f.assets, r1, "fallingstar.plist");
    auto b = ParticleSystem::create(f.assets, r2, "fallingstar.plist");
    for (int i = 0; i < 20; ++i) {
        a->advance(1.0f / 60.0f);
        b->advance(1.0f / 60.0f);
    }
    // Calling back() on an empty list would be undefined, so this has to be a fatal check.
    ASSERT_FALSE(a->emitter()->particles().empty());
    EXPECT_EQ(a->emitter()->particles().back().position, b->emitter()->particles().back().position);
}

// Creation still returns a system, but one without an emitter, and the calls below must do nothing
// on it. A file that does not parse is listed as missing just like an absent one.
TEST(ParticleSystem, MissingOrBrokenDefinitionEmitsNothing) {
    Fixture f;
    for (const char* name : {"Tool_Completion.plist", "broken.plist"}) {
        auto system = ParticleSystem::create(f.assets, f.random, name);
        EXPECT_EQ(system->emitter(), nullptr);
        EXPECT_FALSE(system->isActive());
        system->resetSystem();
        system->advance(1.0f);
        system->stopSystem();
    }
    EXPECT_EQ(f.diagnostics.missing(), (std::vector<std::string>{"Tool_Completion.plist", "broken.plist"}));
}

}  // namespace
}  // namespace eng
