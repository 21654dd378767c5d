// Random scenes of sprites, groups, segments and bars, changed at random from frame to frame:
// every frame brought up to date by redrawing what changed must match a whole redraw, and no
// pixel may change outside the parts reported. The damage of every frame must cover what was
// added to it with rectangles that lie in the frame and never overlap.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/damage.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/draw_node.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

namespace {

using namespace eng;

// The input as a stream of choices; past its end every choice is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // n must be at least 1. One byte is drawn, so the result never passes 255 even for a larger n:
    // below(260) gives 0 to 255.
    int below(int n) { return byte() % n; }
    // From lo to hi in 256 steps.
    float between(float lo, float hi) { return lo + (hi - lo) * float(byte()) / 255.0f; }
    // Ends the frame loop of checkRedraws early, so a short input does not run on through frames
    // that are made of zeros alone.
    bool done() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// change() picks from this list with below(6), so the number there must follow its length.
constexpr BlendFactor kFactors[] = {BlendFactor::Zero,     BlendFactor::One,
                                    BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
                                    BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha};

TexturePtr makeTexture(Bytes& in) {
    auto texture = std::make_shared<Texture>();
    const int w = 1 + in.below(14), h = 1 + in.below(14);
    texture->image = Image(w, h);
    for (std::uint32_t& p : texture->image.pixels) {
        // Premultiplied, with clear borders now and then so that cropping keeps a part.
        const std::uint32_t a = in.below(3) == 0 ? 0 : in.byte();
        // Each colour channel is drawn from 0 to a, because a premultiplied channel may not exceed
        // its alpha: a = 100 allows 0 to 100, and a = 0 leaves the pixel clear.
        p = a << 24 | std::uint32_t(in.below(int(a) + 1)) << 16 | std::uint32_t(in.below(int(a) + 1)) << 8 |
            std::uint32_t(in.below(int(a) + 1));
    }
    texture->nearest = in.below(2) == 0;
    if (in.below(2) == 0) cropToVisible(*texture);
    return texture;
}

// A scene under a director that the input builds and then alters. The tree holds the nodes, while
// m_nodes keeps plain pointers to those that change() may pick, so a node that leaves the tree
// must leave the list as well.
class World {
public:
    // The order matters: addNode() picks a parent from m_nodes and a picture from m_textures by
    // remainder, so neither may be empty when it first runs. That is why the scene is listed and
    // the textures are made before the first node.
    World(Bytes& in) : m_in(in) {
        auto scene = std::make_unique<Scene>();
        m_scene = scene.get();
        m_nodes.push_back(m_scene);
        for (int i = 0; i < 4; ++i) m_textures.push_back(makeTexture(in));
        // An opaque backdrop under some scenes, so clear pixels show black or the backdrop.
        if (in.below(2) == 0) {
            auto back = std::make_shared<Texture>();
            back->image = Image(8, 6, 0xff3366ccu);
            // 8 by 6 pixels at scale 8 make 64 by 48, the design size, and (32, 24) is its middle.
            // The backdrop is not put in m_nodes, so change() never picks it, though it still
            // follows changes to the scene.
            Sprite* s = m_scene->addChild(Sprite::createWithTexture(back), -10);
            s->setScale(8);
            s->setPosition(32, 24);
        }
        const int count = 2 + in.below(12);
        for (int i = 0; i < count; ++i) addNode();
        m_director.setDesignResolutionSize({64, 48}, ResolutionPolicy::ExactFit);
        // Moving the unique_ptr hands over the scene without moving the object, so m_scene and the
        // first entry of m_nodes still point to it.
        m_director.runWithScene(std::move(scene));
    }

    Director& director() { return m_director; }

    // Makes one change to one listed node, which may be the scene itself. A case meant for another
    // kind of node does nothing, as its dynamic_cast gives null; the bytes that picked the node
    // and the case are used up all the same.
    void change() {
        Node* node = m_nodes[std::size_t(m_in.below(int(m_nodes.size())))];
        auto* sprite = dynamic_cast<Sprite*>(node);
        switch (m_in.below(16)) {
        case 0: node->setPosition(m_in.between(-20, 84), m_in.between(-20, 68)); break;
        case 1: node->setPosition(node->position() + Vec2{m_in.between(-2, 2), m_in.between(-2, 2)}); break;
        case 2: node->setScale(m_in.between(-3, 3), m_in.between(-3, 3)); break;
        case 3: node->setRotation(m_in.between(-360, 360)); break;
        case 4: node->setOpacity(m_in.byte()); break;
        case 5: node->setVisible(!node->isVisible()); break;
        case 6: node->setLocalZOrder(m_in.below(5) - 2); break;
        case 7: node->setGlobalZOrder(float(m_in.below(3))); break;
        case 8: node->setAnchorPoint({m_in.between(0, 1), m_in.between(0, 1)}); break;
        case 9:
            if (sprite) sprite->setTexture(m_textures[std::size_t(m_in.below(int(m_textures.size())))]);
            break;
        case 10:
            if (sprite) sprite->setColor({m_in.byte(), m_in.byte(), m_in.byte()});
            break;
        case 11:
            if (sprite) {
                sprite->setFlippedX(m_in.below(2) == 0);
                sprite->setFlippedY(m_in.below(2) == 0);
            }
            break;
        case 12:
            if (sprite) sprite->setBlendFunc({kFactors[m_in.below(6)], kFactors[m_in.below(6)]});
            break;
        case 13:
            if (auto* bar = dynamic_cast<ProgressBar*>(node)) bar->setPercentage(m_in.between(0, 100));
            if (auto* lines = dynamic_cast<DrawNode*>(node)) addSegment(*lines);
            break;
        case 14: addNode(); break;
        // Only 15 gets here, so removals and additions are equally likely choices and the scene
        // neither empties nor grows steadily.
        default: remove(node); break;
        }
    }

private:
    // The parent may be any listed node, so trees nest to any depth and a change to one node can
    // move a whole subtree.
    void addNode() {
        Node* parent = m_nodes[std::size_t(m_in.below(int(m_nodes.size())))];
        std::unique_ptr<Node> node;
        switch (m_in.below(6)) {
        case 0: node = std::make_unique<Node>(); break;
        case 1: {
            auto lines = DrawNode::create();
            addSegment(*lines);
            node = std::move(lines);
            break;
        }
        case 2: {
            auto bar = ProgressBar::create(m_textures[std::size_t(m_in.below(int(m_textures.size())))]);
            bar->setMidpoint({m_in.between(0, 1), m_in.between(0, 1)});
            bar->setBarChangeRate({float(m_in.below(2)), float(m_in.below(2))});
            bar->setPercentage(m_in.between(0, 100));
            node = std::move(bar);
            break;
        }
        // Takes 3, 4 and 5, so half of the six choices make a sprite.
        default: node = Sprite::createWithTexture(m_textures[std::size_t(m_in.below(int(m_textures.size())))]); break;
        }
        node->setPosition(m_in.between(-10, 74), m_in.between(-10, 58));
        if (m_in.below(3) == 0) node->setScale(m_in.between(0.2f, 4), m_in.between(0.2f, 4));
        if (m_in.below(4) == 0) node->setRotation(m_in.between(0, 360));
        // addChild takes ownership and gives back the plain pointer that the list needs; the
        // z-order runs from -2 to 2, so children fall on both sides of zero.
        m_nodes.push_back(parent->addChild(std::move(node), m_in.below(5) - 2));
    }

    void addSegment(DrawNode& lines) {
        if (m_in.below(4) == 0) lines.clear();
        lines.drawSegment({m_in.between(-5, 70), m_in.between(-5, 50)}, {m_in.between(-5, 70), m_in.between(-5, 50)},
                          m_in.between(0, 6), {m_in.between(0, 1), m_in.between(0, 1), m_in.between(0, 1), m_in.between(0, 1)});
    }

    // Removes the node and its subtree from the world's list, then from the scene.
    void remove(Node* node) {
        // The scene is the root and stays, which also keeps m_nodes from becoming empty: below(0)
        // would divide by zero.
        if (node == m_scene) return;
        std::vector<Node*> gone{node};
        // The vector grows while it is walked, so the loop uses an index; push_back may move the
        // storage and would break an iterator. A node with children a and b, where a has a child
        // c, gives node, a, b, c.
        for (std::size_t i = 0; i < gone.size(); ++i)
            for (const auto& c : gone[i]->children()) gone.push_back(c.get());
        // Runs before removeFromParent(), while the nodes are still in the tree, so the list holds
        // no pointer into the subtree once it is taken out.
        std::erase_if(m_nodes, [&](Node* n) { return std::find(gone.begin(), gone.end(), n) != gone.end(); });
        node->removeFromParent();
    }

    // Held by reference: the stream must outlive the world, and checkRedraws goes on drawing from
    // the same one.
    Bytes& m_in;
    Director m_director;
    Scene* m_scene = nullptr;
    std::vector<Node*> m_nodes;
    std::vector<TexturePtr> m_textures;
};

// The right and bottom edges are excluded: a rectangle from x0 = 0 to x1 = 10 holds x = 9 but not
// x = 10.
bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

void checkRedraws(Bytes& in) {
    World world(in);
    // Each renderer keeps to its own image, so the one that updates builds on its last frame and
    // the other gives the picture to compare with.
    Renderer updated, whole;
    // The design canvas stretched or squeezed over the frame, as on any window.
    static constexpr int kSizes[][2] = {{64, 48}, {96, 40}, {37, 61}};
    const auto& size = kSizes[in.below(3)];
    Image frame(size[0], size[1]), expected(size[0], size[1]), last;
    // The first frame runs even when the input is used up, so the starting scene is checked at
    // least once; after that the loop ends with the input or at 40 frames.
    for (int f = 0; f < 40 && !(f > 0 && in.done()); ++f) {
        const int changes = in.below(4);
        for (int c = 0; c < changes; ++c) world.change();
        world.director().tick(1.0 / 60);
        // Copied before updateFrame() draws over the frame, as the check below needs the pixels
        // from before the update.
        last = frame;
        const FrameChanges& changed = updated.updateFrame(world.director(), frame);
        whole.renderFrame(world.director(), expected);
        if (frame.pixels != expected.pixels) std::abort();
        // With the whole frame reported as changed, any pixel may differ from the last frame, so
        // there are no parts to hold it to.
        if (changed.whole) continue;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.at(x, y) != last.at(x, y) && !inside(changed.rects, x, y)) std::abort();
    }
}

void checkDamage(Bytes& in) {
    // The frame is 40 to 239 wide and 30 to 229 high, while the rectangles start anywhere from -10
    // to 245, so some cross its edges or miss it altogether.
    const PixelRect frame{0, 0, 40 + in.below(200), 30 + in.below(200)};
    Damage damage(frame);
    std::vector<PixelRect> added;
    const int count = in.below(64);
    for (int i = 0; i < count; ++i) {
        const int x = in.below(260) - 10, y = in.below(260) - 10;
        // A side is 0 to 15 or 0 to 199 long, which mixes small and large rectangles; a side of 0
        // makes an empty one.
        added.push_back({x, y, x + in.below(in.below(2) ? 16 : 200), y + in.below(in.below(2) ? 16 : 200)});
        damage.add(added.back());
    }
    const std::vector<PixelRect>& rects = damage.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& a = rects[i];
        if (a.empty() || a.x0 < frame.x0 || a.y0 < frame.y0 || a.x1 > frame.x1 || a.y1 > frame.y1) std::abort();
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const PixelRect& b = rects[j];
            // The strict comparisons let rectangles touch: one ending at x1 = 10 and one starting
            // at x0 = 10 share no pixel and pass.
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) std::abort();
        }
    }
    // Each added rectangle is cut to the frame first, since nothing outside it has to be covered;
    // an empty one leaves the loops without a pixel to test.
    for (const PixelRect& r : added)
        for (int y = std::max(r.y0, frame.y0); y < std::min(r.y1, frame.y1); ++y)
            for (int x = std::max(r.x0, frame.x0); x < std::min(r.x1, frame.x1); ++x)
                if (!inside(rects, x, y)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // A first byte divisible by 4 goes to the damage check, and so does an empty input, which
    // reads as 0.
    if (in.below(4) == 0) checkDamage(in);
    else checkRedraws(in);
    return 0;
}
