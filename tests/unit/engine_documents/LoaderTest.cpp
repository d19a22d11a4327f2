/*
 * Checks how the loader turns a document into a node tree: which properties reach plain nodes, how
 * a registered reader builds a custom class, how documents embed one another, and what is logged
 * on failure. ProbeLayer sets values in its own init and records when children arrive, which shows
 * that the document is applied after construction. ProbeLayerReader is a shared instance that
 * counts the nodes it makes and is purged after each test, so that no count carries over. Tests
 * that care about errors compare the number of captured log lines too, so one extra message fails
 * them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrame.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include "DocumentFixture.h"

using namespace engine;

namespace {

// A game class with a reader: init adds a child and sets properties the document may replace.
class ProbeLayer : public Layer {
public:
    ENGINE_CREATE_FUNC(ProbeLayer)

    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setPosition(1, 1);
        setOpacity(10);
        setTag(99);
        addChild(Node::create(), 0, "FromInit");
        // Set last, so a child added by init itself is recorded as false and one added later as
        // true.
        _initDone = true;
        return true;
    }
    // Records the moment of each addition before passing the child on. The child init adds by name
    // is expected in the record as well, so the named overload has to end up in this one.
    void addChild(Node* child, int localZOrder) override {
        childrenAddedAfterInit.push_back(_initDone);
        Layer::addChild(child, localZOrder);
    }
    using Layer::addChild;

    std::vector<bool> childrenAddedAfterInit;

private:
    bool _initDone = false;
};

class ProbeLayerReader : public NodeReader {
public:
    // Makes the reader on demand, so a call after purge returns a new one whose count starts at 0.
    static ProbeLayerReader* getInstance() {
        if (!s_instance) {
            s_instance = new ProbeLayerReader();
        }
        return s_instance;
    }
    static void purge() {
        delete s_instance;
        // Without the reset getInstance would hand out the deleted reader. Purging twice is
        // harmless, as deleting null does nothing.
        s_instance = nullptr;
    }
    // The order matters: create runs init first, then the document's properties are set over
    // init's values. Swapping the two is impossible, and setting values after setPropsWithOptions
    // would undo the document.
    Node* createNodeWithOptions(const DocumentNode& options) override {
        ++made;
        ProbeLayer* node = ProbeLayer::create();
        setPropsWithOptions(node, options);
        return node;
    }
    int made = 0;

private:
    static ProbeLayerReader* s_instance;
};
ProbeLayerReader* ProbeLayerReader::s_instance = nullptr;

class LoaderTest : public DocumentTest {
protected:
    void TearDown() override {
        // The static reader outlives the fixture, so it is dropped here to give the next test a
        // count of 0.
        ProbeLayerReader::purge();
        DocumentTest::TearDown();
    }
};

TEST_F(LoaderTest, PlainNodesTakeTheDocumentsProperties) {
    // A frame the sprite names, as a sheet would have put it in the cache.
    Texture2D* blue = TextureCache::getInstance()->addImage("pics/blue.png");
    // The frame has to be in the cache before the load, because the sprite looks it up by name
    // while it is built. Its 10 by 12 rectangle is part of the 30 by 40 picture, which tells a
    // frame's size from its texture's.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(blue, Rect(0, 0, 10, 12)),
                                                    "cat_frame.png");

    Node* root = load("nodes/Plain.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Root");
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_EQ(getCustomProperty(root), "no_size_change");

    auto* picture = find<Sprite>(root, "Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTag(), 7);
    // 20 by 10 is the size of pics/red.png as the fixture writes it.
    EXPECT_EQ(picture->getContentSize(), Size(20, 10));
    EXPECT_EQ(picture->getPosition(), Vec2(100, 200));
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 2);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 3);
    EXPECT_FLOAT_EQ(picture->getRotation(), 45);
    EXPECT_EQ(picture->getOpacity(), 128);
    EXPECT_EQ(picture->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(picture->getLocalZOrder(), 3);
    EXPECT_TRUE(picture->isCascadeOpacityEnabled());
    EXPECT_EQ(getCustomProperty(picture), "scale_1.2");

    auto* framed = find<Sprite>(root, "Framed");
    ASSERT_NE(framed, nullptr);
    EXPECT_FALSE(framed->isVisible());
    EXPECT_EQ(framed->getContentSize(), Size(10, 12));
    EXPECT_EQ(framed->getTexture(), blue);
    // A node without a custom property gives an empty string.
    EXPECT_EQ(getCustomProperty(framed), "");

    // The document's size wins over the picture's; a single number scales both ways.
    auto* sized = find<Sprite>(root, "Sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), Size(60, 20));
    EXPECT_FLOAT_EQ(sized->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sized->getScaleY(), 0.5f);

    EXPECT_NE(find<Layer>(root, "Plain"), nullptr);
    auto* shade = find<LayerColor>(root, "Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), Size(64, 32));
    EXPECT_EQ(shade->getOpacity(), 80);
    EXPECT_FALSE(shade->isCascadeOpacityEnabled());

    // Children are drawn in z-order: the holder at -1 first, the picture at 3 last.
    std::vector<Node*> order = root->getChildrenInDrawOrder();
    // Asserted before front and back are used, as both need a list that is not empty.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order.front()->getName(), "Holder");
    EXPECT_EQ(order.back()->getName(), "Picture");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(LoaderTest, DocumentNodesFadeWithTheirRoot) {
    Node* root = load("nodes/Plain.csb");
    ASSERT_NE(root, nullptr);
    root->setOpacity(100);
    // Integer division rounds down: 128 * 100 / 255 is 50, and for the colour layer further down
    // 80 * 100 / 255 is 31. The sprite's own opacity stays 128; only the displayed one changes.
    EXPECT_EQ(find(root, "Picture")->getDisplayedOpacity(), 128 * 100 / 255);
    EXPECT_EQ(find(root, "Plain")->getDisplayedOpacity(), 100);
    // The colour layer does not cascade, but is faded by its parent like any child.
    EXPECT_EQ(find(root, "Shade")->getDisplayedOpacity(), 80 * 100 / 255);
}

TEST_F(LoaderTest, EveryLoadBuildsNewNodes) {
    // These trees are not added to the scene; createNode alone is enough to compare them.
    Node* first = DocumentLoader::createNode("nodes/Plain.csb");
    Node* second = DocumentLoader::createNode("nodes/Plain.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The children must differ too, not just the roots, or two trees would share a sprite.
    EXPECT_NE(find(first, "Picture"), find(second, "Picture"));
    // Changing one tree leaves the next load as the document says.
    find(first, "Picture")->setPosition(0, 0);
    Node* third = DocumentLoader::createNode("nodes/Plain.csb");
    EXPECT_EQ(find(third, "Picture")->getPosition(), Vec2(100, 200));
}

TEST_F(LoaderTest, ACustomClassRootIsMadeByItsReaderAndDocumentPropertiesWin) {
    DocumentLoader* loader = DocumentLoader::getInstance();
    loader->registerReader("ProbeLayerReader", ProbeLayerReader::getInstance);
    loader->registerReader("ProbeLayerReader", ProbeLayerReader::getInstance);  // harmless

    auto* probe = dynamic_cast<ProbeLayer*>(load("classes/ProbeLayer.csb"));
    ASSERT_NE(probe, nullptr);
    // Registering the same name twice must not make the reader build the node twice.
    EXPECT_EQ(ProbeLayerReader::getInstance()->made, 1);
    EXPECT_EQ(probe->getName(), "Probe");
    // init had set the position to (1, 1) and the opacity to 10; both are replaced by the
    // document's values.
    EXPECT_EQ(probe->getPosition(), Vec2(12, 34));
    EXPECT_EQ(probe->getOpacity(), 200);
    EXPECT_EQ(probe->getTag(), 99);  // the document leaves it to init
    ASSERT_EQ(probe->getChildrenCount(), 2u);
    // The child from init comes first because create has finished before the document's children
    // are added.
    EXPECT_EQ(probe->getChildren()[0]->getName(), "FromInit");
    EXPECT_EQ(probe->getChildren()[1]->getName(), "FromDocument");
    EXPECT_EQ(probe->childrenAddedAfterInit, (std::vector<bool>{false, true}));

    // A purged reader is made anew by its factory on the next load.
    ProbeLayerReader::purge();
    EXPECT_NE(load("classes/ProbeLayer.csb"), nullptr);
    // The count is 1 and not 2: the loader called the registered function again and got a new
    // reader, instead of keeping a pointer to the deleted one.
    EXPECT_EQ(ProbeLayerReader::getInstance()->made, 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(LoaderTest, AClassWithoutAReaderIsBuiltAsItsTypeWithOneLogLine) {
    Node* root = load("classes/Unregistered.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "Fallback");
    EXPECT_NE(find<Sprite>(root, "Inside"), nullptr);
    // The fallback is reported once for the class, and the children are still built.
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("NoSuchLayerReader"), std::string::npos);
}

TEST_F(LoaderTest, DestroyingTheInstanceForgetsTheReaders) {
    DocumentLoader::getInstance()->registerReader("ProbeLayerReader",
                                                  ProbeLayerReader::getInstance);
    EXPECT_TRUE(DocumentLoader::getInstance()->isReaderRegistered("ProbeLayerReader"));
    DocumentLoader::destroyInstance();
    // getInstance makes a new loader after the old one is destroyed, and it knows none of the
    // earlier registrations.
    EXPECT_FALSE(DocumentLoader::getInstance()->isReaderRegistered("ProbeLayerReader"));
    Node* root = load("classes/ProbeLayer.csb");
    ASSERT_NE(root, nullptr);
    // The node exists but is no ProbeLayer, since it was built by its plain type.
    EXPECT_EQ(dynamic_cast<ProbeLayer*>(root), nullptr);
}

TEST_F(LoaderTest, AProjectNodeEmbedsItsDocumentInPlace) {
    Node* root = load("embed/Outer.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    Node* placed = find(root, "Placed");
    ASSERT_NE(placed, nullptr);
    // The position comes from the outer document, while the custom property below it comes from
    // the embedded one.
    EXPECT_EQ(placed->getPosition(), Vec2(300, 400));
    EXPECT_EQ(getCustomProperty(placed), "inner");
    EXPECT_NE(find<Sprite>(placed, "InnerSprite"), nullptr);
    // Without a name of its own the embedded root keeps the inner document's.
    Node* unnamed = root->getChildren()[1];
    EXPECT_EQ(unnamed->getName(), "InnerRoot");
    EXPECT_EQ(unnamed->getPosition(), Vec2(1, 2));
    EXPECT_TRUE(logLines().empty());
}

struct BrokenDocument {
    const char* path;
    const char* logged;  // a part of the one log line
};

// Each BrokenDocument runs as a test of its own with a fresh fixture, so the log holds the lines
// of that one document.
class BrokenDocumentTest : public DocumentTest,
                           public ::testing::WithParamInterface<BrokenDocument> {};

TEST_P(BrokenDocumentTest, YieldsNullWithOneLogLine) {
    EXPECT_EQ(DocumentLoader::createNode(GetParam().path), nullptr);
    // Has to stop the test when it fails, since the next line reads the first entry.
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find(GetParam().logged), std::string::npos) << logLines()[0];
}

// The cases go from a file that is not there, through text that cannot be parsed, to valid JSON
// with unusable content. The last one is a document that embeds itself, which must end in an error
// instead of endless recursion.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenDocumentTest,
    ::testing::Values(BrokenDocument{"broken/Missing.csb", "no document \"broken/Missing.csb\""},
                      BrokenDocument{"broken/Malformed.csb", "is not JSON"},
                      BrokenDocument{"broken/NotAnObject.csb", "the root is not an object"},
                      BrokenDocument{"broken/UnknownType.csb", "unknown node type \"Hologram\""},
                      BrokenDocument{"embed/Cycle.csb", "embeds itself"}));

TEST_F(LoaderTest, AMissingPictureKeepsTheSpriteAndLogsOneLine) {
    // SetUp has just written the picture, so it is removed before the load to make it missing.
    FileUtils::getInstance()->removeFile(_folder / "pics/red.png");
    Node* root = load("nodes/Plain.csb");
    ASSERT_NE(root, nullptr);
    auto* picture = find<Sprite>(root, "Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(100, 200));
    // The missing picture and the frame the cache lacks.
    EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
