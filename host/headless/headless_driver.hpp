#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.hpp"
#include "engine/audio/voice_mixer.hpp"
#include "engine/engine.hpp"
#include "engine/scene/application.hpp"

namespace host {

struct HeadlessConfig {
    std::vector<std::filesystem::path> assetDirs;        // where asset names are looked up
    std::optional<std::filesystem::path> dataDir;        // durable settings file there; else in memory
    std::uint32_t seed = 1;
    eng::Size frameSize{1024, 768};                      // the pretend window, in pixels
    bool echoDiagnostics = false;
};

// Runs the game with no window and no sound device, on a virtual clock of 1/60 s per frame.
// Owns every service; input is injected in design points (origin lower-left).
class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessDriver(HeadlessConfig config = {});
    ~HeadlessDriver();

    eng::Services& services();
    eng::Director& director();
    // What the game played, as the host's audio heard it: voice clips in their turns.
    eng::RecordingAudio& audio();
    // The audio the game talks to.
    eng::VoiceMixer& voices();
    eng::SettingsStore& store();
    eng::HostMethods& host();
    eng::Diagnostics& diagnostics();
    eng::Random& random();

    // Calls the game's launch hook; false when it failed.
    bool launch(eng::Application& app);
    // Runs whole frames.
    void step(int frames = 1);
    // Calls `hook` after every frame the driver runs from now on (none: no more calls), for
    // tests and benchmarks that look at every frame of a run the game drives itself.
    void setFrameHook(std::function<void()> hook);
    // Runs the frames that cover `seconds` of game time (rounded to the nearest frame).
    void runFor(double seconds);
    // Runs frames until `done` holds (checked after each frame) or `maxSeconds` have passed.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);

    // The finger, delivered at the start of the next frame.
    void touchDown(eng::Vec2 p);
    void touchMove(eng::Vec2 p);
    void touchUp(eng::Vec2 p);
    // Down, one frame, up.
    void tap(eng::Vec2 p);
    // Down at `from`, a move a frame for `moves` frames until it reaches `to`, up there, and the
    // frame that delivers the lift.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves = 4);
    void keyRelease(int keyCode = eng::kKeyBack);

    // The lifecycle hooks of the launched game.
    void background();
    void foreground();

    // The current frame, rows top to bottom, at the pretend window's size.
    eng::Image renderFrame();
    bool saveScreenshot(const std::filesystem::path& file);

    eng::Scene* runningScene();
    // Class name of the running scene's layer ("" before the first scene).
    std::string runningSceneName();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace host
