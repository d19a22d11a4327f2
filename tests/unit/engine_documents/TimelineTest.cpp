#include <string>

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Texture2D.h"

#include "DocumentFixture.h"

using namespace engine;

namespace {

class TimelineTest : public DocumentTest {
protected:
    // The timeline started from the frame on the node.
    Timeline* play(Node* node, const std::string& path, int frame) {
        Timeline* timeline = DocumentLoader::createTimeline(path);
        EXPECT_NE(timeline, nullptr);
        if (!timeline) {
            return nullptr;
        }
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(frame);
        return timeline;
    }
    static std::string textureOf(Node* node) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
};

TEST_F(TimelineTest, KeysPlayAtSixtyFramesPerSecond) {
    Node* root = load("timeline/Cat.csb");
    ASSERT_NE(root, nullptr);
    Node* cat = find(root, "CatSprite");
    Node* eye = find(root, "Eye");
    Timeline* timeline = play(root, "timeline/Cat.csb", 0);
    ASSERT_NE(timeline, nullptr);
    int ends = 0;
    timeline->setLastFrameCallFunc([&ends] { ++ends; });

    // Frame 0 shows at once.
    EXPECT_EQ(cat->getPosition(), Vec2(0, 0));
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_FALSE(eye->isVisible());
    EXPECT_EQ(textureOf(eye), _folder / "pics/green.png");

    runFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(cat->getPosition().equals(Vec2(60, 30), 1e-3f));
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_NEAR(cat->getScaleX(), 1.5f, 1e-4f);  // quadratic ease-in: a quarter of the way
    EXPECT_EQ(cat->getColor(), Color3B(128, 128, 128));
    EXPECT_TRUE(eye->isVisible());
    EXPECT_EQ(textureOf(eye), _folder / "pics/blue.png");

    runFrames(30);
    EXPECT_EQ(cat->getPosition(), Vec2(120, 60));
    EXPECT_FLOAT_EQ(cat->getScaleY(), 3);
    EXPECT_EQ(cat->getColor(), Color3B(0, 0, 0));
    EXPECT_FALSE(eye->isVisible());
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(ends, 1);

    // It holds its end frame and stays on the node, ready to play again.
    runFrames(10);
    EXPECT_EQ(cat->getPosition(), Vec2(120, 60));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    timeline->gotoFrameAndPlay(30);
    EXPECT_TRUE(cat->getPosition().equals(Vec2(60, 30), 1e-3f));
    runFrames(15);
    EXPECT_TRUE(cat->getPosition().equals(Vec2(90, 45), 1e-3f));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TimelineTest, ALoopingTimelineStartsItsRangeAgain) {
    Node* root = load("timeline/Looping.csb");
    ASSERT_NE(root, nullptr);
    Timeline* timeline = play(root, "timeline/Looping.csb", 0);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isDocumentLoop());
    int turns = 0;
    timeline->setLastFrameCallFunc([&turns] { ++turns; });

    runFrames(45);
    EXPECT_NEAR(root->getRotation(), 45, 1e-3);
    EXPECT_EQ(turns, 1);
    runFrames(60);
    EXPECT_NEAR(root->getRotation(), 45, 1e-3);
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(timeline->isPlaying());

    // The game may ask for one turn only.
    timeline->gotoFrameAndPlay(0, false);
    runFrames(45);
    EXPECT_FLOAT_EQ(root->getRotation(), 90);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, EachNodePlaysItsOwnCopyBesideItsOtherActions) {
    Node* first = load("timeline/Cat.csb");
    Node* second = load("timeline/Cat.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Node* firstCat = find(first, "CatSprite");
    Node* secondCat = find(second, "CatSprite");

    // Played on the sprite itself: the tracks that name it move it, the others find nothing.
    Timeline* timeline = play(firstCat, "timeline/Cat.csb", 0);
    Timeline* copy = timeline->clone();
    secondCat->runAction(copy);
    copy->gotoFrameAndPlay(30);
    firstCat->runAction(RotateBy::create(0.5f, 90));

    runFrames(15);
    EXPECT_TRUE(firstCat->getPosition().equals(Vec2(30, 15), 1e-3f));
    EXPECT_TRUE(secondCat->getPosition().equals(Vec2(90, 45), 1e-3f));
    EXPECT_NEAR(firstCat->getRotation(), 45, 1e-3);
    EXPECT_EQ(firstCat->getNumberOfRunningActions(), 2u);
    // The root's own opacity track does not reach it from the sprite.
    EXPECT_EQ(first->getOpacity(), 255);
}

TEST_F(TimelineTest, UnreadableTimelinesAreReported) {
    EXPECT_EQ(DocumentLoader::createTimeline("timeline/Missing.csb"), nullptr);
    EXPECT_EQ(logLines().size(), 1u);
    clearLog();

    // A document without one gives a timeline that moves nothing.
    Timeline* empty = DocumentLoader::createTimeline("nodes/Plain.csb");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_EQ(logLines().size(), 1u);
    clearLog();

    // Tracks that cannot be read are left out, one line each; the rest plays.
    Node* root = load("timeline/Bad.csb");
    ASSERT_NE(root, nullptr);
    Timeline* timeline = play(root, "timeline/Bad.csb", 0);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(logLines().size(), 3u);
    runFrames(5);
    EXPECT_EQ(root->getOpacity(), 130);
}

}  // namespace
