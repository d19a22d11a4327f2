// Documents come from the resources and may be damaged or hostile: nesting and numbers
// beyond what the loader can hold fail or clamp, they never crash it.
#include <cfloat>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/JsonDepth.h"

#include "DocumentFixture.h"

using namespace engine;
using engine::documents::jsonDepthWithin;
using engine::documents::MAX_JSON_DEPTH;

namespace {

// Zero times gives an empty string, which nestedNodes(1) relies on. A negative count is not
// allowed: the product passed to reserve is unsigned and would become huge.
std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * times);
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A depth of 3 gives "[[[]]]", whose deepest bracket is at level 3.
std::string nestedArrays(int depth) {
    return repeated("[", depth) + repeated("]", depth);
}

TEST(JsonDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        const char* label;
        std::string text;
        int maxDepth;
        bool within;
    };
    // Each text pins one rule of the count. The objects case opens two objects and an array, three
    // levels against a limit of 2. In the escaped backslash case the string ends right after the
    // pair of backslashes, so the arrays behind it count and reach level 3. The unclosed case must
    // be refused although no closing bracket ever comes.
    const Case cases[] = {
        {"scalar", "12", 0, true},
        {"at the limit", nestedArrays(3), 3, true},
        {"one deeper", nestedArrays(4), 3, false},
        {"objects count", R"({"a": {"b": [1]}})", 2, false},
        {"siblings do not add up", R"([[1], [2], {"c": [3]}])", 3, true},
        {"brackets in strings", R"(["[[[{{{", "\"[[[" ])", 1, true},
        {"an escaped backslash ends before the quote", R"(["\\", [[]]])", 2, false},
        {"unclosed", repeated("[", 200000), MAX_JSON_DEPTH, false},
        {"closed before opened", "]]]][[", 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonDepthWithin(c.text, c.maxDepth), c.within) << c.label;
    }
    // Without a second argument the limit is MAX_JSON_DEPTH itself, and that depth is still
    // accepted.
    EXPECT_TRUE(jsonDepthWithin(nestedArrays(MAX_JSON_DEPTH)));
    EXPECT_FALSE(jsonDepthWithin(nestedArrays(MAX_JSON_DEPTH + 1)));
}

class DocumentLimitsTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // Documents saved by write land in the temporary folder, so it has to be on the search
        // path for them to load by bare name.
        FileUtils::getInstance()->addSearchPath(_folder.path(), true);
    }

    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, _folder / name));
    }

    // `count` nodes each the only child of the one before: every node is an object and
    // every "children" an array, so the innermost "position" opens level 2 * count.
    static std::string nestedNodes(int count) {
        // With a count of 2 the outer object is level 1, its "children" array 2, the inner object
        // 3 and "position" 4. A count of 1 leaves only the node named "Last".
        return repeated(R"({"type": "Node", "name": "N", "children": [)", count - 1) +
               R"({"type": "Node", "name": "Last", "position": [3, 4]})" +
               repeated("]}", count - 1);
    }
};

TEST_F(DocumentLimitsTest, NestingBeyondTheLimitFailsTheLoadWithOneLogLine) {
    // Each node costs two levels, so half the limit puts the innermost "position" exactly on it:
    // 128 nodes for 256 levels.
    const int atLimit = MAX_JSON_DEPTH / 2;
    write("AtLimit.csb", nestedNodes(atLimit));
    Node* root = load("AtLimit.csb");
    ASSERT_NE(root, nullptr);
    Node* node = root;
    for (int i = 1; i < atLimit && node; ++i) {
        // The root is node 1, so the loop takes atLimit - 1 steps down, and only the final step
        // asks for "Last". A missing child ends the loop with null, which the assertion below
        // catches.
        node = node->getChildByName(i + 1 < atLimit ? "N" : "Last");
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_TRUE(logLines().empty());

    // One level more; then what used to overflow the stack in the parser.
    const std::pair<const char*, std::string> deep[] = {
        {"OneDeeper.csb", nestedNodes(atLimit + 1)},
        {"Deep.csb", nestedNodes(10000)},
        {"DeepArrays.csb", R"({"type": "Node", "extra": )" + nestedArrays(20000) + "}"},
    };
    for (const auto& [name, text] : deep) {
        SCOPED_TRACE(name);
        write(name, text);
        // Each document starts with an empty log, so the count below covers its two calls alone.
        clearLog();
        EXPECT_EQ(DocumentLoader::createNode(name), nullptr);
        EXPECT_EQ(DocumentLoader::createTimeline(name), nullptr);
        // One line comes from createNode and one from createTimeline, as each reads the document
        // and refuses it by itself.
        ASSERT_EQ(logLines().size(), 2u);
        EXPECT_NE(logLines()[0].find("deeper than 256 levels"), std::string::npos) << logLines()[0];
    }
}

TEST_F(DocumentLimitsTest, NumbersBeyondTheirRangeClamp) {
    // The numbers are valid JSON and fit a double, but not the int, float or byte they end up in.
    write("Huge.csb", R"({"type": "Sprite", "tag": 1e20, "zOrder": -1e20, "opacity": 1e300,
        "position": [1e300, -1e300],
        "timeline": {"duration": 1e20, "speed": 1e300, "tracks": [
            {"property": "opacity", "keys": [[0, -1e300], [1e20, 1e300]]},
            {"property": "position", "keys": [[0, [1e300, 0]], [5, [-1e300, 0]]]}]}})");
    Node* root = load("Huge.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), INT_MAX);
    EXPECT_EQ(root->getLocalZOrder(), INT_MIN);
    EXPECT_EQ(root->getOpacity(), 255);
    // Each coordinate clamps on its own and keeps its sign.
    EXPECT_EQ(root->getPosition(), Vec2(FLT_MAX, -FLT_MAX));

    Timeline* timeline = DocumentLoader::createTimeline("Huge.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), INT_MAX);
    EXPECT_EQ(timeline->getTimeSpeed(), FLT_MAX);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    // The first opacity key, -1e300, clamps to 0 and shows as soon as playing starts.
    EXPECT_EQ(root->getOpacity(), 0);
    // At a speed of FLT_MAX one frame passes the whole duration, so the timeline stops on its end
    // frame and shows the last key, clamped to 255.
    runFrames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), INT_MAX);
    EXPECT_EQ(root->getOpacity(), 255);

    // Run backwards, the frame leaves the range of int as well.
    timeline->setTimeSpeed(-FLT_MAX);
    // Looping is asked for here, and a step this large must still end in a clamped frame number,
    // not in an overflowing conversion to int.
    timeline->gotoFrameAndPlay(0, true);
    runFrames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), INT_MIN);
}

}  // namespace
