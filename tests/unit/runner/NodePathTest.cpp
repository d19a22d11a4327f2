/*
 * Checks how a textual node path is parsed and matched against a scene, and how a path is made
 * from a node. The fixture builds small trees under a scene named "Root", and the resolve helper
 * parses a path and looks it up there. Several nodes may match one path, so many tests are about
 * which wins: visible nodes come before hidden ones, then those drawn on top. The parser tests
 * need no scene and therefore do without the fixture.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include "EngineTestFixture.h"
#include "NodePath.h"

using engine::Node;
using runner::NodePath;

namespace {

class NodePathTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        _scene = engine::Scene::create();
        _scene->setName("Root");
    }

    // Siblings with equal z stack in the order they are added, so the order of add calls matters
    // in these tests.
    Node* add(Node* parent, const std::string& name, int z = 0, int tag = -1) {
        Node* node = Node::create();
        node->setName(name);
        node->setTag(tag);
        parent->addChild(node, z);
        return node;
    }

    // Returns null when the path is well formed but matches nothing. A malformed path also marks
    // the test as failed.
    Node* resolve(const std::string& text) {
        NodePath path;
        std::string error;
        EXPECT_TRUE(NodePath::parse(text, &path, &error)) << text << ": " << error;
        return path.resolve(_scene.get());
    }

    // The scene is not handed to the director here, so this reference is what keeps it and its
    // tree alive during a test.
    engine::RefPtr<engine::Scene> _scene;
};

TEST_F(NodePathTest, TopmostCandidateComesFirst) {
    // Same name everywhere: the one drawn last (nearest the finger) wins.
    Node* early = add(_scene.get(), "Twin");
    Node* late = add(_scene.get(), "Twin");
    EXPECT_EQ(resolve("Twin"), late);

    // A higher z beats a later addition: 5 wins over 1 although the other node was added last.
    Node* raised = add(_scene.get(), "Raised", 5);
    Node* laterButLower = add(_scene.get(), "Raised", 1);
    EXPECT_EQ(resolve("Raised"), raised);
    (void)early;
    (void)laterButLower;

    // A child at z >= 0 is above its parent; one at z < 0 is below it.
    Node* parent = add(_scene.get(), "Stack", 10);
    Node* above = add(parent, "Stack", 0);
    EXPECT_EQ(resolve("Stack"), above);
    Node* other = add(_scene.get(), "Under", 11);
    add(other, "Under", -1);
    EXPECT_EQ(resolve("Under"), other);
}

TEST_F(NodePathTest, FindAllListsCandidatesInTouchOrder) {
    Node* a = add(_scene.get(), "Item", 0);
    Node* b = add(_scene.get(), "Item", 2);
    Node* c = add(a, "Item", -1);
    Node* d = add(a, "Item", 1);
    NodePath path;
    std::string error;
    ASSERT_TRUE(NodePath::parse("Item", &path, &error));
    // b leads with z 2. Then comes the subtree of a, from top to bottom: d at z 1, a itself, and c
    // at z -1 behind its parent.
    std::vector<Node*> expected = {b, d, a, c};
    EXPECT_EQ(path.findAll(_scene.get()), expected);
}

TEST_F(NodePathTest, VisibleCandidateWinsOverHiddenOne) {
    Node* lower = add(_scene.get(), "Button");
    Node* hiddenParent = add(_scene.get(), "Panel", 3);
    Node* covered = add(hiddenParent, "Button");
    // The button's own flag stays set. It counts as hidden because an ancestor is, which
    // isVisibleOnScreen confirms below.
    hiddenParent->setVisible(false);
    // The topmost candidate is inside a hidden panel, so the visible one below wins.
    EXPECT_EQ(resolve("Button"), lower);

    // Only hidden candidates: the topmost of them is still found.
    lower->setVisible(false);
    EXPECT_EQ(resolve("Button"), covered);
    EXPECT_FALSE(runner::isVisibleOnScreen(covered));
}

TEST_F(NodePathTest, DirectChildAndAnyDepthSeparators) {
    Node* menu = add(_scene.get(), "Menu");
    Node* row = add(menu, "Row");
    Node* deep = add(row, "Go");
    Node* direct = add(_scene.get(), "Go");

    // A double slash matches at any depth below, a single one just direct children. The first
    // element may match anywhere in the tree, so a leading double slash, as in "//Row", changes
    // nothing.
    EXPECT_EQ(resolve("Menu//Go"), deep);
    EXPECT_EQ(resolve("Menu/Row/Go"), deep);
    EXPECT_EQ(resolve("Menu/Go"), nullptr);  // not a direct child
    EXPECT_EQ(resolve("Root/Go"), direct);   // the scene itself is a candidate
    EXPECT_EQ(resolve("//Row"), row);
    EXPECT_EQ(resolve("Root//Menu//Go"), deep);
    EXPECT_EQ(resolve("Missing"), nullptr);
}

TEST_F(NodePathTest, ClassAndTagElements) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName("Hud");
    _scene->addChild(layer);
    Node* tagged = add(layer, "Coin", 0, 42);
    Node* otherTag = add(_scene.get(), "Coin", 0, 7);

    EXPECT_EQ(resolve("@Layer"), layer);
    EXPECT_EQ(resolve("@Scene"), _scene.get());
    EXPECT_EQ(resolve("#42"), tagged);
    EXPECT_EQ(resolve("@Layer/#42"), tagged);
    // The node with tag 7 hangs directly under the scene, so it is not found below the layer.
    EXPECT_EQ(resolve("@Layer/#7"), nullptr);
    EXPECT_EQ(resolve("#7"), otherTag);
    EXPECT_EQ(resolve("@Layer//Coin"), tagged);
    EXPECT_EQ(resolve("@engine::Layer"), nullptr);  // class names carry no namespace
}

TEST(NodePathParse, RejectsMalformedPaths) {
    // Covers empty text, separators without an element after them, a single leading slash, three
    // slashes in a row, empty class or tag elements, and tags that are not whole numbers.
    const char* bad[] = {"", "A/", "A//", "/A", "A///B", "@", "#", "#x", "#1.5", "A/@/B"};
    for (const char* text : bad) {
        NodePath path;
        std::string error;
        EXPECT_FALSE(NodePath::parse(text, &path, &error)) << "\"" << text << "\"";
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(NodePathParse, SplitsElementsWithTheirSeparators) {
    NodePath path;
    std::string error;
    // Each separator is stored with the element that follows it: the single slash leaves anyDepth
    // false on "@Menu", the double one sets it on "#-3". The markers select the kind, and tags may
    // be negative.
    ASSERT_TRUE(NodePath::parse("Root/@Menu//#-3", &path, &error)) << error;
    ASSERT_EQ(path.elements().size(), 3u);
    EXPECT_EQ(path.elements()[0].kind, NodePath::Element::Kind::NAME);
    EXPECT_EQ(path.elements()[1].kind, NodePath::Element::Kind::CLASS);
    EXPECT_FALSE(path.elements()[1].anyDepth);
    EXPECT_EQ(path.elements()[2].kind, NodePath::Element::Kind::TAG);
    EXPECT_EQ(path.elements()[2].tag, -3);
    EXPECT_TRUE(path.elements()[2].anyDepth);
}

TEST_F(NodePathTest, WorldCentreFollowsTheAncestors) {
    Node* parent = add(_scene.get(), "Parent");
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = add(parent, "Child");
    child->setContentSize(engine::Size(40, 20));
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    // The anchor puts the child's centre on its position, so its size does not matter. The
    // parent's scale and position then give 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220.
    runner::WorldCentre centre = runner::worldCentreOf(child);
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 220);
}

TEST_F(NodePathTest, PathToIsTheShortestThatResolvesBack) {
    Node* panel = add(_scene.get(), "Panel");
    Node* field = add(panel, "Field");
    Node* hidden = add(panel, "Twin");
    Node* other = add(_scene.get(), "Other");
    // Lies above the other twin because its parent was added after the panel, so the bare name
    // resolves to this one.
    Node* top = add(other, "Twin");
    engine::Layer* nameless = engine::Layer::create();
    panel->addChild(nameless);
    EXPECT_EQ(runner::pathTo(field, _scene.get()), "Field");
    // The topmost of two namesakes is named alone, the other takes its parent.
    EXPECT_EQ(runner::pathTo(top, _scene.get()), "Twin");
    EXPECT_EQ(runner::pathTo(hidden, _scene.get()), "Panel/Twin");
    // Without a name the class is used, which is enough while this is the sole layer in the scene.
    EXPECT_EQ(runner::pathTo(nameless, _scene.get()), "@Layer");
    // Nameless twins under a nameless parent have no path.
    Node* box = Node::create();
    _scene->addChild(box);
    Node* first = Node::create();
    box->addChild(first);
    box->addChild(Node::create());
    // The second child was added later and lies above the first, so a class path would lead to
    // another node. The result is then an empty string, not a path to the wrong node.
    EXPECT_EQ(runner::pathTo(first, _scene.get()), "");
}

}  // namespace
