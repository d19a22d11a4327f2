/*
 * Checks the order in which findDescendantByName searches a tree: level by level, earlier siblings
 * first, without considering the node it is called on. The trees are small and need no director or
 * running scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"

using engine::Node;

namespace {

// Attaches the new node to parent, which must not be null; the returned pointer is only borrowed
// from the tree.
Node* named(const std::string& name, Node* parent) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

}  // namespace

// root ─┬─ a ── deep "x" ── "y"
//       └─ b ─┬─ "x" (shallower, but in the later branch)
//             └─ "y"
TEST(NodeSearchTest, TheNearestDepthWinsOverTheEarlierBranch) {
    engine::RefPtr<Node> root(Node::create());
    Node* a = named("a", root.get());
    Node* b = named("b", root.get());
    // Sits three levels below root, against two for the "x" under b. A depth-first search would go
    // through a and meet this one first.
    Node* deepX = named("x", named("a1", a));
    named("y", deepX);
    Node* shallowX = named("x", b);
    Node* shallowY = named("y", b);

    EXPECT_EQ(root->findDescendantByName("x"), shallowX);
    EXPECT_EQ(root->findDescendantByName("y"), shallowY);
    // Searching from a covers only its own branch, so the deep node is now the nearest.
    EXPECT_EQ(a->findDescendantByName("x"), deepX);
}

TEST(NodeSearchTest, AtOneDepthTheFirstChildWinsAndTheNodeItselfIsNoCandidate) {
    engine::RefPtr<Node> root(Node::create());
    root->setName("same");
    Node* first = named("same", root.get());
    named("same", root.get());

    EXPECT_EQ(root->findDescendantByName("same"), first);
    // The node has the name itself but no children, so the result is null.
    EXPECT_EQ(first->findDescendantByName("same"), nullptr);
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);
}

TEST(NodeSearchTest, TheTypedLookupIsNullForANodeOfAnotherClass) {
    engine::RefPtr<Node> root(Node::create());
    named("plain", root.get());
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setName("picture");
    root->addChild(sprite);

    EXPECT_EQ(root->findDescendantByName<engine::Sprite*>("picture"), sprite);
    // The name matches, but the node found is a plain Node and not a Sprite, so the typed form
    // gives null.
    EXPECT_EQ(root->findDescendantByName<engine::Sprite*>("plain"), nullptr);
}
