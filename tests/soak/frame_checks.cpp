#include "tests/soak/frame_checks.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <unordered_set>

#include "app/game_state.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "kit/hand_indication.hpp"
#include "kit/scene_layer.hpp"
#include "tests/soak/trip_globals.hpp"

namespace soak {

namespace {

// Seconds of the scene's clock. Each bound is the scene's longest stretch without input
// (intro, a slide, a drop until the next scene) with a few seconds to spare.
const std::map<std::string, double, std::less<>> kInputPauseBounds = {
    {"Splace_Screen", 6.0},          // no input at all; the main menu comes at 4 s
    {"MainScreen", 3.0},             // 1 s before the buttons answer
    {"Boat_Selection_View", 10.0},   // the first visit's parade: 8.5 s
    {"Package_Taking_View", 11.0},   // 8 s intro; a load closes input for 8.9 s until the sea map
    {"Level_Screen", 12.0},          // the storm: 7 s; an encounter opening: 3 s
    {"Level_Complate_2", 3.0},       // 1 s, then 0.2 s after the press
    {"LevelComplete", 3.0},
    {"Puppy_Delivery_View", 10.0},   // 5 s intro; a drop closes input for 9 s until the end
    {"Fruit_Delivery_View", 10.0},
    {"Gift_Delivery_View", 10.0},
    {"Mail_Delivery_View", 10.0},
    {"Storm_View", 18.0},            // a capsize closes input for 15 s until the scene leaves
    {"Lost_Cher_Pick_View", 7.0},     // 5 s intro
    {"Lost_Person_Drop_View", 12.0},  // a drop closes input for 10 s on a sticker stop
    {"Take_Food_View", 9.0},          // 7 s intro; a load closes input for 4 s until the sea map
    {"Food_Delivered_View", 7.0},     // 5 s intro
};
constexpr double kDefaultInputPauseBound = 15.0;

struct Range {
    const char* name;
    const int* value;
    int lo, hi;
};

const Range kRanges[] = {
    {"HowMuchLvlComplted", &HowMuchLvlComplted, 0, 4},
    {"HowMuchStikerUnlock", &HowMuchStikerUnlock, 7, 14},
    {"WhichPackate", &WhichPackate, 0, 4},
    {"HowmanyLvlComplted", &HowmanyLvlComplted, 0, 11},
    {"WhichBoatSelected", &WhichBoatSelected, 0, 7},
    {"WhichFood", &WhichFood, 0, 6},
    {"MusicONOFF", &MusicONOFF, 0, 1},
    {"SoudONOFF", &SoudONOFF, 0, 1},
};

struct PerSceneGlobal {
    const char* name;
    const eng::Node* (*get)();
};

template <eng::Sprite** G>
const eng::Node* sprite() {
    return *G;
}
template <Hand_Indication** G>
const eng::Node* hand() {
    return *G;
}

const PerSceneGlobal kPerSceneGlobals[] = {
    {"_sprt_BCSV", sprite<&_sprt_BCSV>},   {"_sprt_BS", sprite<&_sprt_BS>},
    {"_sprt_DPV", sprite<&_sprt_DPV>},     {"_sprt_FNV", sprite<&_sprt_FNV>},
    {"_sprt_FV", sprite<&_sprt_FV>},       {"_sprt_FDDV2", sprite<&_sprt_FDDV2>},
    {"_sprt_FDV", sprite<&_sprt_FDV>},     {"_sprt_GDV", sprite<&_sprt_GDV>},
    {"_sprt_LC2", sprite<&_sprt_LC2>},     {"_sprt_LvlScr", sprite<&_sprt_LvlScr>},
    {"_sprt_LCPV", sprite<&_sprt_LCPV>},   {"_sprt_LPDV1", sprite<&_sprt_LPDV1>},
    {"_sprt_MDV", sprite<&_sprt_MDV>},     {"_sprt_pass", sprite<&_sprt_pass>},
    {"_sprt_PAV", sprite<&_sprt_PAV>},     {"_sprt_PDV", sprite<&_sprt_PDV>},
    {"_sprt_SV", sprite<&_sprt_SV>},       {"_sprt_TF", sprite<&_sprt_TF>},
    {"hnd_BCSV", hand<&hnd_BCSV>},         {"hnd_BS", hand<&hnd_BS>},
    {"hnd_FNV", hand<&hnd_FNV>},           {"hnd_FV", hand<&hnd_FV>},
    {"hnd_FDDV2", hand<&hnd_FDDV2>},       {"hnd_FDV", hand<&hnd_FDV>},
    {"hnd_GDV", hand<&hnd_GDV>},           {"hnd_LCPV", hand<&hnd_LCPV>},
    {"hnd_LPDV1", hand<&hnd_LPDV1>},       {"hnd_MDV", hand<&hnd_MDV>},
    {"hnd_PTV", hand<&hnd_PTV>},           {"hnd_PAV", hand<&hnd_PAV>},
    {"hnd_PDV", hand<&hnd_PDV>},           {"hnd_SV", hand<&hnd_SV>},
};

std::string format(const char* fmt, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

// Every node of the scene, the layers' snapshot copies (owned beside the tree) included, and
// whether any of them takes touches or keys.
struct SceneContents {
    std::unordered_set<const eng::Node*> nodes;
    bool someoneListens = false;
};

void collect(const eng::Node& node, SceneContents& out) {
    out.nodes.insert(&node);
    if (node.touchListener() || (node.keyListener() && node.isKeyboardEnabled())) out.someoneListens = true;
    if (const auto* layer = dynamic_cast<const kit::SceneLayer*>(&node); layer && layer->snapshotCopy())
        out.nodes.insert(layer->snapshotCopy());
    for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

double inputPauseBound(std::string_view sceneClass) {
    const auto it = kInputPauseBounds.find(sceneClass);
    return it == kInputPauseBounds.end() ? kDefaultInputPauseBound : it->second;
}

SceneTableWatch::SceneTableWatch() {
    app::registerGameScenes(m_raw);
    for (const std::string& name : m_raw.names()) {
        app::sceneTable().add(name, [this, name](eng::Services& services, eng::Sprite* snapshot) {
            auto scene = m_raw.create(name, services, snapshot);
            if (!scene) return scene;
            m_alive.push_back(scene->lifeToken());
            if (!m_harnessBuilding) {
                ++m_gameBuilt;
                m_playedTo.insert(name);
            }
            return scene;
        });
    }
}

SceneTableWatch::~SceneTableWatch() {
    app::registerGameScenes(app::sceneTable());
}

int SceneTableWatch::takeGameBuilt() {
    return std::exchange(m_gameBuilt, 0);
}

int SceneTableWatch::aliveScenes() {
    std::erase_if(m_alive, [](const std::weak_ptr<const void>& token) { return token.expired(); });
    return static_cast<int>(m_alive.size());
}

FrameChecks::FrameChecks(host::HeadlessDriver& driver, SceneTableWatch& watch) : m_driver(driver), m_watch(watch) {}

std::optional<std::string> FrameChecks::afterFrame() {
    if (auto broken = checkCounters()) return broken;
    if (auto broken = checkPlan()) return broken;
    return checkScenes();
}

std::optional<std::string> FrameChecks::checkCounters() const {
    for (const Range& r : kRanges) {
        if (*r.value < r.lo || *r.value > r.hi) return format("%s is %d, outside %d to %d", r.name, *r.value, r.lo, r.hi);
    }
    return std::nullopt;
}

std::optional<std::string> FrameChecks::checkPlan() {
    // Before the first boat selection the plan is all zeros; once drawn it always has one.
    m_planDrawn = m_planDrawn || std::any_of(std::begin(WhichLevelScreenOpen), std::end(WhichLevelScreenOpen),
                                             [](int code) { return code != 0; });
    if (!m_planDrawn) return std::nullopt;
    auto planText = [] {
        std::string s;
        for (int stop = 0; stop <= 7; ++stop) s += (stop ? " " : "") + std::to_string(WhichLevelScreenOpen[stop]);
        return s;
    };
    for (int stop = 0; stop < 20; ++stop) {
        if ((stop == 0 || stop > 6) && WhichLevelScreenOpen[stop] != 0)
            return "the plan has a code outside stops 1 to 6: " + planText();
    }
    if (WhichLevelScreenOpen[6] != 10) return "stop 6 of the plan is not the end of the trip: " + planText();
    // Passed stops are cleared to 0; the others keep the code of one of the six plans.
    const bool matches = std::any_of(std::begin(kTripPlans), std::end(kTripPlans), [](const int (&plan)[6]) {
        for (int stop = 1; stop <= 5; ++stop) {
            const int code = WhichLevelScreenOpen[stop];
            if (code != 0 && code != plan[stop - 1]) return false;
        }
        return true;
    });
    return matches ? std::nullopt : std::optional<std::string>("the plan is none of the six: " + planText());
}

std::optional<std::string> FrameChecks::checkScenes() {
    eng::Director& director = m_driver.director();
    eng::Scene* scene = director.runningScene();
    const int built = m_watch.takeGameBuilt();
    if (!scene) return "no running scene";
    if (scene->className().empty()) return "the running scene has no class name";
    if (scene->children().empty()) return "the running scene is empty (its layer failed to build)";
    // A second scene built in one frame means one trigger fired twice; the first one's init
    // ran (and changed the game state) but it never showed.
    if (built > 1) return format("the game built %d scenes in one frame", built);
    const int alive = m_watch.aliveScenes();
    const int allowed = director.isInTransition() ? 2 : 1;
    if (alive > allowed) return format("%d scenes alive, at most %d may be", alive, allowed);

    SceneContents contents;
    collect(*scene, contents);
    // During a fade the outgoing scene still holds its globals.
    if (!director.isInTransition()) {
        for (const PerSceneGlobal& g : kPerSceneGlobals) {
            const eng::Node* node = g.get();
            if (node && !contents.nodes.contains(node))
                return format("%s points outside the running scene", g.name);
        }
    }
    return checkInput(*scene, contents.someoneListens);
}

std::optional<std::string> FrameChecks::checkInput(eng::Scene& scene, bool someoneListens) {
    if (scene.id() != m_sceneId) {
        m_sceneId = scene.id();
        m_lastSceneTime = scene.time();
        m_inputClosedFor = 0.0;
    }
    const double elapsed = scene.time() - m_lastSceneTime;
    m_lastSceneTime = scene.time();
    const bool closed = !m_driver.director().eventDispatcher().isEnabled() || !someoneListens;
    m_inputClosedFor = closed ? m_inputClosedFor + elapsed : 0.0;
    const double bound = inputPauseBound(scene.className());
    if (m_inputClosedFor > bound + 1e-6)
        return format("input has been closed for %.2f s; this scene pauses %.1f s at most", m_inputClosedFor, bound);
    return std::nullopt;
}

}  // namespace soak
