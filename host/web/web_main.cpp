// The page's entry: the session, and the calls between it and the page's script (page.js).
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "host/web/web_session.hpp"

namespace {

// The page's side of each call lives in page.js as `wendoPage`.
EM_JS(void, js_play_music, (const char* file, int loop, float volume),
      { wendoPage.audio.playMusic(UTF8ToString(file), loop !== 0, volume); });
EM_JS(void, js_pause_music, (), { wendoPage.audio.pauseMusic(); });
EM_JS(void, js_resume_music, (), { wendoPage.audio.resumeMusic(); });
EM_JS(void, js_music_volume, (float volume), { wendoPage.audio.setMusicVolume(volume); });
EM_JS(int, js_music_playing, (), { return wendoPage.audio.musicPlaying() ? 1 : 0; });
EM_JS(void, js_play_effect, (unsigned id, const char* file, int loop, float gain, float volume),
      { wendoPage.audio.playEffect(id, UTF8ToString(file), loop !== 0, gain, volume); });
EM_JS(int, js_effect_playing, (unsigned id), { return wendoPage.audio.effectPlaying(id) ? 1 : 0; });
EM_JS(void, js_effect_gain, (unsigned id, float gain), { wendoPage.audio.setEffectGain(id, gain); });
EM_JS(void, js_stop_effects, (), { wendoPage.audio.stopAllEffects(); });
EM_JS(void, js_effects_volume, (float volume), { wendoPage.audio.setEffectsVolume(volume); });
EM_JS(void, js_suspend_audio, (), { wendoPage.audio.suspend(); });
EM_JS(void, js_resume_audio, (), { wendoPage.audio.resume(); });
EM_JS(void, js_settings_written, (), { wendoPage.settingsWritten(); });
EM_JS(void, js_ask_exit, (), { wendoPage.askExit(); });

class PageSound : public host::SoundOut {
public:
    void playMusic(const std::string& file, bool loop, float volume) override { js_play_music(file.c_str(), loop, volume); }
    void pauseMusic() override { js_pause_music(); }
    void resumeMusic() override { js_resume_music(); }
    void setMusicVolume(float volume) override { js_music_volume(volume); }
    bool musicPlaying() const override { return js_music_playing() != 0; }
    void playEffect(unsigned id, const std::string& file, bool loop, float gain, float volume) override {
        js_play_effect(id, file.c_str(), loop, gain, volume);
    }
    bool effectPlaying(unsigned id) const override { return js_effect_playing(id) != 0; }
    void setEffectGain(unsigned id, float gain) override { js_effect_gain(id, gain); }
    void stopAllEffects() override { js_stop_effects(); }
    void setEffectsVolume(float volume) override { js_effects_volume(volume); }
    void suspend() override { js_suspend_audio(); }
    void resume() override { js_resume_audio(); }
};

// The sound files the build put beside the page, one name a line.
std::set<std::string> shippedSounds(const char* listFile) {
    // A list that cannot be opened leaves this set empty, so every sound then counts as not
    // shipped.
    std::set<std::string> names;
    std::ifstream in(listFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

PageSound g_sound;
std::set<std::string> g_sounds;
// Null until wendo_start fills it. The other exported functions dereference it, so the page must
// call wendo_start first. Being declared after g_sound and g_sounds, it is destroyed before them.
std::unique_ptr<host::WebSession> g_session;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int wendo_start(std::uint32_t seed, int locked) {
    g_sounds = shippedSounds("/assets/sounds.txt");
    host::WebPage page{g_sound, [](const std::string& name) { return g_sounds.contains(name); },
                       [] { js_settings_written(); }, [] { js_ask_exit(); }};
    host::WebConfig config;
    config.assetDir = "/assets";
    config.dataDir = "/data";
    config.seed = seed;
    config.locked = locked != 0;
    g_session = std::make_unique<host::WebSession>(config, std::move(page));
    if (!g_session->launch()) {
        std::fprintf(stderr, "wendo: the game failed to start\n");
        return 0;
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE int wendo_frame(double elapsed) { return g_session->animationFrame(elapsed) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void wendo_step(int frames) { g_session->step(frames); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* wendo_pixels() { return g_session->frame().pixels.data(); }
EMSCRIPTEN_KEEPALIVE int wendo_width() { return g_session->frame().width; }
EMSCRIPTEN_KEEPALIVE int wendo_height() { return g_session->frame().height; }
// The rows the last drawing changed, as pairs of ints (first row, row after the last).
static_assert(sizeof(host::RowBand) == 2 * sizeof(int));
EMSCRIPTEN_KEEPALIVE const host::RowBand* wendo_changed_rows() { return g_session->changedRows().data(); }
EMSCRIPTEN_KEEPALIVE int wendo_changed_row_bands() { return int(g_session->changedRows().size()); }
// The same changes as rectangles, four ints each (left, top, right, bottom; right and bottom
// not included).
static_assert(sizeof(eng::PixelRect) == 4 * sizeof(int));
EMSCRIPTEN_KEEPALIVE const eng::PixelRect* wendo_changed_rects() { return g_session->changedRects().data(); }
EMSCRIPTEN_KEEPALIVE int wendo_changed_rect_count() { return int(g_session->changedRects().size()); }
EMSCRIPTEN_KEEPALIVE void wendo_forget_frame() { g_session->forgetFrame(); }
EMSCRIPTEN_KEEPALIVE void wendo_pictures_arrived() { g_session->picturesArrived(); }

// phase: 0 down, 1 move, 2 up, 3 cancel.
EMSCRIPTEN_KEEPALIVE void wendo_pointer(int phase, int id, float x, float y) {
    switch (phase) {
    case 0: g_session->pointerDown(id, x, y); break;
    case 1: g_session->pointerMove(id, x, y); break;
    case 2: g_session->pointerUp(id, x, y); break;
    // Any phase other than 0, 1 and 2 cancels; the id and position passed with it are not used.
    default: g_session->pointerCancel(); break;
    }
}

EMSCRIPTEN_KEEPALIVE void wendo_back_down() { g_session->backKeyDown(); }
EMSCRIPTEN_KEEPALIVE void wendo_back() { g_session->backKey(); }
EMSCRIPTEN_KEEPALIVE void wendo_background() { g_session->background(); }
EMSCRIPTEN_KEEPALIVE void wendo_foreground() { g_session->foreground(); }
EMSCRIPTEN_KEEPALIVE void wendo_exit_answer(int quit) { g_session->exitAnswered(quit != 0); }
EMSCRIPTEN_KEEPALIVE int wendo_finished() { return g_session->finished() ? 1 : 0; }
// The running scene's class, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* wendo_scene() {
    static std::string name;
    const eng::Scene* scene = g_session->director().runningScene();
    name = scene ? scene->className() : std::string();
    return name.c_str();
}
// The browser's storage: refused altogether (site data blocked, no database, no room), and how
// each copy of the data folder into it went.
EMSCRIPTEN_KEEPALIVE void wendo_storage_refused() { g_session->store().placeRefused(); }
EMSCRIPTEN_KEEPALIVE void wendo_storage_copied(int kept) { g_session->store().copied(kept != 0); }
EMSCRIPTEN_KEEPALIVE int wendo_saves_kept() { return g_session->store().savesKept() ? 1 : 0; }
// A stored value as the page's tests read it: 0 or 1 for a flag, the number, -1 when missing.
EMSCRIPTEN_KEEPALIVE int wendo_setting(const char* key) {
    const auto entries = g_session->store().entries();
    const auto it = entries.find(key);
    if (it == entries.end()) return -1;
    return std::visit([](auto v) { return int(v); }, it->second);
}

}  // extern "C"

// The page starts the game (wendo_start) once the browser's database has been read into /data.
int main() { return 0; }
