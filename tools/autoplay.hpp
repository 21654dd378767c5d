#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "tools/frame_checks.hpp"
#include "tools/scene_player.hpp"
#include "tools/trip_checks.hpp"
#include "tools/voice_checks.hpp"

namespace host {
class HeadlessDriver;
}

namespace tools {

// How long the bot lets the game take, in game time, before it calls the run stuck.
struct AutoplayLimits {
    double sceneSeconds = 240.0;  // one visit of one scene
    double tripSeconds = 900.0;   // one trip, from its start to the end-of-trip screen
};

// The autoplay bot: plays trips on a launched game as a child would, one player per scene
// class, starting every other trip again from the main menu (home, then play) and the others
// with the end-of-trip screen's new-trip button. Prints one JSON line per scene it enters, once
// the scene has faded in and takes touches (or as it goes, if it never does), and writes a
// screenshot of that moment when given a folder. Checks the rules of every frame (FrameChecks)
// and of every trip (TripChecks), that voice clips speak one at a time (VoiceChecks), and that
// the game asks for no missing asset and opens no socket. Ends with one summary line per trip,
// and a line on its error stream for the voice clips that waited for their turn.
//
// It builds the game's scenes through a watch on the scene table: make it after the game has
// filled the table (after its application object is made) and before play begins.
class Autoplay {
public:
    Autoplay(host::HeadlessDriver& driver, PlayerTable players, std::ostream& out, std::ostream& err,
             std::optional<std::filesystem::path> shotDir, std::uint32_t seed, AutoplayLimits limits = {});
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays `trips` trips. Exit code: 0 when every trip reached the end-of-trip screen, 3 when
    // the trip goes on with a scene this build lacks, 1 when a scene could not be finished or
    // a rule broke.
    int run(int trips);

    // The trips played so far, as the summary lines tell them.
    const std::vector<TripRecord>& trips() const { return m_tripChecks.trips(); }
    // The scenes in which an idle hint showed: the bot had stopped as a stuck child does.
    const std::set<std::string>& hintedScenes() const { return m_hintedScenes; }

private:
    struct Gesture;

    SceneView view() const;
    // After each frame: notes a scene change, announces the scene, enforces the limits.
    std::optional<int> watch();
    std::optional<std::string> brokenRule(bool sceneChanged);
    void summarize();
    void announce(bool withShot);
    bool readyForMove() const;
    int stop(int code, const std::string& message);
    void start(const Move& move);
    void stepGesture();
    void liftFinger();
    std::optional<std::filesystem::path> shot(const std::string& suffix);

    host::HeadlessDriver& m_driver;
    PlayerTable m_players;
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<std::filesystem::path> m_shotDir;
    eng::Random m_choices;
    AutoplayLimits m_limits;
    SceneTableWatch m_tableWatch;
    FrameChecks m_frameChecks;
    TripChecks m_tripChecks;
    VoiceChecks m_voiceChecks;
    int m_socketsAtStart = 0;

    int m_trips = 1;
    int m_tripsDone = 0;
    double m_tripStart = 0.0;
    std::string m_scene;
    double m_sceneStart = 0.0;
    bool m_announced = false;
    int m_shots = 0;
    std::unique_ptr<ScenePlayer> m_player;
    std::unique_ptr<Gesture> m_gesture;
    std::set<std::string> m_hintedScenes;
};

}  // namespace tools
