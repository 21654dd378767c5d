#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "engine/settings/settings_store.hpp"
#include "host/web/pointer_finger.hpp"
#include "host/web/row_bands.hpp"
#include "host/web/synced_settings_store.hpp"
#include "host/web/web_audio.hpp"
#include "host/web/web_session.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

using Phase = host::PointerFinger::Phase;

TEST(PointerFinger, TheFirstPointerDownIsTheOnlyFinger) {
    enum Op { Down, Move, Up, Cancel };
    // One call to the tracker and what it should answer. The rows share one tracker, so each
    // depends on those before it.
    struct Row {
        Op op;
        int id;
        float x, y;
        std::optional<Phase> phase;  // nothing: the event is ignored
        // These stay zero on rows whose event is ignored, where they are not compared.
        float ex = 0, ey = 0;
    };
    const Row rows[] = {
        {Move, 1, 0.5f, 0.5f, std::nullopt},         // no finger yet
        {Down, 1, 0.25f, 0.75f, Phase::Began, 0.25f, 0.75f},
        {Down, 2, 0.9f, 0.9f, std::nullopt},         // a second finger is ignored...
        {Move, 2, 0.8f, 0.8f, std::nullopt},
        {Up, 2, 0.8f, 0.8f, std::nullopt},           // ...through its lift
        {Move, 1, 1.5f, -0.2f, Phase::Moved, 1.0f, 0.0f},  // dragged off the canvas: kept at its edge
        {Up, 1, 0.5f, 0.5f, Phase::Ended, 0.5f, 0.5f},
        {Up, 1, 0.5f, 0.5f, std::nullopt},
        {Down, 7, 0.1f, 0.2f, Phase::Began, 0.1f, 0.2f},  // any pointer may be the next finger
        {Cancel, 0, 0, 0, Phase::Ended, 0.1f, 0.2f},      // lifted where last seen
        {Cancel, 0, 0, 0, std::nullopt},
    };
    host::PointerFinger finger;
    int line = 0;
    for (const Row& r : rows) {
        // Counted from one, to name the failing row in messages.
        ++line;
        std::optional<host::PointerFinger::Event> e;
        switch (r.op) {
        case Down: e = finger.down(r.id, r.x, r.y); break;
        case Move: e = finger.move(r.id, r.x, r.y); break;
        case Up: e = finger.up(r.id, r.x, r.y); break;
        case Cancel: e = finger.cancel(); break;
        }
        // Stops the test on a mismatch, because the lines below read the expected phase and need
        // it to be there.
        ASSERT_EQ(e.has_value(), r.phase.has_value()) << "row " << line;
        if (!e) continue;
        EXPECT_EQ(e->phase, *r.phase) << "row " << line;
        EXPECT_FLOAT_EQ(e->x, r.ex) << "row " << line;
        EXPECT_FLOAT_EQ(e->y, r.ey) << "row " << line;
    }
}

TEST(RowBands, MergeTheRowsTheRectanglesTouchIntoBandsTopToBottom) {
    using Rects = std::vector<eng::PixelRect>;
    using Bands = std::vector<host::RowBand>;
    struct Row {
        Rects rects;
        Bands bands;
    };
    // Rectangles are left, top, right, bottom, and the right and bottom edges are outside: rows 40
    // to 50 touch 40 through 49. Only the rows count, so rectangles far apart sideways still share
    // a band.
    const Row rows[] = {
        {{}, {}},
        {{{0, 0, 0, 5}, {3, 7, 9, 7}}, {}},                                // empty rectangles touch no row
        {{{10, 40, 20, 50}, {500, 0, 600, 8}}, {{0, 8}, {40, 50}}},         // sorted by row
        {{{0, 10, 5, 30}, {900, 20, 1024, 25}, {7, 28, 9, 31}}, {{10, 31}}},  // side by side: one band
        {{{0, 0, 4, 10}, {0, 10, 4, 12}}, {{0, 12}}},                       // touching rows join
        {{{0, 0, 4, 10}, {0, 11, 4, 12}}, {{0, 10}, {11, 12}}},             // a row between keeps them apart
        {{{0, 5, 9, 6}, {0, 0, 1024, 768}}, {{0, 768}}},
    };
    // The same vector serves all the cases, so each call must replace what the last one left.
    std::vector<host::RowBand> bands{{1, 2}};  // whatever was there before goes
    for (const Row& r : rows) {
        host::rowBands(r.rects, bands);
        EXPECT_EQ(bands, r.bands) << "case " << (&r - rows);
    }
}

// The page's sound as calls written down; effects play until the test ends them.
struct SoundLog : host::SoundOut {
    // Compared as one list, so the order of the calls is checked too. std::to_string writes six
    // decimals, which is why 0.5 appears as 0.500000.
    std::vector<std::string> calls;
    // Pausing does not clear this, so when WebAudio says paused music is not playing, it must know
    // that from its own state.
    bool musicOn = false;
    std::vector<unsigned> playing;

    void playMusic(const std::string& file, bool loop, float volume) override {
        calls.push_back("music " + file + (loop ? " loop " : " once ") + std::to_string(volume));
        musicOn = true;
    }
    void pauseMusic() override { calls.push_back("pause"); }
    void resumeMusic() override { calls.push_back("resume"); }
    void setMusicVolume(float volume) override { calls.push_back("music volume " + std::to_string(volume)); }
    bool musicPlaying() const override { return musicOn; }
    void playEffect(unsigned id, const std::string& file, bool loop, float gain, float volume) override {
        calls.push_back("effect " + file + (loop ? " loop " : " once ") + std::to_string(gain) + " " + std::to_string(volume));
        playing.push_back(id);
    }
    bool effectPlaying(unsigned id) const override {
        return std::find(playing.begin(), playing.end(), id) != playing.end();
    }
    void setEffectGain(unsigned id, float gain) override {
        calls.push_back("effect gain " + std::to_string(id) + " " + std::to_string(gain));
    }
    void stopAllEffects() override {
        calls.push_back("stop effects");
        playing.clear();
    }
    void setEffectsVolume(float volume) override { calls.push_back("effects volume " + std::to_string(volume)); }
    void suspend() override { calls.push_back("suspend"); }
    void resume() override { calls.push_back("resume all"); }
};

TEST(WebAudio, KeepsWhatTheGameReadsAndPlaysOnlyShippedSounds) {
    SoundLog out;
    std::vector<std::string> missing;
    host::WebAudio audio(out, [](const std::string& n) { return n == "tune.mp3" || n == "pop.wav"; },
                         [&](const std::string& n) { missing.push_back(n); });

    audio.setEffectsVolume(1.5f);
    EXPECT_EQ(audio.playEffect("gone.wav"), 0u);
    EXPECT_EQ(audio.playEffect("gone.wav"), 0u);
    const unsigned id = audio.playEffect("pop.wav", true, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.setEffectGain(id, 2.0f);
    audio.setEffectGain(0, 0.5f);  // nothing started: nothing to change
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isEffectPlaying(0));

    audio.playBackgroundMusic("tune.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.suspend();
    audio.resumeBackgroundMusic();  // while hidden: the page brings it back with everything else
    audio.resume();
    out.musicOn = false;           // a tune played once has ended
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("lost.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_EQ(missing, (std::vector<std::string>{"gone.wav", "lost.mp3"}));
    EXPECT_EQ(out.calls, (std::vector<std::string>{
                             "effects volume 1.000000", "effect pop.wav loop 0.500000 1.000000",
                             "effect gain " + std::to_string(id) + " 1.000000", "stop effects",
                             "music tune.mp3 once 1.000000", "pause", "suspend", "resume", "resume all", "pause"}));
}

TEST(SyncedSettingsStore, EveryChangeReachesStorageAndIsCopiedOnce) {
    eng::MemorySettingsStore inner;
    int written = 0;
    // The callback stands for the page copying the settings to lasting storage.
    host::SyncedSettingsStore store(inner, [&] { ++written; });
    EXPECT_TRUE(store.flushPending());
    EXPECT_EQ(written, 0);  // nothing changed, nothing copied
    store.setInt("HowMuchStikerUnlock", 9);
    store.setBool("FirstTimeMove", true);
    // Two changes are covered by one flush and one copy. The second call finds nothing pending and
    // still reports success.
    EXPECT_TRUE(store.flushPending());
    EXPECT_TRUE(store.flushPending());
    EXPECT_EQ(inner.flushCount(), 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(inner.getInt("HowMuchStikerUnlock"), 9);
    EXPECT_TRUE(store.flush());  // the game's own flush is copied too
    EXPECT_EQ(written, 2);
}

TEST(SyncedSettingsStore, SavesAreKeptOnlyWhileTheBrowserAndTheFolderKeepThem) {
    struct RefusingFolder : eng::MemorySettingsStore {
        bool kept = true;
        bool savesKept() const override { return kept; }
    } inner;
    host::SyncedSettingsStore store(inner, [] {});
    EXPECT_TRUE(store.savesKept());
    store.copied(false);  // one copy into the browser's database failed
    EXPECT_FALSE(store.savesKept());
    store.copied(true);
    EXPECT_TRUE(store.savesKept());
    inner.kept = false;
    EXPECT_FALSE(store.savesKept());
    inner.kept = true;
    // Refused altogether: a copy that reports no error does not bring the saves back.
    store.placeRefused();
    store.copied(true);
    EXPECT_FALSE(store.savesKept());
}

struct SessionFixture : ::testing::Test {
    SessionFixture() { app::resetGameState(); }
    ~SessionFixture() override { app::resetGameState(); }

    std::unique_ptr<host::WebSession> makeSession(bool locked = false) {
        host::WebConfig config;
        config.assetDir = support::defaultConfig().assetDirs.front();
        config.dataDir = data.path();
        config.locked = locked;
        host::WebPage page{sound, [](const std::string&) { return true; }, [this] { ++written; },
                           [this] { ++asked; }};
        return std::make_unique<host::WebSession>(config, page);
    }

    support::TemporaryFolder data;
    SoundLog sound;
    int written = 0, asked = 0;
};

TEST_F(SessionFixture, DrawsTheHeadlessDriversFrames) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    // This many steps bring the game to the main menu, as the scene name at the end confirms for
    // the headless run.
    session->step(360);
    const eng::Image web = session->frame();
    // Both games use the same global state, so the first must be gone and the state reset before
    // the second launches. The picture taken above is a copy and stays valid.
    session.reset();
    app::resetGameState();

    support::Game game;
    ASSERT_TRUE(game.launch());
    game.driver().step(360);
    const eng::Image headless = game.driver().renderFrame();
    ASSERT_EQ(web.width, headless.width);
    ASSERT_EQ(web.height, headless.height);
    EXPECT_TRUE(web.pixels == headless.pixels);
    EXPECT_EQ(game.driver().runningSceneName(), "MainScreen");
}

// The page uploads only the rows or rectangles a drawing reports: every pixel that changed must
// lie in them.
TEST_F(SessionFixture, TheRowsAndRectanglesHandedToThePageHoldEveryChangedPixel) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    session->step(360);
    ASSERT_EQ(session->changedRows(), (std::vector<host::RowBand>{{0, 768}}));  // a new scene is drawn whole
    int partial = 0, changedFrames = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        const eng::Image before = session->frame();
        session->step(1);
        const eng::Image& now = session->frame();
        const auto& bands = session->changedRows();
        if (!bands.empty() && bands != std::vector<host::RowBand>{{0, 768}}) ++partial;
        std::vector<bool> uploaded(std::size_t(now.height), false);
        for (const host::RowBand& b : bands)
            for (int y = b.y0; y < b.y1; ++y) uploaded[std::size_t(y)] = true;
        for (int y = 0; y < now.height; ++y) {
            const bool changed = !std::equal(now.row(y), now.row(y) + now.width, before.row(y));
            ASSERT_TRUE(!changed || uploaded[std::size_t(y)]) << "frame " << frame << ", row " << y;
        }
        std::vector<bool> covered(now.pixels.size(), false);
        for (const eng::PixelRect& r : session->changedRects()) {
            ASSERT_FALSE(r.empty());
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) covered[std::size_t(y * now.width + x)] = true;
        }
        for (std::size_t i = 0; i < now.pixels.size(); ++i)
            ASSERT_TRUE(now.pixels[i] == before.pixels[i] || covered[i]) << "frame " << frame << ", pixel " << i;
        if (now.pixels != before.pixels) ++changedFrames;
    }
    // The main menu moves a little every moment: most of its frames go up in part.
    EXPECT_GT(changedFrames, 45);
    EXPECT_GT(partial, 45);
}

TEST_F(SessionFixture, AForgottenFrameIsDrawnWholeAtTheNextAnimationFrame) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    session->step(360);
    // One more step, so that a whole-picture report left by the long run cannot be taken for the
    // effect of forgetFrame().
    session->step(1);
    session->forgetFrame();
    // No game step is due, yet the page gets its whole picture again, once.
    EXPECT_TRUE(session->animationFrame(0.0));
    EXPECT_EQ(session->changedRows(), (std::vector<host::RowBand>{{0, 768}}));
    // No time has passed and the picture has been handed over, so there is nothing left to draw.
    EXPECT_FALSE(session->animationFrame(0.0));
}

TEST_F(SessionFixture, SettingsAreCopiedWhenWrittenAndReadAtTheNextLaunch) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    EXPECT_GT(written, 0);  // a first launch stores its values at once
    // The first session is destroyed before the counter is cleared, so whatever is counted
    // afterwards belongs to the second launch.
    session.reset();
    app::resetGameState();

    written = 0;
    session = makeSession();
    ASSERT_TRUE(session->launch());
    EXPECT_TRUE(session->store().getBool("FirstTimeLaunch"));
    // The second launch finds its values already stored and writes nothing.
    EXPECT_EQ(written, 0);
}

TEST_F(SessionFixture, TheExitDialogHoldsTheGameUntilAnswered) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    session->step(360);  // the main menu, where the back key asks to leave
    session->backKey();
    // The key takes effect in the next step, and that is when the question is asked.
    session->step(1);
    ASSERT_EQ(asked, 1);
    EXPECT_TRUE(session->exitDialogOpen());
    const double asking = session->director().time();
    // A whole second goes by on the page, yet no step runs and game time stands still while the
    // dialog is open.
    EXPECT_FALSE(session->animationFrame(1.0));
    session->backKey();  // ignored while the dialog shows
    EXPECT_EQ(session->director().time(), asking);

    session->exitAnswered(false);
    EXPECT_TRUE(session->animationFrame(1.0 / 60.0));
    EXPECT_GT(session->director().time(), asking);
    // Still one question after play resumes: the back key pressed during the dialog was dropped
    // and not kept for later.
    EXPECT_EQ(asked, 1);

    session->backKey();
    session->step(1);
    ASSERT_EQ(asked, 2);
    written = 0;
    // Answering yes ends the session: the settings are copied out, and later animation frames do
    // nothing.
    session->exitAnswered(true);
    EXPECT_TRUE(session->finished());
    EXPECT_GT(written, 0);
    EXPECT_FALSE(session->animationFrame(1.0 / 60.0));
}

TEST_F(SessionFixture, UnderTheChildLockOnlyAGrownUpsHoldEndsTheGame) {
    auto session = makeSession(true);
    ASSERT_TRUE(session->launch());
    session->step(360);
    constexpr double kFrame = 1.0 / 60.0;
    const auto frames = [&](int n) {
        for (int i = 0; i < n && !session->finished(); ++i) session->animationFrame(kFrame);
    };
    // The back key on the main menu asks nothing: the ring shows where to hold instead.
    session->backKeyDown();
    session->backKey();
    frames(2);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(session->lockRingShown());
    // A short hold of the corner does nothing; the key held for three seconds ends the game.
    session->pointerDown(1, 0.97f, 0.97f);
    frames(90);
    session->pointerUp(1, 0.97f, 0.97f);
    frames(1);
    EXPECT_FALSE(session->finished());
    session->backKeyDown();
    frames(170);
    EXPECT_FALSE(session->finished());
    written = 0;
    frames(20);
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(asked, 0);
    EXPECT_GT(written, 0);
}

TEST_F(SessionFixture, AHiddenPageIsTheGameInTheBackground) {
    auto session = makeSession();
    ASSERT_TRUE(session->launch());
    session->step(360);
    // A pointer is held down as the page hides, so going to the background happens in the middle
    // of a touch.
    session->pointerDown(1, 0.5f, 0.5f);
    session->background();
    EXPECT_FALSE(session->animationFrame(1.0 / 60.0));
    EXPECT_NE(std::find(sound.calls.begin(), sound.calls.end(), "suspend"), sound.calls.end());
    session->foreground();
    EXPECT_EQ(sound.calls.back(), "resume all");
    // After a long time away the game takes a few steps, not the whole gap.
    const double before = session->director().time();
    EXPECT_TRUE(session->animationFrame(30.0));
    // Thirty seconds would be 1800 steps at 60 a second. At most four may run; the extra half step
    // leaves room for rounding.
    EXPECT_LE(session->director().time() - before, 4.5 / 60.0);
}

}  // namespace
