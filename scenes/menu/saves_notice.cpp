#include "scenes/menu/saves_notice.hpp"

#include <cmath>
#include <numbers>

#include "engine/scene/draw_node.hpp"
#include "engine/scene/label.hpp"
#include "kit/talking_cloud.hpp"

namespace {

constexpr eng::Vec2 kIconAt{400, 30};
constexpr float kStarRadius = 16.0f;
constexpr eng::Vec2 kTextAt{426, 30};  // left edge, middle of the line
constexpr float kTextSize = 20.0f;
constexpr const char* kText = "Stickers won will not be kept: the game cannot save";
constexpr int kNoticeZ = 10;

constexpr eng::Color4F kOutline{0.1f, 0.1f, 0.15f, 0.9f};
constexpr eng::Color4F kStar{1.0f, 0.85f, 0.25f, 1.0f};
constexpr eng::Color4F kCross{0.9f, 0.2f, 0.15f, 1.0f};

eng::Vec2 starPoint(int i) {
    // Five points and five dents, the first point straight up.
    const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const float r = i % 2 == 0 ? kStarRadius : kStarRadius * 0.45f;
    return {r * float(std::cos(angle)), r * float(std::sin(angle))};
}

void drawCrossedStar(eng::DrawNode& icon) {
    for (const auto& [radius, color] : {std::pair{3.5f, kOutline}, std::pair{2.0f, kStar}})
        for (int i = 0; i < 10; ++i) icon.drawSegment(starPoint(i), starPoint(i + 1), radius, color);
    const eng::Vec2 a{-kStarRadius, -kStarRadius}, b{kStarRadius, kStarRadius};
    icon.drawSegment(a, b, 4.0f, kOutline);
    icon.drawSegment(a, b, 2.5f, kCross);
}

}  // namespace

eng::Node* addSavesNotice(eng::AssetCatalog& assets, eng::Node& menu) {
    eng::Node* notice = menu.addChild(std::make_unique<eng::Node>(), kNoticeZ);
    eng::DrawNode* icon = notice->addChild(eng::DrawNode::create());
    icon->setPosition(kIconAt);
    drawCrossedStar(*icon);
    auto text = eng::Label::createWithTTF(assets, kText, kit::kFont, kTextSize);
    text->setTextColor({255, 255, 255, 255});
    text->setAnchorPoint({0.0f, 0.5f});
    text->setPosition(kTextAt);
    notice->addChild(std::move(text));
    return notice;
}
