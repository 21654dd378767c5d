#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Scene;
class SettingsStore;
}  // namespace eng

namespace tools {

// What one trip came to.
struct TripRecord {
    int trip = 0;
    int plan = 0;           // 1 to 6; 0 for a trip joined under way
    int package = 0;        // 1 to 4
    bool fromMenu = false;  // begun with the main menu's play button, else with the new-trip button
    int missionsWon = 0;    // at the end of the trip
    int stickers = 0;       // held at the end of the trip
    int stickersWon = 0;
    int midTripScreens = 0;
    double startedAt = 0.0;  // game time of its boat selection (or of joining it)
    double seconds = 0.0;    // game time until the end-of-trip screen
    bool finished = false;
};

// The rules a whole trip keeps, checked each time one scene gives way to the next: the scenes
// follow one another as the trip's flow says; the sea map opens the plan's stops in order; each
// won mission counts once and each pickup not at all; the mid-trip screen shows after the
// second mission won on a trip begun at the main menu's play button and at no other time; the
// missions give a sticker exactly when the encounters opened since launch say so, and the count
// is stored; the last sea map shows the progress bar full and four missions won; the sea map's
// trip counter shows the trips done and each delivery adds one.
class TripChecks {
public:
    explicit TripChecks(const eng::SettingsStore& store);

    // `scene` has just become the running scene, at game time `now`. The first rule the change
    // breaks, or nothing.
    std::optional<std::string> sceneChanged(const eng::Scene& scene, double now);

    // Every trip begun so far, the last one possibly unfinished.
    const std::vector<TripRecord>& trips() const { return m_trips; }

private:
    struct Encounter {
        std::string scene;  // the scene the sea map opened
        int wonBefore = 0;
        int stickersBefore = 0;
        int opened = 0;  // encounters opened since launch, this one included
        bool givesSticker = false;
    };

    std::optional<std::string> beginTrip(const std::string& from, double now);
    std::optional<std::string> seaMap(const eng::Scene& scene);
    std::optional<std::string> beginEncounter(const std::string& to);
    std::optional<std::string> endEncounter(const std::string& to);
    std::optional<std::string> delivery(const std::string& to);
    std::optional<std::string> endTrip(double now);
    std::optional<std::string> stickersStored() const;
    TripRecord* current();

    const eng::SettingsStore& m_store;
    std::vector<TripRecord> m_trips;
    std::string m_scene;
    std::optional<Encounter> m_encounter;
    int m_planCodes[6] = {};
    int m_encountersOpened = 0;
    int m_tripsDoneAtStart = 0;
    bool m_midTripDue = false;
    bool m_joined = false;  // the checks have seen the game since the start of a trip
    float m_lastProgress = -1.0f;
};

}  // namespace tools
