/*
 * Wraps XML fragments into property lists, parses them with parseParticlePlist and checks the
 * ParticleConfig that results. Bad input falls into two groups. A document with the wrong
 * structure, too deep a nesting or too many bytes gives no config at all, while an unknown key or
 * an unusable value costs at most its own field, which keeps its default. Numbers that are valid
 * but extreme are clamped instead, and PlistLimits lets a caller tighten the bounds on file size
 * and particle count.
 */
#include "engine/particles/particle_config.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The parser gets a pointer and a length. An empty string still has a non-null pointer, so the
// null case needs its own call further down.
std::optional<eng::ParticleConfig> parse(const std::string& text, const eng::PlistLimits& limits = {}) {
    return eng::parseParticlePlist(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), limits);
}

// The entries are pasted in unchanged, so a case can supply a value of the wrong type or leave out
// the line break.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// Keys have to match in spelling and case, including the capital F of FinishParticleSizeVariance.
// configName and sourcePositionx have no counterpart in the checks below; they show that such
// entries do not spoil the parse.
const char* const kFullEntries = R"(
  <key>configName</key><string>sparkle</string>
  <key>maxParticles</key><integer>250</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>1.5</real>
  <key>particleLifespanVariance</key><real>0.25</real>
  <key>angle</key><real>270</real>
  <key>angleVariance</key><real>30</real>
  <key>speed</key><real>120</real>
  <key>speedVariance</key><real>20</real>
  <key>gravityx</key><real>5</real>
  <key>gravityy</key><real>-300</real>
  <key>radialAcceleration</key><real>10</real>
  <key>radialAccelVariance</key><real>2</real>
  <key>tangentialAcceleration</key><real>-4</real>
  <key>tangentialAccelVariance</key><real>1</real>
  <key>sourcePositionVariancex</key><real>40</real>
  <key>sourcePositionVariancey</key><real>8</real>
  <key>sourcePositionx</key><real>512</real>
  <key>startParticleSize</key><real>32</real>
  <key>startParticleSizeVariance</key><real>4</real>
  <key>finishParticleSize</key><real>8</real>
  <key>FinishParticleSizeVariance</key><real>2</real>
  <key>rotationStart</key><real>15</real>
  <key>rotationStartVariance</key><real>5</real>
  <key>rotationEnd</key><real>180</real>
  <key>rotationEndVariance</key><real>6</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.75</real>
  <key>startColorBlue</key><real>0.5</real>
  <key>startColorAlpha</key><real>0.25</real>
  <key>startColorVarianceRed</key><real>0.1</real>
  <key>startColorVarianceGreen</key><real>0.2</real>
  <key>startColorVarianceBlue</key><real>0.3</real>
  <key>startColorVarianceAlpha</key><real>0.4</real>
  <key>finishColorRed</key><real>0.5</real>
  <key>finishColorGreen</key><real>0.25</real>
  <key>finishColorBlue</key><real>0.125</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>finishColorVarianceRed</key><real>0.01</real>
  <key>finishColorVarianceGreen</key><real>0.02</real>
  <key>finishColorVarianceBlue</key><real>0.03</real>
  <key>finishColorVarianceAlpha</key><real>0.04</real>
  <key>emitterType</key><real>0</real>
  <key>maxRadius</key><real>100</real>
  <key>maxRadiusVariance</key><real>10</real>
  <key>minRadius</key><real>20</real>
  <key>minRadiusVariance</key><real>3</real>
  <key>rotatePerSecond</key><real>90</real>
  <key>rotatePerSecondVariance</key><real>9</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>spark.png</string>
)";

TEST(ParticlePlist, ReadsEveryKeyOfTheEmitterFormat) {
    const auto config = parse(plist(kFullEntries));
    ASSERT_TRUE(config);
    const eng::ParticleConfig& c = *config;
    // Putting name, result and expectation in one row lets a single loop name the field that
    // failed. A new key needs an entry in the text above and a row here.
    const struct {
        const char* name;
        float got, want;
    } fields[] = {
        {"duration", c.duration, -1},
        {"life", c.life, 1.5f},
        {"lifeVariance", c.lifeVariance, 0.25f},
        {"angle", c.angle, 270},
        {"angleVariance", c.angleVariance, 30},
        {"speed", c.speed, 120},
        {"speedVariance", c.speedVariance, 20},
        {"gravity.x", c.gravity.x, 5},
        {"gravity.y", c.gravity.y, -300},
        {"radialAcceleration", c.radialAcceleration, 10},
        {"radialAccelVariance", c.radialAccelVariance, 2},
        {"tangentialAcceleration", c.tangentialAcceleration, -4},
        {"tangentialAccelVariance", c.tangentialAccelVariance, 1},
        {"sourcePositionVariance.x", c.sourcePositionVariance.x, 40},
        {"sourcePositionVariance.y", c.sourcePositionVariance.y, 8},
        {"startSize", c.startSize, 32},
        {"startSizeVariance", c.startSizeVariance, 4},
        {"finishSize", c.finishSize, 8},
        {"finishSizeVariance", c.finishSizeVariance, 2},
        {"startSpin", c.startSpin, 15},
        {"startSpinVariance", c.startSpinVariance, 5},
        {"finishSpin", c.finishSpin, 180},
        {"finishSpinVariance", c.finishSpinVariance, 6},
        {"startColor.r", c.startColor.r, 1},
        {"startColor.g", c.startColor.g, 0.75f},
        {"startColor.b", c.startColor.b, 0.5f},
        {"startColor.a", c.startColor.a, 0.25f},
        {"startColorVariance.r", c.startColorVariance.r, 0.1f},
        {"startColorVariance.g", c.startColorVariance.g, 0.2f},
        {"startColorVariance.b", c.startColorVariance.b, 0.3f},
        {"startColorVariance.a", c.startColorVariance.a, 0.4f},
        {"finishColor.r", c.finishColor.r, 0.5f},
        {"finishColor.g", c.finishColor.g, 0.25f},
        {"finishColor.b", c.finishColor.b, 0.125f},
        {"finishColor.a", c.finishColor.a, 0},
        {"finishColorVariance.r", c.finishColorVariance.r, 0.01f},
        {"finishColorVariance.g", c.finishColorVariance.g, 0.02f},
        {"finishColorVariance.b", c.finishColorVariance.b, 0.03f},
        {"finishColorVariance.a", c.finishColorVariance.a, 0.04f},
        {"maxRadius", c.maxRadius, 100},
        {"maxRadiusVariance", c.maxRadiusVariance, 10},
        {"minRadius", c.minRadius, 20},
        {"minRadiusVariance", c.minRadiusVariance, 3},
        {"rotatePerSecond", c.rotatePerSecond, 90},
        {"rotatePerSecondVariance", c.rotatePerSecondVariance, 9},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, as decimals such as 0.1 have no exact
    // float.
    for (const auto& f : fields) EXPECT_FLOAT_EQ(f.got, f.want) << f.name;
    EXPECT_EQ(c.maxParticles, 250);
    // emitterType 0 selects gravity mode, yet the radius values checked above are read too: the
    // mode does not decide which keys are kept.
    EXPECT_EQ(c.mode, eng::ParticleConfig::Mode::Gravity);
    // 770 and 771 are the decimal forms of 0x302 and 0x303, the OpenGL values for source alpha and
    // one minus source alpha.
    EXPECT_EQ(c.blend, (eng::BlendFunc{eng::BlendFactor::SrcAlpha, eng::BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(c.textureFileName, "spark.png");
    // Absent image data tests as false, which keeps it apart from a key that is present. A missing
    // texture name is simply an empty string.
    EXPECT_FALSE(c.textureImageData);
    // None of the keys above sets the emission rate. It stays 0, and the emitter then works out
    // maxParticles / life, here 250 / 1.5 or about 167 per second.
    EXPECT_EQ(c.emissionRate, 0.0f);
}

TEST(ParticlePlist, MissingKeysKeepTheirDefaults) {
    const auto config = parse(plist("<key>speed</key><real>3</real>\n<key>unknownKey</key><real>9</real>\n"));
    ASSERT_TRUE(config);
    // Comparing with a default-constructed config keeps the test valid when such a default
    // changes. The finish size is written out because -1 has a meaning to the emitter: the
    // particle keeps its start size.
    eng::ParticleConfig expected;
    expected.speed = 3;
    EXPECT_EQ(config->maxParticles, expected.maxParticles);
    EXPECT_EQ(config->life, expected.life);
    EXPECT_EQ(config->finishSize, -1.0f);
    EXPECT_EQ(config->blend, eng::BlendFunc::additive());
    EXPECT_EQ(config->speed, 3.0f);
}

TEST(ParticlePlist, ReadsNumbersInEveryWayToolsWriteThem) {
    // Strings and booleans count as numbers, with surrounding blanks dropped and a plus sign
    // allowed. Trailing characters as in 1.5x, nan, inf and empty text are refused. Finite values
    // are clamped to a million either way, so 1e300 becomes 1e6 although it would not fit a float.
    // The nested dict has to be skipped as a whole, or its 3 would be taken for the speed.
    const struct {
        const char* value;
        float speed;  // the default 0 when the value is refused
    } cases[] = {
        {"<real>2.5</real>", 2.5f},   {"<integer>7</integer>", 7},     {"<string> 12 </string>", 12},
        {"<real>+4</real>", 4},       {"<real>-1e2</real>", -100},     {"<true/>", 1},
        {"<false/>", 0},              {"<real>nan</real>", 0},         {"<real>inf</real>", 0},
        {"<real>1.5x</real>", 0},     {"<real></real>", 0},            {"<date>2020</date>", 0},
        {"<real>1e300</real>", 1e6f}, {"<real>-1e300</real>", -1e6f}, {"<dict><real>3</real></dict>", 0},
    };
    for (const auto& c : cases) {
        const auto config = parse(plist(std::string("<key>speed</key>") + c.value + "\n"));
        // A config must come back in each case, since a refused value may not cost the rest of the
        // document.
        ASSERT_TRUE(config) << c.value;
        EXPECT_FLOAT_EQ(config->speed, c.speed) << c.value;
    }
}

TEST(ParticlePlist, MapsBlendEnumsAndEmitterType) {
    using F = eng::BlendFactor;
    // The blend factors here know alpha but not colour, so OpenGL's colour values fold onto the
    // matching alpha ones: 0x300 gives the same factor as 0x302, and 0x306 the same as 0x304.
    const struct {
        int gl;
        F factor;
    } cases[] = {{0, F::Zero},          {1, F::One},
                 {0x302, F::SrcAlpha},  {0x303, F::OneMinusSrcAlpha},
                 {0x304, F::DstAlpha},  {0x305, F::OneMinusDstAlpha},
                 {0x300, F::SrcAlpha},  {0x301, F::OneMinusSrcAlpha},
                 {0x306, F::DstAlpha},  {0x307, F::OneMinusDstAlpha}};
    for (const auto& c : cases) {
        // The same number goes to source and destination, so one pass tests the mapping in both
        // places. std::to_string writes it in decimal, the form these files use.
        const auto config = parse(plist("<key>blendFuncSource</key><integer>" + std::to_string(c.gl) +
                                        "</integer><key>blendFuncDestination</key><integer>" + std::to_string(c.gl) +
                                        "</integer><key>emitterType</key><real>1</real>"));
        ASSERT_TRUE(config);
        EXPECT_EQ(config->blend.src, c.factor) << c.gl;
        EXPECT_EQ(config->blend.dst, c.factor) << c.gl;
        EXPECT_EQ(config->mode, eng::ParticleConfig::Mode::Radius);
    }
    // 12345 is not in the table and the destination key is absent, so the blend as a whole stays
    // at its additive default.
    const auto unknown = parse(plist("<key>blendFuncSource</key><integer>12345</integer>"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->blend, eng::BlendFunc::additive());
}

TEST(ParticlePlist, CapsTheParticleCount) {
    // The count ends up between 0 and the cap: 100000000 becomes 5000 and -5 becomes 0. Fractions
    // are cut off, not rounded, so 12.9 gives 12. The last row lowers the cap to 200 to show that
    // the limit passed in is the one applied.
    const struct {
        const char* value;
        int cap, want;
    } cases[] = {{"<integer>100000000</integer>", 5000, 5000}, {"<integer>-5</integer>", 5000, 0},
                 {"<real>12.9</real>", 5000, 12},             {"<integer>300</integer>", 200, 200}};
    for (const auto& c : cases) {
        eng::PlistLimits limits;
        limits.maxParticles = c.cap;
        const auto config = parse(plist(std::string("<key>maxParticles</key>") + c.value), limits);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->maxParticles, c.want) << c.value;
    }
}

TEST(ParticlePlist, KeepsTextureData) {
    const auto config =
        parse(plist("<key>textureImageData</key><string>H4sIAAAA</string><key>textureFileName</key><integer>3</integer>"));
    ASSERT_TRUE(config);
    // The text is handed on exactly as it stood in the file, without decoding.
    EXPECT_EQ(config->textureImageData, "H4sIAAAA");
    // An integer is the wrong type for a file name, so the name stays empty and the image data
    // beside it is still read.
    EXPECT_EQ(config->textureFileName, "");
}

TEST(ParticlePlist, RefusesWhatIsNoParticleDefinition) {
    // Forty dicts open inside the outer one and all close again. The tags balance, but the nesting
    // is 41 dicts deep, and a parser that recurses spends stack on each level.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 40; ++i) deep += "<dict><key>a</key>";
    for (int i = 0; i < 40; ++i) deep += "</dict>";
    deep += "</dict></plist>";
    // Among these are a dict that is never closed, an array where the dict belongs and a foreign
    // root element.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>speed</key><real>1</real></plist>",
        "<plist><array><real>1</real></array></plist>",
        "<other><dict/></other>",
        deep,
    };
    // Cutting the message to 60 characters keeps the deeply nested case from flooding the output.
    for (const std::string& text : cases) EXPECT_FALSE(parse(text)) << text.substr(0, 60);

    eng::PlistLimits small;
    small.maxFileBytes = 64;
    EXPECT_FALSE(parse(plist(kFullEntries), small));
    // This text is 43 bytes long and so fits the limit of 64. It also shows that the XML header
    // and the plist element may be left out.
    EXPECT_TRUE(parse("<dict><key>speed</key><real>1</real></dict>", small));
    // The length claims 10 bytes behind a null pointer, so the pointer has to be checked before
    // anything is read.
    EXPECT_FALSE(eng::parseParticlePlist(nullptr, 10));
}

}  // namespace
