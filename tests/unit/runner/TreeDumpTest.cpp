/*
 * Builds small node trees, dumps them with runner::dumpTree and parses the JSON back, so the
 * checks look at values and not at the text's layout. One test pins the keys of a node and the way
 * its numbers are written, the other the order of the children and the text of labels.
 */
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/draw/Label.h"

#include "EngineTestFixture.h"
#include "TreeDump.h"

using engine::Node;

namespace {

class TreeDumpTest : public EngineTestFixture {
protected:
    // The returned Document owns the parsed values, so it must outlive each Value reference taken
    // from it. Parsing copies the strings, which is why the temporary dump text may go away at
    // once.
    rapidjson::Document dump(const Node* root) {
        rapidjson::Document document;
        document.Parse(runner::dumpTree(root).c_str());
        EXPECT_FALSE(document.HasParseError());
        return document;
    }
};

TEST_F(TreeDumpTest, EveryNodeHasTheFullShape) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->setName("Root");
    Node* panel = Node::create();
    panel->setName("Panel");
    panel->setTag(9);
    panel->setPosition(100.25f, 50);
    panel->setScale(2);
    panel->setContentSize(engine::Size(30, 40));
    panel->setOpacity(128);
    // A hidden node must still appear in the dump, together with its child.
    panel->setVisible(false);
    scene->addChild(panel);
    Node* inner = Node::create();
    // 0.1f is not exactly 0.1: widened to double it is about 0.100000001, so this value shows
    // whether the dump rounds.
    inner->setPosition(10, 0.1f);
    panel->addChild(inner);

    rapidjson::Document tree = dump(scene.get());
    ASSERT_TRUE(tree.IsObject());
    EXPECT_STREQ(tree["class"].GetString(), "Scene");
    EXPECT_STREQ(tree["name"].GetString(), "Root");
    ASSERT_EQ(tree["children"].Size(), 1u);

    const rapidjson::Value& p = tree["children"][0];
    for (const char* key :
         {"class", "name", "tag", "visible", "position", "world", "size", "opacity", "children"}) {
        EXPECT_TRUE(p.HasMember(key)) << key;
    }
    EXPECT_FALSE(p.HasMember("text"));  // plain nodes show no text
    EXPECT_STREQ(p["class"].GetString(), "Node");
    EXPECT_EQ(p["tag"].GetInt(), 9);
    EXPECT_FALSE(p["visible"].GetBool());
    EXPECT_DOUBLE_EQ(p["position"][0].GetDouble(), 100.25);
    EXPECT_DOUBLE_EQ(p["size"][1].GetDouble(), 40);
    EXPECT_EQ(p["opacity"].GetInt(), 128);

    // The world position goes through the ancestors; floats are written rounded.
    const rapidjson::Value& i = p["children"][0];
    EXPECT_DOUBLE_EQ(i["position"][1].GetDouble(), 0.1);
    // The panel's scale applies to the inner position: x is 100.25 + 2 * 10 = 120.25 and y is 50 +
    // 2 * 0.1 = 50.2. Adding the positions alone would give 110.25 for x.
    EXPECT_DOUBLE_EQ(i["world"][0].GetDouble(), 120.25);
    EXPECT_DOUBLE_EQ(i["world"][1].GetDouble(), 50.2);
}

TEST_F(TreeDumpTest, ChildrenComeInDrawingOrderAndLabelsShowTheirText) {
    engine::RefPtr<Node> root = Node::create();
    auto named = [&](const char* name, int z) {
        Node* node = Node::create();
        node->setName(name);
        root->addChild(node, z);
    };
    // The nodes are added as Front, Back, Status, Middle, so the dump has to order them by z: -1,
    // 0, 0, 3. Status and Middle share z 0 and keep the order in which they were added.
    named("Front", 3);
    named("Back", -1);
    engine::Label* label = engine::Label::createWithSystemFont("已点击 1", "Sans", 20);
    label->setName("Status");
    root->addChild(label, 0);
    named("Middle", 0);

    rapidjson::Document tree = dump(root.get());
    const rapidjson::Value& children = tree["children"];
    // Fatal on a mismatch, because the loop below indexes four children and rapidjson does not
    // allow an index past the end.
    ASSERT_EQ(children.Size(), 4u);
    const char* order[] = {"Back", "Status", "Middle", "Front"};
    for (rapidjson::SizeType k = 0; k < 4; ++k) {
        EXPECT_STREQ(children[k]["name"].GetString(), order[k]);
    }
    EXPECT_STREQ(children[1]["class"].GetString(), "Label");
    EXPECT_STREQ(children[1]["text"].GetString(), "已点击 1");
}

}  // namespace
