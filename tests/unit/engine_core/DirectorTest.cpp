/*
 * Checks the director's scene changes, frame timing, design resolution and drawing, frame by
 * frame. TracingScene writes its life cycle into a Trace stamped with the frame count, so a test
 * can compare both the order and the exact frame of each exit, entry and finish. A replacement is
 * requested first and takes effect only as runFrames advances, which is why most expectations are
 * tied to a number of frames. The drawing tests render into an in-memory Cairo surface and read
 * single pixels back.
 */
#include <cairo.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// A scene that writes its life cycle, stamped with the director's frame count.
class TracingScene : public Scene {
public:
    // The scene keeps the bare trace pointer and writes to it as late as onExit, so the trace has
    // to live until the scene has exited.
    static TracingScene* create(const std::string& name, Trace* trace) {
        auto* scene = new TracingScene();
        scene->init();
        scene->setName(name);
        scene->_trace = trace;
        scene->autorelease();
        return scene;
    }
    // The note comes before the base call, so this scene's line precedes anything the base class
    // triggers in turn; the other two overrides do the same.
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finished");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }

private:
    void note(const char* what) {
        // Builds lines such as "7 intro exit": frame count, scene name, event.
        _trace->push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " " +
                          getName() + " " + what);
    }
    Trace* _trace = nullptr;
};

class DirectorTest : public EngineTestFixture {
protected:
    Trace trace;  // outlives the scenes that TearDown ends
};

TEST_F(DirectorTest, RunWithSceneEntersAtOnce) {
    TracingScene* scene = TracingScene::create("intro", &trace);
    director()->runWithScene(scene);
    // Both lines carry frame 0 because runWithScene enters the scene itself, without waiting for a
    // frame.
    EXPECT_EQ(trace, (Trace{"0 intro enter", "0 intro finished"}));
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(scene->getReferenceCount(), 2u);  // its creator's and the director's
}

TEST_F(DirectorTest, PlainReplaceTakesEffectNextFrameOldExitFirst) {
    director()->runWithScene(TracingScene::create("a", &trace));
    TracingScene* b = TracingScene::create("b", &trace);
    director()->replaceScene(b);
    // The incoming scene is reported at once although it has not entered: the trace still holds
    // just the two lines of a.
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(trace.size(), 2u);
    runFrames(1);
    EXPECT_EQ(trace, (Trace{"0 a enter", "0 a finished", "1 a exit", "1 b enter", "1 b finished"}));
}

TEST_F(DirectorTest, FadeExitsAtTheMidpointAndFinishesAtTheEnd) {
    director()->runWithScene(TracingScene::create("intro", &trace));
    trace.clear();
    EventDispatcher* input = director()->getEventDispatcher();
    TracingScene* garden = TracingScene::create("garden", &trace);
    // 0.2 s is 12 frames of 1/60 s. The fade starts in frame 1, so the scenes swap in frame 7 and
    // the fade finishes in frame 13.
    director()->replaceScene(TransitionFade::create(0.2f, garden));
    EXPECT_EQ(director()->getRunningScene(), garden);
    // Asking for the fade does not block input yet; that happens in the frame that starts it.
    EXPECT_TRUE(input->isTouchEnabled());

    // Frame 1 starts the fade; 0.1 s later is the midpoint, 0.2 s later the end.
    runFrames(1);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(input->isTouchEnabled());
    // Frames 2 to 6: the old scene stays entered for the whole first half.
    runFrames(5);
    EXPECT_TRUE(trace.empty());
    runFrames(1);
    EXPECT_EQ(trace, (Trace{"7 intro exit", "7 garden enter"}));
    // Frames 8 to 12: the new scene has entered, but touches stay off until its transition
    // finishes in frame 13.
    runFrames(5);
    EXPECT_FALSE(input->isTouchEnabled());
    runFrames(1);
    EXPECT_EQ(trace, (Trace{"7 intro exit", "7 garden enter", "13 garden finished"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(input->isTouchEnabled());
}

TEST_F(DirectorTest, NodesAddedToTheIncomingSceneEnterWithIt) {
    director()->runWithScene(Scene::create());
    Scene* next = Scene::create();
    director()->replaceScene(TransitionFade::create(0.2f, next));
    Node* child = Node::create();
    // getRunningScene returns the incoming scene and not the transition, so the child lands in
    // next and waits for it to enter.
    director()->getRunningScene()->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Frame 7 is the midpoint: the child enters together with its scene, while the finished signal
    // is still six frames away.
    runFrames(7);
    EXPECT_TRUE(child->isRunning());
    EXPECT_FALSE(child->isTransitionFinished());
    // Added during the second half: enters now, finishes with the scene.
    Node* late = Node::create();
    next->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_FALSE(late->isTransitionFinished());
    runFrames(6);
    EXPECT_TRUE(child->isTransitionFinished());
    EXPECT_TRUE(late->isTransitionFinished());
}

TEST_F(DirectorTest, AReplaceDuringAFadeRunsWhenItEnds) {
    director()->runWithScene(TracingScene::create("a", &trace));
    trace.clear();
    director()->replaceScene(TransitionFade::create(0.2f, TracingScene::create("b", &trace)));
    // The first fade is under way and has not reached its midpoint, so the next request has to
    // wait.
    runFrames(3);
    TracingScene* c = TracingScene::create("c", &trace);
    director()->replaceScene(TransitionFade::create(0.2f, c));
    // The latest requested scene is reported even while the fade to b is still running.
    EXPECT_EQ(director()->getRunningScene(), c);
    runFrames(30);
    // The second fade starts in frame 13, where the first one ends, which gives a midpoint at 13 +
    // 6 = 19 and an end at 25.
    EXPECT_EQ(trace, (Trace{"7 a exit", "7 b enter", "13 b finished", "19 b exit", "19 c enter",
                            "25 c finished"}));
}

TEST_F(DirectorTest, ASceneReplacedByANewOneOfItsKindNeverExitsAfterTheNewEntry) {
    director()->runWithScene(TracingScene::create("garden", &trace));
    // Both scenes share a name, so only the order of the lines tells them apart: the exit in frame
    // 7 has to stand before the entry of the same frame.
    director()->replaceScene(TransitionFade::create(0.2f, TracingScene::create("garden", &trace)));
    runFrames(20);
    EXPECT_EQ(trace, (Trace{"0 garden enter", "0 garden finished", "7 garden exit",
                            "7 garden enter", "13 garden finished"}));
}

TEST_F(DirectorTest, TouchesAreCancelledWhenTheFadeStarts) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    int cancelled = 0;
    // Claiming the touch is what entitles this listener to the cancellation counted below.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    director()->getEventDispatcher()->touchBegan(0, Vec2(10, 10));
    director()->replaceScene(TransitionFade::create(0.2f, Scene::create()));
    // The frame that starts the fade cancels the claimed touch and also forgets it, hence the
    // active count of 0.
    runFrames(1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(director()->getEventDispatcher()->activeTouchCount(), 0u);
}

TEST_F(DirectorTest, FrameTimeIsCappedAndZeroAfterARestart) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, "frame");

    // A 3 s frame is reported as 0.25 s, so one long stall cannot make timers and actions jump far
    // ahead.
    runFrames(1, 3.0f);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.25f);

    director()->stopAnimation();
    int64_t before = Clock::getInstance().nowSeconds();
    runFrames(10, 1.0f);  // nothing runs while stopped, but device time passes
    EXPECT_EQ(Clock::getInstance().nowSeconds(), before + 10);
    // Still the one entry from before the stop: the scheduled callback did not fire in those ten
    // frames.
    EXPECT_EQ(dts.size(), 1u);

    director()->startAnimation();
    runFrames(2, 0.5f);
    // The first frame after the restart reports 0, so the 10 s spent stopped are not counted; the
    // next one has its 0.5 s capped to 0.25.
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.0f, 0.25f}));
}

TEST_F(DirectorTest, FramesRunTasksThenTimersThenActions) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    // Queued after the timer was scheduled and still expected first, so the order depends on the
    // kind of work and not on registration.
    performInMainThread([&] { order.push_back("task"); });
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer"}));
    EXPECT_EQ(director()->getTotalFrames(), 1u);
}

// One frame size and policy with the expected layout. The frame and viewport are in frame pixels,
// the visible size and origin in design points, and scale is pixels per design point.
struct ResolutionCase {
    const char* label;
    Size frame;
    ResolutionPolicy policy;
    float scale;
    Size visible;
    Vec2 origin;
    Rect viewport;
};

class DirectorResolutionTest : public EngineTestFixture,
                               public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(DirectorResolutionTest, FitsTheDesignIntoTheFrame) {
    const ResolutionCase& c = GetParam();
    director()->setDesignResolutionSize(640, 1136, c.policy);
    director()->setFrameSize(c.frame);
    EXPECT_FLOAT_EQ(director()->getFrameScale(), c.scale);
    // The tolerance is needed because the viewport numbers in the table are rounded to three
    // decimals.
    EXPECT_TRUE(director()->getVisibleSize().equals(c.visible, 1e-2f));
    EXPECT_TRUE(director()->getVisibleOrigin().equals(c.origin, 1e-2f));
    EXPECT_TRUE(director()->getViewportInFrame().equals(c.viewport, 1e-2f));
    // The design size stays as set whatever the frame or policy; only the visible part changes.
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
}

// SHOW_ALL takes the smaller of the two ratios. For 640 x 960 that is 960 / 1136 = 0.845, so the
// width shrinks to 540.845 and leaves (640 - 540.845) / 2 = 49.577 on each side. NO_BORDER takes
// the larger ratio, 1: the design is 1136 - 960 = 176 too tall, so 88 is cut off at top and
// bottom, giving origin y 88 and viewport y -88.
INSTANTIATE_TEST_SUITE_P(
    Policies, DirectorResolutionTest,
    ::testing::Values(ResolutionCase{"same", Size(640, 1136), ResolutionPolicy::SHOW_ALL, 1,
                                     Size(640, 1136), Vec2(0, 0), Rect(0, 0, 640, 1136)},
                      ResolutionCase{"double", Size(1280, 2272), ResolutionPolicy::SHOW_ALL, 2,
                                     Size(640, 1136), Vec2(0, 0), Rect(0, 0, 1280, 2272)},
                      ResolutionCase{"wide_show_all", Size(800, 1136), ResolutionPolicy::SHOW_ALL,
                                     1, Size(640, 1136), Vec2(0, 0), Rect(80, 0, 640, 1136)},
                      ResolutionCase{"short_show_all", Size(640, 960), ResolutionPolicy::SHOW_ALL,
                                     960.0f / 1136, Size(640, 1136), Vec2(0, 0),
                                     Rect(49.577f, 0, 540.845f, 960)},
                      ResolutionCase{"short_no_border", Size(640, 960), ResolutionPolicy::NO_BORDER,
                                     1, Size(640, 960), Vec2(0, 88), Rect(0, -88, 640, 1136)}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) {
        // Becomes part of the test's name, so labels must be unique and use only letters, digits
        // and underscores, as GoogleTest requires.
        return std::string(info.param.label);
    });

TEST_F(DirectorTest, FramePixelsConvertToDesignPoints) {
    director()->setFrameSize(Size(800, 1136));
    // The scale is 1 with 80 px bars at the sides, and frame y runs down while design y runs up,
    // so the top left corner of the picture maps to (0, 1136).
    EXPECT_TRUE(director()->convertFrameToDesign(Vec2(80, 0)).equals(Vec2(0, 1136)));
    EXPECT_TRUE(director()->convertFrameToDesign(Vec2(720, 1136)).equals(Vec2(640, 0)));
    director()->setFrameSize(Size(320, 568));
    // Here the scale is 0.5: x is 160 / 0.5 = 320 and y is 1136 - 142 / 0.5 = 852.
    EXPECT_TRUE(director()->convertFrameToDesign(Vec2(160, 142)).equals(Vec2(320, 852)));
}

TEST_F(DirectorTest, TheFrameSizeFollowsTheDesignUntilSet) {
    director()->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    // No frame size was set, so it equals the new design size and nothing is scaled or cut.
    EXPECT_EQ(director()->getFrameSize(), Size(480, 320));
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 320));
    director()->reset();
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
}

// Reads one pixel of a Cairo ARGB32 surface as (r, g, b).
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

class DrawSceneTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // With the 640 x 1136 design this size gives a scale of 0.5 and a 320 px wide picture
        // between two 40 px bars.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 568);
    }
    void TearDown() override {
        // The base teardown runs while the surface still exists; the surface is destroyed last.
        DirectorTest::TearDown();
        cairo_surface_destroy(surface);
    }
    // Reads a pixel counted from the top left corner, y down. There is no bounds check, so x and y
    // must lie inside the 400 x 568 surface.
    Pixel at(int x, int y) {
        // Cairo requires a flush before the pixel memory is read directly, or pending drawing
        // might be missing.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows are stride bytes apart, which may exceed width * 4. ARGB32 stores each pixel as a
        // native-endian 32-bit value, so reading it whole makes the shifts below independent of
        // byte order.
        uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }
    // Paints the current state without advancing a frame, so a test can draw between runFrames
    // calls without disturbing its frame count.
    void draw() {
        Renderer renderer(surface);
        director()->drawScene(renderer);
    }
    cairo_surface_t* surface = nullptr;
};

TEST_F(DrawSceneTest, LetterboxesTheDesignAndDrawsInZOrder) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    // Bottom-left quarter of the design, drawn over the red layer.
    LayerColor* over = LayerColor::create(Color4B(0, 0, 255, 255), 320, 568);
    scene->addChild(over, 1);
    // Under the red layer: never seen.
    scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 640, 1136), -1);
    director()->runWithScene(scene);
    draw();
    // 400 x 568 shows the design at half size with 40 px bars left and right.
    EXPECT_EQ(at(20, 300), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(380, 300), (Pixel{0, 0, 0}));
    // Surface (300, 100) is design ((300 - 40) / 0.5, 1136 - 100 / 0.5) = (520, 936), outside the
    // 320 x 568 blue layer.
    EXPECT_EQ(at(300, 100), (Pixel{255, 0, 0}));
    EXPECT_EQ(at(100, 500), (Pixel{0, 0, 255}));  // y down in the surface: bottom-left is blue

    over->setVisible(false);
    draw();
    EXPECT_EQ(at(100, 500), (Pixel{255, 0, 0}));
}

TEST_F(DrawSceneTest, FadeCoversTheScreenAtTheMidpoint) {
    Scene* first = Scene::create();
    first->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    director()->runWithScene(first);
    Scene* second = Scene::create();
    second->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Red over a white scene leaves the red channel at 255 while green falls, so green measures
    // how far the fade has covered the screen.
    director()->replaceScene(TransitionFade::create(0.2f, second, Color3B(255, 0, 0)));

    runFrames(1);
    draw();
    EXPECT_EQ(at(200, 284), (Pixel{255, 255, 255}));  // fade just started
    runFrames(3);
    draw();
    // Frame 4 is three steps into the six-step first half, so about half of the white is covered;
    // the wide bounds on green avoid fixing the exact curve.
    Pixel quarter = at(200, 284);
    EXPECT_EQ(quarter.r, 255);
    EXPECT_GT(quarter.g, 60);
    EXPECT_LT(quarter.g, 200);
    runFrames(3);
    draw();
    EXPECT_EQ(at(200, 284), (Pixel{255, 0, 0}));  // the midpoint: only the fade colour
    runFrames(6);
    draw();
    EXPECT_EQ(at(200, 284), (Pixel{0, 0, 255}));
}

TEST_F(DirectorTest, ResetEndsTheScenes) {
    TracingScene* scene = TracingScene::create("s", &trace);
    director()->runWithScene(scene);
    director()->reset();
    // No frame has run, so the exit is stamped 0: reset ends the scene itself instead of waiting
    // for the next frame.
    EXPECT_EQ(trace.back(), "0 s exit");
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PhysicsScenesStepTheirWorldEachFrame) {
    Scene* scene = Scene::createWithPhysics();
    // Stops the test here on null, since the rest needs a world to step.
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    director()->runWithScene(scene);
    Node* drop = Node::create();
    drop->setPosition(320, 600);
    drop->setPhysicsBody(PhysicsBody::createCircle(4, 1, 0.2f, 0.5f));
    EXPECT_EQ(drop->getPhysicsBody()->getNode(), drop);
    scene->addChild(drop);
    runFrames(30);
    // Asks only for a fall of more than 10 points in half a second, so the test does not depend on
    // an exact gravity.
    EXPECT_LT(drop->getPositionY(), 590);
}

}  // namespace
