#include "tools/autoplay.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "app/scene_table.hpp"
#include "kit/scene_layer.hpp"
#include "kit/sprite_def.hpp"
#include "scenes/missions/missions_scenes.hpp"
#include "scenes/trip/mission_exit.hpp"
#include "tests/soak/sanitizer_build.hpp"
#include "tests/soak/socket_watch.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/redraw_check.hpp"
#include "tools/autoplay_players.hpp"
#include "tools/storm_player.hpp"
#include "tools/script_runner.hpp"

namespace {

constexpr const char* kDoneButton = "LS_Con.png";

// How a stand-in mission leaves when its one button is pressed.
enum class Leaves { Counted, Uncounted, Never };

// The missions this build does not have yet get a stand-in: it shows one button, and pressing
// it leaves the way the mission would, counted by the mission exit rule (with the sticker reward
// when the encounters opened say so) or as a pickup.
struct Mission {
    const char* className;
    Leaves leaves;
};
constexpr Mission kMissions[] = {
    {"Bed_Sea_Cleaning_Near_view", Leaves::Counted}, {"Drowing_People_View", Leaves::Counted},
    {"Fishing_Near_View", Leaves::Counted},          {"Lost_Cher_Pick_View", Leaves::Uncounted},
    {"Lost_Person_Drop_View", Leaves::Counted},      {"Pirate_Attack_View", Leaves::Counted},
    {"Storm_View", Leaves::Counted},                 {"Take_Food_View", Leaves::Uncounted},
    {"Food_Delivered_View", Leaves::Counted},
};

eng::Sprite* g_standInSnapshot = nullptr;

class StandInMission : public kit::SceneLayer {
public:
    StandInMission(eng::Services& services, Leaves leaves) : kit::SceneLayer(services), m_leaves(leaves) {}

    bool init() override {
        m_button = kit::addSprite(m_services.assets, *this, {.file = kDoneButton, .position = {512, 384}});
        finishInit({.inputDelay = 0.5f});
        return true;
    }
    void onTouchesEnded(const eng::Touch& touch) override {
        trackTouch(touch);
        if (m_pressed || !m_button->boundingBox().containsPoint(touchPoint)) return;
        m_pressed = m_leaves != Leaves::Never;
        if (m_leaves == Leaves::Counted)
            rewardThenLeave({.boxAfter = 0.1f, .leaveWithReward = 0.5f, .leaveWithout = 0.1f},
                            [this] { missionExitRule(m_services, snapshotCopy()); });
        if (m_leaves == Leaves::Uncounted) app::replaceSceneByName(m_services, "Level_Screen", 0.0f, snapshotCopy());
    }

private:
    Leaves m_leaves;
    eng::Sprite* m_button = nullptr;
    bool m_pressed = false;
};

// Whether this build has the mission itself; the bot then plays it with its own player.
bool builtIn(const char* className) {
    app::SceneTable own;
    app::registerGameScenes(own);
    return own.contains(className);
}

// The table entry of a stand-in for `className` that leaves as `leaves` says.
app::SceneFactory standIn(const char* className, Leaves leaves) {
    return [className, leaves](eng::Services& services, eng::Sprite* snapshot) {
        auto scene = std::make_unique<eng::Scene>();
        scene->setClassName(className);
        auto copy = eng::Sprite::createWithTexture(snapshot ? snapshot->texture() : nullptr);
        g_standInSnapshot = copy.get();
        kit::SnapshotHandoff handoff(std::move(copy), g_standInSnapshot);
        auto layer = std::make_unique<StandInMission>(services, leaves);
        if (layer->init()) scene->addChild(std::move(layer));
        return scene;
    };
}

// Stand-ins for the missions this build lacks; for every mission when `replaceBuiltIn`.
void addStandIns(bool leaving, bool replaceBuiltIn = false) {
    for (const Mission& m : kMissions) {
        if (builtIn(m.className) && !replaceBuiltIn) continue;
        app::sceneTable().add(m.className, standIn(m.className, leaving ? m.leaves : Leaves::Never));
    }
}

bool isMission(const std::string& scene) {
    for (const Mission& m : kMissions)
        if (scene == m.className) return true;
    return false;
}

// A visit comes again after its game: that is the same encounter.
bool isGame(const std::string& scene) { return scene == "Bed_Sea_Cleaning_View"; }

struct Line {
    int trip;
    std::string scene;
};

// The scene and trip of each scene line the bot printed.
std::vector<Line> linesOf(const std::string& out) {
    std::vector<Line> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        if (text.starts_with("{\"summary\"")) continue;
        const auto field = [&](const std::string& key) {
            const auto at = text.find("\"" + key + "\":");
            if (at == std::string::npos) return std::string();
            const auto from = at + key.size() + 3;
            const auto to = text.find_first_of(",}", from);
            return text.substr(from, to - from);
        };
        std::string scene = field("scene");
        if (scene.size() >= 2) scene = scene.substr(1, scene.size() - 2);
        lines.push_back({std::stoi(field("trip")), scene});
    }
    return lines;
}

tools::PlayerTable withMissions(bool standInsForAll = false) {
    tools::PlayerTable players = tools::defaultPlayers();
    for (const Mission& m : kMissions)
        if (standInsForAll || !builtIn(m.className)) players[m.className] = tools::buttonPlayer(kDoneButton);
    return players;
}

// A launched game, played by the bot: its exit code, with what it printed, and with
// `checkRedraws` how its frames redrawn by their changed parts compared with whole redraws.
struct BotRun {
    int code = -1;
    std::string lines;
    std::string messages;
    std::vector<tools::TripRecord> trips;
    std::vector<std::string> missingAssets;
    std::string redrawMismatch;
    int frames = 0, partialFrames = 0;
    std::set<std::string> hintedScenes;
};

host::HeadlessConfig configFor(std::uint32_t seed) {
    host::HeadlessConfig config = support::defaultConfig();
    config.seed = seed;
    return config;
}

BotRun play(int trips, tools::PlayerTable players, tools::AutoplayLimits limits = {}, bool checkRedraws = false,
            host::HeadlessConfig config = support::defaultConfig(), std::uint32_t botSeed = 7) {
    support::Game game(std::move(config));
    BotRun run;
    EXPECT_TRUE(game.launch());
    std::ostringstream out, err;
    tools::Autoplay bot(game.driver(), std::move(players), out, err, std::nullopt, botSeed, limits);
    std::optional<support::RedrawCheck> redraws;
    if (checkRedraws) redraws.emplace(game.driver(), soak::kSanitizedBuild ? 6 : 1);
    run.code = bot.run(trips);
    if (redraws) {
        run.redrawMismatch = redraws->firstMismatch();
        run.frames = redraws->frames();
        run.partialFrames = redraws->partialFrames();
    }
    run.lines = out.str();
    run.messages = err.str();
    run.trips = bot.trips();
    run.hintedScenes = bot.hintedScenes();
    run.missingAssets = game.driver().diagnostics().missing();
    if (run.code == tools::kExitOk) {
        EXPECT_EQ(HowMuchtimeTravale, trips);
    }
    return run;
}

TEST(Autoplay, PlaysTwoWholeTripsAndStartsTheSecondFromTheEndOfTripScreen) {
    addStandIns(true);
    const BotRun run = play(2, withMissions());
    ASSERT_EQ(run.code, tools::kExitOk) << run.messages;

    const std::vector<Line> lines = linesOf(run.lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().scene, "Splace_Screen");
    EXPECT_EQ(lines.back().scene, "LevelComplete");
    int missions[3] = {}, ends = 0, starts = 0, midTrip = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        ASSERT_GE(l.trip, 1);
        ASSERT_LE(l.trip, 2);
        if (isMission(l.scene) && !(i >= 1 && isGame(lines[i - 1].scene))) ++missions[l.trip];
        if (l.scene == "Boat_Selection_View") ++starts;
        if (l.scene == "Level_Complate_2") ++midTrip;
        if (l.scene == "LevelComplete") {
            ++ends;
            ASSERT_GE(i, 1u);
            EXPECT_NE(lines[i - 1].scene.find("_Delivery_View"), std::string::npos) << lines[i - 1].scene;
        }
    }
    // Five encounters a trip, each opened once; the mid-trip screen only on the trip that
    // began at the main menu.
    EXPECT_EQ(missions[1], 5);
    EXPECT_EQ(missions[2], 5);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(midTrip, 1);
    // The second trip starts from the end-of-trip screen, not from the menu.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].trip == 2 && lines[i - 1].trip == 1) {
            EXPECT_EQ(lines[i].scene, "Boat_Selection_View");
        }
    }
}

// Seeds whose trips, three a seed (begun from the main menu, with the new-trip button, from the
// main menu again), draw every plan and every package between them. The plans a seed gives move
// whenever a scene draws one random number more or less: when one goes missing, pick new seeds
// from the plans the test prints. WENDO_TRIP_SEEDS="4,9" plays other seeds in their place.
constexpr std::uint32_t kTripSeeds[] = {2, 32};

std::vector<std::uint32_t> tripSeeds() {
    const char* listed = std::getenv("WENDO_TRIP_SEEDS");
    if (!listed || !*listed) return {std::begin(kTripSeeds), std::end(kTripSeeds)};
    std::vector<std::uint32_t> seeds;
    std::istringstream in(listed);
    for (std::string seed; std::getline(in, seed, ',');) seeds.push_back(static_cast<std::uint32_t>(std::stoul(seed)));
    return seeds;
}

TEST(WholeTrips, TheBotWinsEveryPlanWithEveryPackageAndEachTripKeepsTheRules) {
    addStandIns(true);
    std::set<int> plans, packages;
    const long socketCalls = soak::socketCallCount();
    for (const std::uint32_t seed : tripSeeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The bot stops at the first rule a frame or a trip breaks (see TripChecks).
        const BotRun run = play(3, withMissions(), {}, false, configFor(seed), seed);
        ASSERT_EQ(run.code, tools::kExitOk) << run.messages;
        EXPECT_TRUE(run.missingAssets.empty()) << run.missingAssets.front();
        ASSERT_EQ(run.trips.size(), 3u);
        // The bot plays on as a child who knows the game: no idle hint ever comes up for it.
        EXPECT_EQ(run.hintedScenes, std::set<std::string>{});
        int midTrip[4] = {};
        for (const Line& l : linesOf(run.lines)) midTrip[l.trip] += l.scene == "Level_Complate_2";
        for (const tools::TripRecord& t : run.trips) {
            std::printf("seed %u, trip %d: plan %d, package %d, from the %s, %d missions won, %d stickers, %.0f s\n",
                        seed, t.trip, t.plan, t.package, t.fromMenu ? "main menu" : "new-trip button", t.missionsWon,
                        t.stickers, t.seconds);
            plans.insert(t.plan);
            packages.insert(t.package);
            EXPECT_TRUE(t.finished);
            EXPECT_EQ(t.missionsWon, 4);
            // The first and third trips begin at the main menu and show the mid-trip screen once.
            EXPECT_EQ(t.fromMenu, t.trip != 2);
            EXPECT_EQ(midTrip[t.trip], t.fromMenu ? 1 : 0) << "trip " << t.trip;
        }
    }
    EXPECT_EQ(soak::socketCallCount(), socketCalls) << "the game opened a socket";
    if (std::getenv("WENDO_TRIP_SEEDS")) return;
    EXPECT_EQ(plans, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(packages, (std::set<int>{1, 2, 3, 4}));
}

TEST(Autoplay, ARuleTheGameBreaksStopsTheRunNamingTripSceneAndRule) {
    support::Game game(configFor(2));
    ASSERT_TRUE(game.launch());
    // A drowning rescue that goes back to the sea map without counting itself; every plan has one.
    app::sceneTable().add("Drowing_People_View", standIn("Drowing_People_View", Leaves::Uncounted));
    tools::PlayerTable players = tools::defaultPlayers();
    players["Drowing_People_View"] = tools::buttonPlayer(kDoneButton);
    std::ostringstream out, err;
    tools::Autoplay bot(game.driver(), std::move(players), out, err, std::nullopt, 2);
    EXPECT_EQ(bot.run(2), tools::kExitFailed);
    EXPECT_NE(err.str().find("trip 1, Level_Screen: Drowing_People_View came with"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("a mission won counts one"), std::string::npos) << err.str();
    // The summary still tells the trip, cut short.
    EXPECT_NE(out.str().find("{\"summary\":{\"trip\":1,"), std::string::npos);
    EXPECT_NE(out.str().find("\"finished\":false"), std::string::npos);
}

TEST(Autoplay, EveryFrameOfAWholeTripRedrawnByItsChangedPartsMatchesAWholeRedraw) {
    addStandIns(true);
    const BotRun run = play(1, withMissions(), {}, true);
    ASSERT_EQ(run.code, tools::kExitOk) << run.messages;
    EXPECT_EQ(run.redrawMismatch, "");
    EXPECT_GT(run.partialFrames, run.frames / 2) << run.frames << " frames";
}

TEST(Autoplay, GetsThroughTheRealStormWhetherItSteersEveryGustOrNone) {
    struct Case {
        bool steers;
        int won;  // Wendo's line of the calm, heard only when the storm is steered out
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.steers);
        // Stand-ins for the missions this build lacks; the real ones with the bot's own players.
        addStandIns(true);
        registerMissionScenes(app::sceneTable());
        tools::PlayerTable players = withMissions();
        app::SceneTable real;
        registerMissionScenes(real);
        const tools::PlayerTable own = tools::defaultPlayers();
        for (const std::string& name : real.names()) players[name] = own.at(name);
        const auto idle = [](const tools::SceneView&) { return tools::Move::wait(1.0); };
        players["Storm_View"] = c.steers ? tools::stormPlayer() : tools::statelessPlayer(idle);

        // A trip arriving at its storm, at stop 2, with the drowning people won before.
        support::Game game;
        ASSERT_TRUE(game.launch());
        WhichBoatSelected = 2;
        WhichPackate = 3;
        const int plan[] = {0, 0, 4, 5, 1, 10};
        std::copy(std::begin(plan), std::end(plan), WhichLevelScreenOpen + 1);
        HowmanyLvlComplted = 3;
        HowMuchLvlComplted = 1;
        ASSERT_TRUE(game.open("Storm_View"));

        std::ostringstream out, err;
        tools::Autoplay bot(game.driver(), std::move(players), out, err, std::nullopt, 7);
        ASSERT_EQ(bot.run(1), tools::kExitOk) << err.str();
        const std::vector<Line> lines = linesOf(out.str());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].scene, "Storm_View");
        // Either way it counts: the second mission won brings the mid-trip screen.
        EXPECT_EQ(lines[1].scene, "Level_Complate_2");
        EXPECT_EQ(lines.back().scene, "LevelComplete");
        int safe = 0;
        for (const auto& e : game.driver().audio().events()) {
            safe += e.call == "playEffect" && e.file == "boat_safe.wav";
        }
        EXPECT_EQ(safe, c.won);
    }
}

// The bot's players, less those of the missions.
tools::PlayerTable withoutMissionPlayers() {
    tools::PlayerTable players = tools::defaultPlayers();
    std::erase_if(players, [](const auto& row) { return isMission(row.first); });
    return players;
}

TEST(Autoplay, CatchesTheWantedFishAndDeliversTheBasketToTheFisherman) {
    // The real fishing visit and game; the rest of the trip as this build has it.
    registerMissionScenes(app::sceneTable());
    addStandIns(true);
    support::Game game;
    ASSERT_TRUE(game.launch());
    WhichBoatSelected = 5;
    WhichPackate = 2;
    // Plan 3, its first stop (the fishermen) opened.
    const int plan[] = {0, 4, 6, 5, 2, 10};
    for (int stop = 1; stop <= 6; ++stop) WhichLevelScreenOpen[stop] = plan[stop - 1];
    HowmuchLvlOpen = 1;
    ASSERT_TRUE(game.open("Fishing_Near_View"));

    std::ostringstream out, err;
    tools::Autoplay bot(game.driver(), withMissions(), out, err, std::nullopt, 7);
    ASSERT_EQ(bot.run(1), tools::kExitOk) << err.str();
    std::vector<std::string> fishing;
    for (const Line& l : linesOf(out.str()))
        if (l.scene.starts_with("Fishing_")) fishing.push_back(l.scene);
    EXPECT_EQ(fishing, (std::vector<std::string>{"Fishing_Near_View", "Fishing_View", "Fishing_Near_View"}));
    EXPECT_TRUE(isFishingCompleted);
}

TEST(Autoplay, ASceneItCannotFinishIsNamedAndFailsTheRun) {
    struct Case {
        bool withPlayers;
        const char* says;
    };
    // Missions that never leave, with a player that keeps pressing; and missions the bot
    // has no player for.
    for (const Case c : {Case{true, "did not finish within 30.0 s"}, Case{false, "has no player for the scene"}}) {
        SCOPED_TRACE(c.says);
        addStandIns(false, true);
        const BotRun run = play(1, c.withPlayers ? withMissions(true) : withoutMissionPlayers(), {.sceneSeconds = 30.0});
        EXPECT_EQ(run.code, tools::kExitFailed);
        const std::vector<Line> lines = linesOf(run.lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(isMission(lines.back().scene)) << lines.back().scene;
        EXPECT_NE(run.messages.find(c.says), std::string::npos) << run.messages;
        EXPECT_NE(run.messages.find(lines.back().scene), std::string::npos) << run.messages;
    }
}

TEST(Autoplay, FindsSpritesByNumberedFilePatterns) {
    struct Case {
        const char* file;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Boat_3_2.png", "Boat_%d_2.png", true},        {"Boat_12_2.png", "Boat_%d_2.png", true},
        {"Boat_Fan_3_2.png", "Boat_%d_2.png", false},   {"Boat__2.png", "Boat_%d_2.png", false},
        {"Boat_3_2.png.bak", "Boat_%d_2.png", false},   {"Boat_3_2.pn", "Boat_%d_2.png", false},
        {"Back_Btn.png", "Back_Btn.png", true},         {"sticker_15.png", "sticker_%d.png", true},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::fileMatches(c.file, c.pattern), c.matches) << c.file << " " << c.pattern;
    EXPECT_EQ(tools::firstNumberIn("Boat_12_2.png"), 12);
    EXPECT_EQ(tools::firstNumberIn("Back_Btn.png"), 0);
}

}  // namespace
