#include "kit/zone_drag.hpp"

#include "engine/scene/actions.hpp"
#include "engine/scene/sprite.hpp"

namespace kit {

ZoneDrag::ZoneDrag(eng::Sprite* sprite, const ZoneDragDef& def) : m_sprite(sprite), m_def(def) {}

bool ZoneDrag::pickUp(eng::Vec2 point) {
    if (!m_sprite || m_dragging || m_delivered) return false;
    if (m_returning && m_def.refuseWhileReturning) return false;
    if (!m_sprite->boundingBox().containsPoint(point)) return false;
    // Caught on its way home (where that is allowed): the finger has it now, not the jump.
    m_sprite->stopAllActions();
    m_returning = false;
    if (m_def.snapToFinger) m_sprite->setPosition(point);
    m_sprite->setLocalZOrder(m_def.draggedZ);
    m_dragging = true;
    return true;
}

void ZoneDrag::follow(eng::Vec2 point) {
    if (m_dragging) m_sprite->setPosition(point);
}

ZoneDrag::Drop ZoneDrag::drop(const eng::Rect& zone, std::function<void()> onHome) {
    using namespace eng::act;
    if (!m_dragging) return Drop::NotDragging;
    m_dragging = false;
    if (m_sprite->boundingBox().intersectsRect(zone)) {
        m_delivered = true;
        return Drop::Hit;
    }
    m_returning = true;
    // The callback holds `this`, so the object must stay alive at the same address until the jump
    // ends.
    m_sprite->runAction(seq(jumpTo(m_def.returnSeconds, m_def.home, m_def.returnHeight, 1), callFunc([this, onHome] {
                                m_sprite->setLocalZOrder(m_def.restZ);
                                m_returning = false;
                                // Runs last, when the sprite can already be picked up again.
                                if (onHome) onHome();
                            })));
    return Drop::Miss;
}

}  // namespace kit
