/*
 * Plays the boat selection: browses to a boat drawn at random, picks it, drags stickers until two
 * sit on the hull, and presses the continue button. The player does not record its stage but reads
 * it from the scene at each question: whether the continue button shows, and how many stickers
 * have the placed z-order. It remembers only the wanted boat, the number of drops and whether a
 * wait is due. A question that looks at the scene is followed by one answered with a short wait.
 */
#include "tools/boat_selection_player.hpp"

#include <cmath>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace tools {
namespace {

constexpr const char* kBoatFront = "Boat_%d_2.png";
constexpr const char* kNextBoat = "BSV_Btn_next.png";
constexpr const char* kPreviousBoat = "BSV_Btn_previous.png";
constexpr const char* kSticker = "sticker_%d.png";
constexpr const char* kContinue = "ContinueBtn.png";
constexpr int kBoats = 7;
constexpr int kStickersWanted = 2;
// Stickers in the palette lie above the boat; once on the hull they sit right on it.
constexpr int kPaletteZ = 5;
constexpr int kPlacedZ = 2;
// Counts over the whole visit: a ninth try is reported as stuck, which ends the run.
constexpr int kMostDrops = 8;
constexpr double kDragSeconds = 0.5;
constexpr double kSettle = 0.3;  // after a gesture, for the scene's answer to play out
constexpr float kMiddleX = 512;

class BoatSelectionPlayer : public ScenePlayer {
public:
    // The boat is drawn once, so the browsing has a fixed goal. The generator is kept by reference
    // and must outlive the player.
    explicit BoatSelectionPlayer(eng::Random& choices)
        : m_choices(choices), m_wantedBoat(choices.range(1, kBoats)) {}

    Move next(const SceneView& view) override {
        if (m_settle) {
            m_settle = false;
            return Move::wait(kSettle);
        }
        m_settle = true;
        const eng::Sprite* front = middleBoat(view);
        if (!front) return Move::wait(0.1);
        const eng::Sprite* confirm = view.shownSprite(kContinue);
        if (!confirm) return browseOrPick(view, *front);
        if (placedStickers(view) < kStickersWanted) return placeSticker(view, *front);
        return Move::tap(windowCentre(*confirm));
    }

private:
    // The boat front nearest the middle of the window.
    static const eng::Sprite* middleBoat(const SceneView& view) {
        const eng::Sprite* best = nullptr;
        for (const eng::Sprite* s : view.sprites(kBoatFront)) {
            // Takes only shown fronts that are direct children of the scene's first child; the
            // same picture elsewhere in the scene is passed over.
            if (!isShown(*s) || s->parent() != s->scene()->children().front().get()) continue;
            if (!best || std::abs(windowCentre(*s).x - kMiddleX) < std::abs(windowCentre(*best).x - kMiddleX)) best = s;
        }
        return best;
    }

    Move browseOrPick(const SceneView& view, const eng::Sprite& front) {
        // With boat 3 in the middle and 5 wanted, this presses next twice, one arrow per question,
        // and then taps the boat itself.
        const int boat = firstNumberIn(front.file());
        if (boat == m_wantedBoat) return Move::tap(windowCentre(front));
        const eng::Sprite* arrow = view.shownSprite(boat < m_wantedBoat ? kNextBoat : kPreviousBoat);
        if (!arrow) return Move::stuck("boat " + std::to_string(m_wantedBoat) + " cannot be reached: no arrow");
        return Move::tap(windowCentre(*arrow));
    }

    static int placedStickers(const SceneView& view) {
        int n = 0;
        for (const eng::Sprite* s : view.sprites(kSticker)) n += s->localZOrder() == kPlacedZ ? 1 : 0;
        return n;
    }

    Move placeSticker(const SceneView& view, const eng::Sprite& front) {
        std::vector<const eng::Sprite*> palette;
        for (const eng::Sprite* s : view.sprites(kSticker))
            if (isShown(*s) && s->localZOrder() == kPaletteZ) palette.push_back(s);
        // Tested before the drop is counted, so waiting for the palette uses up no try.
        if (palette.empty()) return Move::wait(0.1);
        if (++m_drops > kMostDrops) return Move::stuck("no sticker stays on the boat after " + std::to_string(kMostDrops) + " drops");
        const eng::Sprite* sticker = palette[static_cast<std::size_t>(m_choices.range(0, int(palette.size()) - 1))];
        return Move::drag(windowCentre(*sticker), spotOnHull(view, front), kDragSeconds);
    }

    // A point the hull's picture covers, drawn from a grid over its box: a sticker stays only
    // where the hull is drawn.
    eng::Vec2 spotOnHull(const SceneView& view, const eng::Sprite& front) {
        const eng::Rect box = front.worldBoundingBox();
        std::vector<eng::Vec2> spots;
        for (int i = 1; i < 6; ++i)
            for (int j = 1; j < 6; ++j) {
                // The 25 points lie at 1/6 to 5/6 of the box, off its edges: a box from x 100 that
                // is 300 wide gives 150, 200, 250, 300 and 350.
                const eng::Vec2 p{box.minX() + box.size.width * float(i) / 6.0f,
                                  box.minY() + box.size.height * float(j) / 6.0f};
                if (view.renderer.spriteCoversPoint(front, p)) spots.push_back(p);
            }
        // With no covered point the centre is used, which also keeps the draw below from an empty
        // range.
        if (spots.empty()) return windowCentre(front);
        return spots[static_cast<std::size_t>(m_choices.range(0, int(spots.size()) - 1))];
    }

    eng::Random& m_choices;
    int m_wantedBoat;
    int m_drops = 0;
    bool m_settle = false;
};

}  // namespace

PlayerFactory boatSelectionPlayer() {
    return [](eng::Random& choices) { return std::make_unique<BoatSelectionPlayer>(choices); };
}

}  // namespace tools
