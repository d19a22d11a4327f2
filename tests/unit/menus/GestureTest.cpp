/*
 * Plays touches against a gesture layer and checks which swipes, taps and long taps come out. In
 * all tests but the last, runGestureLayer puts the layer in a running scene, and its callback
 * appends the reported directions to one vector that the tests compare. The last test works on a
 * bare listener and needs no scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "common/EventListenerGesture.h"
#include "common/GestureLayer.h"

namespace {

class GestureTest : public MenusTest {
protected:
    GestureLayer* runGestureLayer() {
        engine::Scene* scene = engine::Scene::create();
        GestureLayer* layer = GestureLayer::create();
        // The callback writes into the fixture through this, so the layer must not report after
        // the fixture is gone.
        layer->setSwipeCallback([this](int direction) { _reported.push_back(direction); });
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }

    std::vector<int> _reported;
};

TEST_F(GestureTest, SwipeNeedsMoreThanItsThresholdAlongTheLargerComponent) {
    struct Case {
        engine::Vec2 move;
        std::vector<int> reported;
    };
    // A swipe must exceed 150 points: -150 is silent and -151 reports 0. Codes are 0 left, 1
    // right, 2 up, 3 down. The larger component picks the direction, so (160, 170) gives 2. The
    // -150.9 case must stay silent, which a plain float comparison with 150 would fail.
    const Case cases[] = {
        {{-150, 0}, {}},     {{-151, 0}, {0}},    {{150, 0}, {}},     {{151, 0}, {1}},
        {{0, 151}, {2}},     {{0, -151}, {3}},    {{0, 150}, {}},     {{160, 170}, {2}},
        {{-170, -160}, {0}}, {{-160, -170}, {3}}, {{-150.9f, 0}, {}}, {{155.9f, 0}, {1}},
    };
    runGestureLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE("move (" + std::to_string(c.move.x) + ", " + std::to_string(c.move.y) + ")");
        // One layer serves all the cases, so results of the case before would otherwise be
        // compared again.
        _reported.clear();
        engine::Vec2 start(320, 500);
        strokeThrough({start, start + c.move});
        EXPECT_EQ(_reported, c.reported);
    }
}

TEST_F(GestureTest, SecondFingerIsRefusedWhileTheFirstIsDown) {
    GestureLayer* layer = runGestureLayer();
    EventListenerGesture* listener = layer->getGestureListener();
    events()->touchBegan(0, engine::Vec2(320, 500));
    runFrames(1);
    events()->touchBegan(1, engine::Vec2(500, 500));
    // This covers 300 points to the left, twice the swipe threshold, so only the refusal of the
    // second finger keeps it silent.
    events()->touchMoved(1, engine::Vec2(200, 500));
    EXPECT_TRUE(_reported.empty());
    EXPECT_FALSE(listener->hasClaimed(nullptr));
    events()->touchEnded(1, engine::Vec2(200, 500));
    EXPECT_TRUE(listener->isTouching());
    events()->touchEnded(0, engine::Vec2(320, 500));
    EXPECT_FALSE(listener->isTouching());

    // The path refused above now reports 0, which shows that the listener is free again once the
    // first finger is up.
    strokeThrough({engine::Vec2(500, 500), engine::Vec2(200, 500)}, 1);
    EXPECT_EQ(_reported, std::vector<int>{0});
}

TEST_F(GestureTest, HoldingStartsALongTapAfterWhichNothingSwipes) {
    runGestureLayer();
    LogCapture log;
    events()->touchBegan(0, engine::Vec2(500, 500));
    runSeconds(0.9f);
    EXPECT_FALSE(log.contains("onLongTapBegan called."));
    // The long tap must start between 0.9 and 1.2 seconds of holding.
    runSeconds(0.3f);
    EXPECT_TRUE(log.contains("onLongTapBegan called."));
    // Moving 300 points left would be swipe 0 if the long tap had not begun.
    events()->touchMoved(0, engine::Vec2(200, 500));
    events()->touchEnded(0, engine::Vec2(200, 500));
    EXPECT_TRUE(_reported.empty());
    EXPECT_TRUE(log.contains("onLongTapEnded called."));
    // The log keeps collecting, so this has to be checked before the tap below writes the same
    // message.
    EXPECT_FALSE(log.contains("onTap called."));

    tapAt(engine::Vec2(300, 300));
    EXPECT_TRUE(log.contains("onTap called."));
}

TEST_F(GestureTest, SwipesStartingBelowTheLayerAreIgnored) {
    GestureLayer* layer = runGestureLayer();
    layer->setPosition(0, 400);
    strokeThrough({engine::Vec2(320, 300), engine::Vec2(320, 500)});
    // Starts inside the layer at y 420 but ends at 380, under its lower edge at 400, and is
    // ignored too. The next stroke makes the same 200 points to the left but stays above 400 and
    // counts.
    strokeThrough({engine::Vec2(500, 420), engine::Vec2(300, 380)});
    EXPECT_TRUE(_reported.empty());
    strokeThrough({engine::Vec2(500, 420), engine::Vec2(300, 440)});
    EXPECT_EQ(_reported, std::vector<int>{0});
}

TEST_F(GestureTest, ThresholdSettersTakeOnlyPositiveValues) {
    EventListenerGesture* listener = EventListenerGesture::create();
    EXPECT_TRUE(listener->checkAvailable());
    EXPECT_FLOAT_EQ(listener->getLongTapThresholdSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(listener->getSwipeThresholdDistance(), 10);
    for (float refused : {0.0f, -1.0f}) {
        EXPECT_FALSE(listener->setLongTapThreshouldSeconds(refused));
        EXPECT_FALSE(listener->setSwipeThreshouldDistance(refused));
    }
    EXPECT_TRUE(listener->setLongTapThreshouldSeconds(0.5f));
    EXPECT_TRUE(listener->setSwipeThreshouldDistance(42));
    EXPECT_FLOAT_EQ(listener->getLongTapThresholdSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(listener->getSwipeThresholdDistance(), 42);
}

}  // namespace
