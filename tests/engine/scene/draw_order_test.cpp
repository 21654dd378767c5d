/*
 * Builds small node trees from tables and compares the order drawOrder returns, written as names
 * joined by spaces. Siblings sort by local z and then arrival, negative z goes before the parent,
 * and global z then reorders single nodes across the whole tree.
 */
#include "engine/scene/draw_order.hpp"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace eng {
namespace {

// Builds a tree from (name, parent, local z, global z) rows, in arrival order.
struct Tree {
    // A parent's row must come before its children's, because an unknown parent name makes
    // nodes.at throw. Names must be unique, or a later row takes over the map entry.
    struct Row {
        const char* name;
        const char* parent;
        int z;
        float globalZ;
    };
    Node root;
    std::map<std::string, Node*> nodes;

    explicit Tree(std::initializer_list<Row> rows) {
        // The map points into this very object, so a Tree must not be copied or moved. The case
        // table builds each one in place.
        nodes["root"] = &root;
        root.setName("root");
        for (const Row& r : rows) {
            Node* n = nodes.at(r.parent)->addChild(std::make_unique<Node>(), r.z);
            n->setName(r.name);
            n->setGlobalZOrder(r.globalZ);
            nodes[r.name] = n;
        }
    }
    std::string order(bool includeHidden = false) const {
        std::string out;
        for (const Node* n : drawOrder(root, includeHidden)) out += (out.empty() ? "" : " ") + n->name();
        return out;
    }
};

TEST(DrawOrder, LocalZArrivalAndGlobalZ) {
    struct Case {
        const char* what;
        Tree tree;
        const char* expected;
    };
    // In the last case the walk by local z gives root, package, shadow, snapshot, hull. Sorting by
    // global z must be stable: root and hull (0) come first, then shadow before snapshot (both 5),
    // then package (6).
    const Case cases[] = {
        {"arrival breaks ties", Tree{{"a", "root", 0, 0}, {"b", "root", 0, 0}, {"c", "root", 0, 0}}, "root a b c"},
        {"local z sorts siblings", Tree{{"a", "root", 3, 0}, {"b", "root", 1, 0}, {"c", "root", 2, 0}}, "root b c a"},
        {"negative z goes behind the parent",
         Tree{{"hull", "root", 0, 0}, {"shadow", "hull", -1, 0}, {"deck", "hull", 4, 0}, {"wake", "hull", -2, 0}},
         "root wake shadow hull deck"},
        {"subtrees stay together", Tree{{"a", "root", 0, 0}, {"a1", "a", 0, 0}, {"b", "root", 0, 0}, {"b1", "b", 0, 0}},
         "root a a1 b b1"},
        // Only the node itself moves with its global z; its children keep theirs.
        {"global z lifts one node",
         Tree{{"ring", "root", 0, 3}, {"ringChild", "ring", 0, 0}, {"sea", "root", 5, 0}, {"boat", "root", 9, 0}},
         "root ringChild sea boat ring"},
        {"global z below zero", Tree{{"a", "root", 0, 0}, {"b", "root", 0, -1}}, "b root a"},
        {"equal global z keeps scene order",
         Tree{{"package", "root", 0, 6}, {"shadow", "package", 0, 5}, {"snapshot", "root", 1, 5}, {"hull", "root", 1, 0}},
         "root hull shadow snapshot package"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.tree.order(), c.expected) << c.what;
}

TEST(DrawOrder, HiddenNodesHideTheirSubtreeUnlessAsked) {
    Tree tree{{"a", "root", 0, 0}, {"a1", "a", 0, 0}, {"a2", "a", -1, 0}, {"b", "root", 0, 0}};
    tree.nodes["a"]->setVisible(false);
    EXPECT_EQ(tree.order(), "root b");
    // Asking for hidden nodes brings back the whole subtree in its usual place, with a2 before its
    // parent because of its local z of -1.
    EXPECT_EQ(tree.order(true), "root a2 a a1 b");
    tree.root.setVisible(false);
    EXPECT_EQ(tree.order(), "");
}

}  // namespace
}  // namespace eng
