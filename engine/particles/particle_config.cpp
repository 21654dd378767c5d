/*
 * Turns an XML property list into a ParticleConfig. The bytes pass size, syntax and depth checks
 * first; then the dictionary's key and value pairs are walked in document order, and each numeric
 * value is written by a setter looked up by key name. A bad value costs only its own entry, while
 * a bad document yields no config at all. The setter table is built once and shared by later
 * calls.
 */
#include "engine/particles/particle_config.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/float_chars.hpp"

namespace eng {

namespace {

// Numbers are written as <real>, <integer> or, by some tools, <string>; <true/> and <false/>
// count as 1 and 0. Anything else, or a value that is not a finite number, leaves the default.
std::optional<double> numberOf(const pugi::xml_node& value) {
    // For the two boolean elements the tag itself is the value; the others are read from their
    // text.
    const std::string_view tag = value.name();
    if (tag == "true") return 1.0;
    if (tag == "false") return 0.0;
    if (tag != "real" && tag != "integer" && tag != "string") return std::nullopt;
    std::string_view text = value.child_value();
    while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
    // A leading plus sign is dropped before the parse, so " +5 " reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    const auto [end, err] = fromChars(text.data(), text.data() + text.size(), v);
    // The parse must consume the whole text: "12px" is refused rather than read as 12.
    if (err != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Maps a numeric blend constant to a BlendFactor, for example 771 (0x303) to OneMinusSrcAlpha. An
// unknown number gives nothing, and the setters then keep the blend factor already in the config.
// The cast to long relies on the parser having clamped the value first.
std::optional<BlendFactor> blendFactorOf(double glEnum) {
    switch (static_cast<long>(glEnum)) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        // Colour factors have no counterpart here; their alpha twins come closest.
        case 0x300:
        case 0x302: return BlendFactor::SrcAlpha;
        case 0x301:
        case 0x303: return BlendFactor::OneMinusSrcAlpha;
        case 0x306:
        case 0x304: return BlendFactor::DstAlpha;
        case 0x307:
        case 0x305: return BlendFactor::OneMinusDstAlpha;
        default: return std::nullopt;
    }
}

// The deepest element of the document, counted without recursion so a hostile file cannot
// exhaust the stack.
int depthOf(const pugi::xml_node& root, int stopAt) {
    int deepest = 0;
    // The document node has depth 0, so in a usual file plist is 1, dict is 2 and its keys are 3.
    std::vector<std::pair<pugi::xml_node, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > deepest) deepest = depth;
        // Once past the limit the exact depth no longer matters. The result is therefore exact up
        // to stopAt, and stopAt + 1 stands for anything deeper.
        if (deepest > stopAt) break;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) stack.emplace_back(child, depth + 1);
    }
    return deepest;
}

using Setter = std::function<void(ParticleConfig&, double)>;

// Builds a setter from a pointer to member, so one lambda serves every plain float field.
Setter toFloat(float ParticleConfig::*field) {
    return [field](ParticleConfig& c, double v) { c.*field = static_cast<float>(v); };
}

// The same for one channel of one colour, which takes two member pointers: first the colour, then
// the channel in it.
Setter toChannel(Color4F ParticleConfig::*color, float Color4F::*channel) {
    return [color, channel](ParticleConfig& c, double v) { (c.*color).*channel = static_cast<float>(v); };
}

const std::map<std::string, Setter, std::less<>>& numberKeys() {
    using C = ParticleConfig;
    // Built on the first call by the lambda invoked at its end. The transparent comparator
    // std::less<> lets the parser look up a string_view without making a std::string.
    static const std::map<std::string, Setter, std::less<>> keys = [] {
        // Two spellings of the finish size variance lead to the same field; if a file has both,
        // the later entry wins. For emitterType, only a value that rounds to 1 selects Radius
        // mode.
        std::map<std::string, Setter, std::less<>> k{
            {"duration", toFloat(&C::duration)},
            {"emissionRate", toFloat(&C::emissionRate)},
            {"particleLifespan", toFloat(&C::life)},
            {"particleLifespanVariance", toFloat(&C::lifeVariance)},
            {"angle", toFloat(&C::angle)},
            {"angleVariance", toFloat(&C::angleVariance)},
            {"sourcePositionVariancex", [](C& c, double v) { c.sourcePositionVariance.x = static_cast<float>(v); }},
            {"sourcePositionVariancey", [](C& c, double v) { c.sourcePositionVariance.y = static_cast<float>(v); }},
            {"startParticleSize", toFloat(&C::startSize)},
            {"startParticleSizeVariance", toFloat(&C::startSizeVariance)},
            {"finishParticleSize", toFloat(&C::finishSize)},
            {"finishParticleSizeVariance", toFloat(&C::finishSizeVariance)},
            {"FinishParticleSizeVariance", toFloat(&C::finishSizeVariance)},
            {"rotationStart", toFloat(&C::startSpin)},
            {"rotationStartVariance", toFloat(&C::startSpinVariance)},
            {"rotationEnd", toFloat(&C::finishSpin)},
            {"rotationEndVariance", toFloat(&C::finishSpinVariance)},
            {"gravityx", [](C& c, double v) { c.gravity.x = static_cast<float>(v); }},
            {"gravityy", [](C& c, double v) { c.gravity.y = static_cast<float>(v); }},
            {"speed", toFloat(&C::speed)},
            {"speedVariance", toFloat(&C::speedVariance)},
            {"radialAcceleration", toFloat(&C::radialAcceleration)},
            {"radialAccelVariance", toFloat(&C::radialAccelVariance)},
            {"tangentialAcceleration", toFloat(&C::tangentialAcceleration)},
            {"tangentialAccelVariance", toFloat(&C::tangentialAccelVariance)},
            {"maxRadius", toFloat(&C::maxRadius)},
            {"maxRadiusVariance", toFloat(&C::maxRadiusVariance)},
            {"minRadius", toFloat(&C::minRadius)},
            {"minRadiusVariance", toFloat(&C::minRadiusVariance)},
            {"rotatePerSecond", toFloat(&C::rotatePerSecond)},
            {"rotatePerSecondVariance", toFloat(&C::rotatePerSecondVariance)},
            {"emitterType", [](C& c, double v) { c.mode = std::lround(v) == 1 ? C::Mode::Radius : C::Mode::Gravity; }},
            {"blendFuncSource",
             [](C& c, double v) {
                 if (auto f = blendFactorOf(v)) c.blend.src = *f;
             }},
            {"blendFuncDestination",
             [](C& c, double v) {
                 if (auto f = blendFactorOf(v)) c.blend.dst = *f;
             }},
        };
        const std::pair<const char*, Color4F C::*> colors[] = {{"startColor", &C::startColor},
                                                               {"startColorVariance", &C::startColorVariance},
                                                               {"finishColor", &C::finishColor},
                                                               {"finishColorVariance", &C::finishColorVariance}};
        const std::pair<const char*, float Color4F::*> channels[] = {
            {"Red", &Color4F::r}, {"Green", &Color4F::g}, {"Blue", &Color4F::b}, {"Alpha", &Color4F::a}};
        // Joins each colour name with each channel name, giving 16 keys such as "startColorRed"
        // and "finishColorVarianceAlpha".
        for (const auto& [prefix, color] : colors)
            for (const auto& [suffix, channel] : channels) k.emplace(std::string(prefix) + suffix, toChannel(color, channel));
        return k;
    }();
    return keys;
}

// Every value of a real definition is small; these bounds keep arithmetic on hostile values finite.
constexpr double kMaxMagnitude = 1e6;

}  // namespace

std::optional<ParticleConfig> parseParticlePlist(const std::uint8_t* data, std::size_t size, const PlistLimits& limits) {
    // The size is checked before any parsing, so an oversized file costs no parser memory.
    if (data == nullptr || size == 0 || size > limits.maxFileBytes) return std::nullopt;
    pugi::xml_document doc;
    // Running out of memory while loading is reported like any other unreadable document instead
    // of escaping to the caller.
    try {
        if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (depthOf(doc, limits.maxDepth) > limits.maxDepth) return std::nullopt;

    // The dictionary may sit inside a plist element or be the root itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return std::nullopt;

    ParticleConfig config;
    // Keys and values are siblings, so a key's value is the next element after it; comments and
    // text in between are skipped. A repeated key overwrites what the earlier one set.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key followed directly by another key has no value. Skipping it leaves the second key
        // for the next turn, so keys a and b followed by one number set only b.
        if (!value || std::string_view(value.name()) == "key") continue;
        const std::string_view name = key.child_value();

        if (name == "textureFileName" || name == "textureImageData") {
            if (std::string_view(value.name()) != "string") continue;
            if (name == "textureFileName") config.textureFileName = value.child_value();
            else config.textureImageData = value.child_value();
            continue;
        }
        const std::optional<double> number = numberOf(value);
        if (!number) continue;
        if (name == "maxParticles") {
            // Clamping before the cast keeps the value within int. The inner max keeps the upper
            // bound from dropping below 0, which std::clamp requires. With the default limit 9000
            // becomes 5000, and 2.7 is cut to 2.
            const double clamped = std::clamp(*number, 0.0, double(std::max(limits.maxParticles, 0)));
            config.maxParticles = static_cast<int>(clamped);
            continue;
        }
        const auto setter = numberKeys().find(name);
        // The clamp also keeps the setters' narrowing casts in range: 1e300 arrives as 1e6. A name
        // not in the table is ignored.
        if (setter != numberKeys().end()) setter->second(config, std::clamp(*number, -kMaxMagnitude, kMaxMagnitude));
    }
    return config;
}

}  // namespace eng
