#include <cmath>

#include "engine/assets/asset_catalog.hpp"
#include "engine/scene/actions.hpp"
#include "engine/scene/interval_action.hpp"
#include "engine/scene/sprite.hpp"

namespace eng::act {

namespace {

class Animate : public IntervalAction {
public:
    Animate(std::vector<TexturePtr> frames, float delayPerFrame)
        : IntervalAction(delayPerFrame * float(frames.size())), m_frames(std::move(frames)) {}
    void begin() override { m_shown = -1; }
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(m_target);
        if (sprite == nullptr || m_frames.empty()) return;
        const int last = int(m_frames.size()) - 1;
        // Frame i shows during [i*d, (i+1)*d); the small bias keeps a boundary that the frame
        // steps reach only within rounding from showing its frame one step late.
        const int index = std::clamp(int(std::floor(double(t) * double(m_frames.size()) + 1e-5)), 0, last);
        if (index == m_shown) return;
        m_shown = index;
        sprite->setTexture(m_frames[std::size_t(index)]);
    }

private:
    std::vector<TexturePtr> m_frames;
    int m_shown = -1;
};

}  // namespace

ActionPtr animate(std::vector<TexturePtr> frames, float delayPerFrame) {
    return std::make_unique<Animate>(std::move(frames), delayPerFrame);
}

ActionPtr animate(AssetCatalog& assets, const std::vector<std::string>& files, float delayPerFrame) {
    std::vector<TexturePtr> frames;
    frames.reserve(files.size());
    for (const auto& f : files) frames.push_back(assets.texture(f));
    return animate(std::move(frames), delayPerFrame);
}

}  // namespace eng::act
