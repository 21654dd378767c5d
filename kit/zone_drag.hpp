#pragma once

#include <functional>

#include "engine/core/geometry.hpp"

namespace eng {
class Sprite;
}  // namespace eng

namespace kit {

// How a draggable sprite rests, rides the finger and comes back.
struct ZoneDragDef {
    eng::Vec2 home{};             // where it rests, and where a miss sends it back to
    int restZ = 0;                // its z while resting
    int draggedZ = 100;           // its z while on the finger
    float returnSeconds = 0.5f;   // the jump home after a miss
    float returnHeight = 50.0f;
    // A sprite on its way home cannot be caught: caught mid-jump it would ride the finger
    // while the jump still moves it, and could end up shown in two places.
    bool refuseWhileReturning = true;
    // Its centre jumps to the finger at touch-down; otherwise it keeps its place until the
    // finger first moves.
    bool snapToFinger = true;
};

// The drag-to-a-zone of the errands and deliveries: the child picks a sprite up by touching
// its box, its centre follows the finger, and on lifting its box is tested against a drop zone. A miss
// sends it home with a short jump; a hit is final: the sprite is never picked up again, so a
// second tap cannot deliver twice.
class ZoneDrag {
public:
    enum class Drop { NotDragging, Hit, Miss };

    ZoneDrag() = default;
    ZoneDrag(eng::Sprite* sprite, const ZoneDragDef& def);

    // A touch began at `point` (the sprite's parent space): picks the sprite up when the point
    // lies in its box and it may be taken. Returns whether it was picked up.
    bool pickUp(eng::Vec2 point);
    // The finger moved: the sprite follows it while dragged.
    void follow(eng::Vec2 point);
    // The finger lifted: Hit when the sprite's box meets `zone` (a corner is enough), Miss
    // otherwise (the sprite jumps home, back at its rest z, and then `onHome` runs).
    Drop drop(const eng::Rect& zone, std::function<void()> onHome = {});

    bool isDragging() const { return m_dragging; }
    bool isReturning() const { return m_returning; }
    bool isDelivered() const { return m_delivered; }
    eng::Sprite* sprite() const { return m_sprite; }
    const ZoneDragDef& def() const { return m_def; }

private:
    eng::Sprite* m_sprite = nullptr;
    ZoneDragDef m_def{};
    bool m_dragging = false;
    bool m_returning = false;
    bool m_delivered = false;
};

}  // namespace kit
