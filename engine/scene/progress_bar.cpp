#include "engine/scene/progress_bar.hpp"

namespace eng {

std::unique_ptr<ProgressBar> ProgressBar::create(TexturePtr texture, std::string file) {
    auto bar = std::make_unique<ProgressBar>();
    if (texture) bar->setContentSize({float(texture->width()), float(texture->height())});
    if (file.empty() && texture) file = texture->name;
    bar->m_texture = std::move(texture);
    bar->m_file = std::move(file);
    return bar;
}

Rect ProgressBar::visibleRect() const {
    const Size size = contentSize();
    const float f = m_percentage / 100.0f;
    // An axis that changes with the percentage shows that fraction of it, grown out from the
    // midpoint; an axis that does not stays whole.
    const float rx = std::clamp(m_rate.x, 0.0f, 1.0f), ry = std::clamp(m_rate.y, 0.0f, 1.0f);
    const float mx = std::clamp(m_midpoint.x, 0.0f, 1.0f), my = std::clamp(m_midpoint.y, 0.0f, 1.0f);
    const float w = size.width * (rx * f + (1.0f - rx));
    const float h = size.height * (ry * f + (1.0f - ry));
    return {mx * (size.width - w), my * (size.height - h), w, h};
}

}  // namespace eng
