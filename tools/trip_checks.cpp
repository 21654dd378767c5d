/*
 * Checks a running game against the rules of a trip, one scene change at a time, and records what
 * each trip came to. sceneChanged picks a step from the new scene and the one before it: a trip
 * begins, the sea map shows, an encounter opens or ends, the delivery opens, the trip ends. The
 * steps compare the game's globals with figures saved by earlier steps, so scene changes have to
 * be passed in as they happen and in order. A step answers with a sentence about the first broken
 * rule, or with nothing.
 */
#include "tools/trip_checks.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "app/game_state.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/settings/settings_store.hpp"
#include "tools/trip_plans.hpp"

namespace tools {
namespace {

// When a mission gives a sticker, by the encounters opened from the sea map since launch
// (`HowmuchLvlOpen` as the mission starts).
enum class Sticker {
    Never,
    OnTwoOrFour,               // 2 or 4 encounters opened
    ChildAboardOnThreeOrFour,  // 3 or 4, and only with the lost child aboard
};

// One encounter the sea map can open. The codes are those used in kTripPlans; code 10, which ends
// each plan, has no entry here because the delivery is checked apart.
struct Mission {
    std::string_view scene;
    int code;
    std::string_view game;  // the game scene between its two visits, if any
    bool counted;           // a mission won; the pickups are not
    Sticker sticker;
};
constexpr Mission kMissions[] = {
    {"Bed_Sea_Cleaning_Near_view", 1, "Bed_Sea_Cleaning_View", true, Sticker::ChildAboardOnThreeOrFour},
    {"Drowing_People_View", 2, "", true, Sticker::OnTwoOrFour},
    {"Fishing_Near_View", 3, "Fishing_View", true, Sticker::OnTwoOrFour},
    {"Lost_Cher_Pick_View", 4, "", false, Sticker::Never},
    {"Lost_Person_Drop_View", 5, "", true, Sticker::OnTwoOrFour},
    {"Pirate_Attack_View", 6, "", true, Sticker::OnTwoOrFour},
    {"Storm_View", 7, "", true, Sticker::Never},
    {"Take_Food_View", 8, "", false, Sticker::Never},
    {"Food_Delivered_View", 9, "", true, Sticker::OnTwoOrFour},
};
// Ordered by package number: WhichPackate 1 is the first entry and 4 the last, so the order must
// not change.
constexpr std::string_view kDeliveries[] = {"Puppy_Delivery_View", "Fruit_Delivery_View", "Gift_Delivery_View",
                                            "Mail_Delivery_View"};
constexpr std::string_view kSeaMap = "Level_Screen";
constexpr std::string_view kMidTrip = "Level_Complate_2";
constexpr std::string_view kEndOfTrip = "LevelComplete";
constexpr std::string_view kMenu = "MainScreen";
constexpr std::string_view kBoatSelection = "Boat_Selection_View";

const Mission* missionOf(std::string_view scene) {
    for (const Mission& m : kMissions)
        if (m.scene == scene) return &m;
    return nullptr;
}

// Finds the mission a game scene belongs to. Missions without a game scene hold an empty name,
// which is skipped so that it can never count as a match.
const Mission* missionOfGame(std::string_view scene) {
    for (const Mission& m : kMissions)
        if (!m.game.empty() && m.game == scene) return &m;
    return nullptr;
}

const Mission* missionOfCode(int code) {
    for (const Mission& m : kMissions)
        if (m.code == code) return &m;
    return nullptr;
}

bool isDelivery(std::string_view scene) {
    return std::find(std::begin(kDeliveries), std::end(kDeliveries), scene) != std::end(kDeliveries);
}

// For example, with 3 encounters opened OnTwoOrFour gives nothing, while ChildAboardOnThreeOrFour
// gives a sticker if the child is aboard. With 4 opened and the child aboard both rules give one.
bool givesSticker(Sticker rule, int opened, bool childAboard) {
    switch (rule) {
    case Sticker::OnTwoOrFour: return opened == 2 || opened == 4;
    case Sticker::ChildAboardOnThreeOrFour: return childAboard && (opened == 3 || opened == 4);
    case Sticker::Never: break;
    }
    return false;
}

bool oneOf(std::string_view scene, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), scene) != names.end();
}

std::string s(int n) { return std::to_string(n); }

// Stops are held at indexes 1 to 6 of WhichLevelScreenOpen, as tripPlanNumber reads them too. The
// first plan comes out as "2,7,4,5,1,10".
std::string planText() {
    std::string text;
    for (int stop = 1; stop <= 6; ++stop) text += (stop > 1 ? "," : "") + s(WhichLevelScreenOpen[stop]);
    return text;
}

// Looks at the node itself first, then goes depth first through its children in order, and returns
// the first T that `matches` accepts, or null. `matches` is called only on nodes that are a T.
template <class T>
const T* findNode(const eng::Node& node, const auto& matches) {
    if (const auto* t = dynamic_cast<const T*>(&node); t && matches(*t)) return t;
    for (const auto& child : node.children())
        if (const T* found = findNode<T>(*child, matches)) return found;
    return nullptr;
}

}  // namespace

// Keeps a reference to the store, which therefore has to outlive this object.
TripChecks::TripChecks(const eng::SettingsStore& store) : m_store(store) {}

// The trip under way, or null before the first trip and once the last one has finished. The
// pointer goes into m_trips, so it must not be kept across a trip's beginning, when the vector may
// move its records.
TripRecord* TripChecks::current() {
    return m_trips.empty() || m_trips.back().finished ? nullptr : &m_trips.back();
}

// The new scene is remembered before any rule is checked, so a broken rule does not stop the next
// change from being judged from the right scene.
std::optional<std::string> TripChecks::sceneChanged(const eng::Scene& scene, double now) {
    const std::string to = scene.className();
    const std::string from = std::exchange(m_scene, to);
    if (from.empty()) {
        // Joined under way (a scene opened by hand): what came before is unknown, so only the
        // rules that need no history are checked until the next trip begins.
        m_midTripDue = !isCompleted;
        m_tripsDoneAtStart = HowMuchtimeTravale;
        // These four scenes lie outside a trip. Any other first scene gets a record with plan 0,
        // and m_joined stays false, which turns off the checks against the plan.
        if (!oneOf(to, {"Splace_Screen", kMenu, kBoatSelection, kEndOfTrip}))
            m_trips.push_back({.trip = 1, .package = WhichPackate, .startedAt = now});
    }
    // An empty `from` passes, so the first scene seen is not blamed for how it was reached.
    const auto cameFrom = [&](std::initializer_list<std::string_view> names) { return from.empty() || oneOf(from, names); };
    const auto wrongWay = [&] { return "the game went from " + from + " to " + to + ", which no trip does"; };

    if (to == "Splace_Screen") return from.empty() ? std::nullopt : std::optional(wrongWay());
    if (to == kMenu) {
        if (cameFrom({"Splace_Screen", kEndOfTrip})) return std::nullopt;
        return "the game went back to the main menu from " + from + " in the middle of trip " + s(int(m_trips.size()));
    }
    if (to == kBoatSelection) {
        if (!cameFrom({kMenu, kEndOfTrip})) return wrongWay();
        return beginTrip(from, now);
    }
    if (to == "Package_Taking_View") return cameFrom({kBoatSelection}) ? std::nullopt : std::optional(wrongWay());
    if (to == kSeaMap) {
        // A mission can come back here with no encounter open, for instance when the checks joined
        // inside its game scene. There are then no earlier counts to compare, and only the sea map
        // itself is checked.
        if (missionOf(from) && m_encounter) {
            if (auto broken = endEncounter(to)) return broken;
        } else if (!missionOf(from) && !cameFrom({"Package_Taking_View", kMidTrip})) {
            return wrongWay();
        }
        return seaMap(scene);
    }
    if (const Mission* m = missionOfGame(to)) return cameFrom({m->scene}) ? std::nullopt : std::optional(wrongWay());
    if (const Mission* m = missionOf(to)) {
        // The encounter opened on the first visit stays open through the game scene and this
        // visit, so its counts are compared once, on leaving for the sea map or the mid-trip
        // screen.
        if (!m->game.empty() && from == m->game) return std::nullopt;  // the return visit
        if (!cameFrom({kSeaMap})) return wrongWay();
        return beginEncounter(to);
    }
    if (to == kMidTrip) {
        if (!missionOf(from) && !from.empty()) return wrongWay();
        return m_encounter ? endEncounter(to) : std::nullopt;
    }
    if (isDelivery(to)) return cameFrom({kSeaMap}) ? delivery(to) : std::optional(wrongWay());
    if (to == kEndOfTrip) {
        if (from.empty()) return std::nullopt;
        return isDelivery(from) ? endTrip(now) : std::optional(wrongWay());
    }
    return wrongWay();
}

std::optional<std::string> TripChecks::beginTrip(const std::string& from, double now) {
    const bool fromMenu = from == kMenu;
    // Only the main menu's play button brings the mid-trip screen back.
    if (fromMenu) m_midTripDue = true;
    m_trips.push_back({.trip = int(m_trips.size()) + 1, .fromMenu = fromMenu, .startedAt = now});
    m_joined = true;
    m_encounter.reset();
    m_encountersOpened = 0;
    m_tripsDoneAtStart = HowMuchtimeTravale;
    m_lastProgress = -1.0f;
    TripRecord& trip = m_trips.back();
    trip.plan = tripPlanNumber(WhichLevelScreenOpen);
    // Has to come before the copy below, since plan 0 would index row -1 of kTripPlans. Plan 2
    // copies row 1, which starts 8, 1, 9.
    if (trip.plan == 0) return "boat selection drew a plan that is none of the six: " + planText();
    std::copy(std::begin(kTripPlans[trip.plan - 1]), std::end(kTripPlans[trip.plan - 1]), m_planCodes);
    if (HowMuchLvlComplted != 0) return "boat selection left " + s(HowMuchLvlComplted) + " missions won from the last trip";
    return std::nullopt;
}

std::optional<std::string> TripChecks::seaMap(const eng::Scene& scene) {
    const auto* bar = findNode<eng::ProgressBar>(scene, [](const eng::ProgressBar&) { return true; });
    if (!bar) return std::string("the sea map has no progress bar");
    // Saved on each sea map, so that delivery finds the value of the last one before it.
    m_lastProgress = bar->percentage();
    // The label is looked for below the counter's sprite, so another label on the sea map cannot
    // be taken for the count.
    const auto* counter = findNode<eng::Sprite>(scene, [](const eng::Sprite& sp) { return sp.file() == "Btn_trips_counter.png"; });
    const auto* count = counter ? findNode<eng::Label>(*counter, [](const eng::Label&) { return true; }) : nullptr;
    if (!count) return std::string("the sea map has no trip counter");
    if (HowMuchtimeTravale != m_tripsDoneAtStart || count->string() != s(m_tripsDoneAtStart))
        return "the sea map's trip counter shows " + count->string() + " (HowMuchTimeTravale " + s(HowMuchtimeTravale) +
               ") with " + s(m_tripsDoneAtStart) + " trips done";
    return std::nullopt;
}

std::optional<std::string> TripChecks::beginEncounter(const std::string& to) {
    if (m_joined) {
        const TripRecord& trip = m_trips.back();
        if (m_encountersOpened >= 5) return "the sea map opened " + to + " after the five stops of plan " + s(trip.plan);
        // m_encountersOpened still counts only the earlier stops, so it serves as a zero-based
        // index. With two opened on plan 1 it reads code 4, and the scene must be
        // Lost_Cher_Pick_View.
        const Mission* expected = missionOfCode(m_planCodes[m_encountersOpened]);
        if (!expected || expected->scene != to)
            return "the sea map opened " + to + " for stop " + s(m_encountersOpened + 1) + " of plan " + s(trip.plan) +
                   ", which holds encounter " + s(m_planCodes[m_encountersOpened]) + " there";
    }
    ++m_encountersOpened;
    const Mission& m = *missionOf(to);
    // Saves the counts as they stand before the mission changes them, and settles the sticker now,
    // from the values at its start. HowmuchLvlOpen runs on from launch, unlike m_encountersOpened,
    // which restarts with each trip.
    m_encounter = Encounter{to, HowMuchLvlComplted, HowMuchStikerUnlock, HowmuchLvlOpen,
                            givesSticker(m.sticker, HowmuchLvlOpen, isBroken_Boat_ViewOpen)};
    return std::nullopt;
}

std::optional<std::string> TripChecks::endEncounter(const std::string& to) {
    // Closes the encounter before any check, so a broken rule does not leave it open for the next
    // scene.
    const Encounter e = *std::exchange(m_encounter, std::nullopt);
    const Mission& m = *missionOf(e.scene);
    const int won = HowMuchLvlComplted;
    if (won != e.wonBefore + (m.counted ? 1 : 0))
        return e.scene + " came with " + s(e.wonBefore) + " missions won and left with " + s(won) + "; " +
               (m.counted ? "a mission won counts one" : "a pickup counts none");
    // On plan 2 the pickup at stop 1 counts none, stop 2 makes one and stop 3 makes two, so the
    // screen is due after stop 3. A pickup entered with two won also leaves with two, as at stop 3
    // of plan 1, and m.counted keeps it from passing for the second win.
    const bool due = m.counted && won == 2 && m_midTripDue;
    if (to == kMidTrip && !due)
        return "the mid-trip screen showed after " + e.scene + " with " + s(won) + " missions won" +
               (m_midTripDue ? "" : ", though it had shown since the main menu's play button");
    if (to == kSeaMap && due)
        return e.scene + " won the second mission of a trip begun at the main menu but went back to the sea map, "
                         "not to the mid-trip screen";
    TripRecord* trip = current();
    if (to == kMidTrip) {
        m_midTripDue = false;
        if (trip) ++trip->midTripScreens;
    }
    // At kMaxStickers the count is expected to stay put, and stickersWon then grows by 0.
    const int expected = e.givesSticker ? std::min(e.stickersBefore + 1, app::kMaxStickers) : e.stickersBefore;
    if (HowMuchStikerUnlock != expected)
        return e.scene + " opened as encounter " + s(e.opened) + " since launch" +
               (isBroken_Boat_ViewOpen ? " with the lost child aboard" : "") + " should have " +
               (e.givesSticker ? "raised HowMuchStikerUnlock from " + s(e.stickersBefore) + " to " + s(expected)
                               : "left HowMuchStikerUnlock at " + s(e.stickersBefore)) +
               "; it is " + s(HowMuchStikerUnlock);
    if (trip) trip->stickersWon += expected - e.stickersBefore;
    return stickersStored();
}

std::optional<std::string> TripChecks::delivery(const std::string& to) {
    // The range is tested first, so that the index into kDeliveries stays within 0 to 3.
    if (WhichPackate < 1 || WhichPackate > 4 || kDeliveries[WhichPackate - 1] != to)
        return "the sea map opened " + to + " for package " + s(WhichPackate);
    if (m_joined && m_encountersOpened != 5)
        return "the trip reached its delivery after " + s(m_encountersOpened) + " of the plan's five stops";
    // Each of the six plans has one pickup (code 4 or 8) among its first five stops, which leaves
    // four missions that count.
    if (HowMuchLvlComplted != 4) return "the trip reached its delivery with " + s(HowMuchLvlComplted) + " missions won, not 4";
    // A negative value means no sea map has been recorded since the trip began. The comparison is
    // exact; the rounding serves only the message.
    if (m_lastProgress >= 0.0f && m_lastProgress != 100.0f)
        return "the last sea map of the trip showed the progress bar at " + s(int(std::lround(m_lastProgress))) + " %, not 100 %";
    if (TripRecord* trip = current()) trip->package = WhichPackate;
    return std::nullopt;
}

std::optional<std::string> TripChecks::endTrip(double now) {
    if (HowMuchtimeTravale != m_tripsDoneAtStart + 1)
        return "the delivery should have raised the trip count from " + s(m_tripsDoneAtStart) + " to " +
               s(m_tripsDoneAtStart + 1) + "; it is " + s(HowMuchtimeTravale);
    if (TripRecord* trip = current()) {
        // From here current() returns null, so nothing more is written to this record. A trip
        // whose count check failed above is left unfinished.
        trip->finished = true;
        trip->missionsWon = HowMuchLvlComplted;
        trip->stickers = HowMuchStikerUnlock;
        trip->seconds = now - trip->startedAt;
    }
    m_tripsDoneAtStart = HowMuchtimeTravale;
    return stickersStored();
}

// Compares the live count with the stored one. It runs last in endEncounter and endTrip, after the
// live figures have passed their own checks.
std::optional<std::string> TripChecks::stickersStored() const {
    const int stored = m_store.getInt(app::keys::HowMuchStikerUnlock);
    if (stored == HowMuchStikerUnlock) return std::nullopt;
    return "HowMuchStikerUnlock is " + s(HowMuchStikerUnlock) + " but the settings store holds " + s(stored);
}

}  // namespace tools
