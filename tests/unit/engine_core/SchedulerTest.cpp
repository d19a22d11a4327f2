/*
 * Checks when timers, per-frame updates and queued main-thread tasks run, counted in frames of
 * fixed length instead of real time. Set-up puts a node into a running scene, because a node's
 * timers wait until it has entered. A shared callback stores the time passed to each call, so a
 * test sees both how often a timer fired and how much time it was given. Sixty frames make one
 * second, so an interval turns directly into a frame number.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class SchedulerTest : public EngineTestFixture {
protected:
    // The base set-up has to come first, since the director is used right after it. The running
    // scene holds the node, so both plain pointers survive the frames that a test runs.
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    Scheduler* scheduler() const { return director()->getScheduler(); }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<float> calls;
    // Every callback made here writes to the same list, so timers that share it are counted
    // together.
    std::function<void(float)> record() {
        return [this](float dt) { calls.push_back(dt); };
    }
};

TEST_F(SchedulerTest, SixtyFramesReachAOneSecondInterval) {
    node->schedule(record(), 1.0f, "tick");
    runFrames(59);
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The sum of sixty float steps can land slightly under one second, so the timer must accept a
    // tiny shortfall and still fire on frame 60.
    EXPECT_GE(calls[0], 0.9999f);
    EXPECT_LT(calls[0], 1.01f);
    // Accumulation starts again from zero.
    runFrames(60);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, LongIntervalsStillFireOnTheirFrame) {
    node->scheduleOnce(record(), 25.0f, "clouds");
    // 25 seconds are 1500 frames. Rounding errors from that many additions must not move the call
    // to the frame before or after.
    runFrames(25 * 60 - 1);
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, RepeatCountMeansThatManyMoreCalls) {
    const unsigned int repeats[] = {0, 1, 4};
    for (unsigned int repeat : repeats) {
        calls.clear();
        node->schedule(record(), 0.1f, repeat, 0, "r");
        runFrames(120);
        // The first call is not counted as a repeat: 0 gives one call and 4 gives five, the last
        // after about 0.5 seconds and well within the 120 frames.
        EXPECT_EQ(calls.size(), repeat + 1) << "repeat " << repeat;
        // A finished timer removes itself, which frees its key for the next round of the loop.
        EXPECT_FALSE(node->isScheduled("r"));
    }
}

TEST_F(SchedulerTest, ForeverKeepsGoing) {
    node->schedule(record(), 0.5f, REPEAT_FOREVER, 0, "f");
    runFrames(600);
    // 600 frames are ten seconds, which hold 20 intervals of half a second.
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_TRUE(node->isScheduled("f"));
}

TEST_F(SchedulerTest, TheFirstCallComesOneIntervalAfterTheDelay) {
    // With an interval of 1, two repeats and a delay of 0.5, the calls come after 1.5, 2.5 and 3.5
    // seconds, which are frames 90, 150 and 210.
    node->schedule(record(), 1.0f, 2, 0.5f, "d");
    runFrames(89);
    EXPECT_TRUE(calls.empty());
    runFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.5f, 1e-4);  // the time since it was scheduled
    runFrames(60);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 1.0f, 1e-4);
    runFrames(60);
    EXPECT_EQ(calls.size(), 3u);
    runFrames(120);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SchedulerTest, AOneShotFiresAtItsDelay) {
    node->scheduleOnce(record(), 0.5f, "once");
    runFrames(29);
    EXPECT_TRUE(calls.empty());
    // Frame 30 makes the call; the 30 frames after it show that there is no second one.
    runFrames(31);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5f, 1e-4);
}

TEST_F(SchedulerTest, AtMostOneCallAFramePassingTheAccumulatedTime) {
    node->schedule(record(), 0.05f, "fast");
    // One long frame covers four intervals, yet the timer does not catch up with four calls; it
    // makes one and passes the whole 0.2 seconds.
    runFrames(1, 0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 0.2f);
}

TEST_F(SchedulerTest, PerFrameTimersGetEachFramesTime) {
    // Without an interval the timer fires on every frame and gets that frame's time unchanged.
    node->schedule(record(), "every");
    runFrames(3);
    EXPECT_EQ(calls, (std::vector<float>{FRAME, FRAME, FRAME}));
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackIsSafe) {
    node->schedule(
        [this](float dt) {
            calls.push_back(dt);
            node->unschedule("self");
            // Both timers are due in the same frame and this one was scheduled first. The other
            // must be skipped even though its time has come, and removing the running timer must
            // not disturb the call in progress.
            node->unschedule("other");
        },
        0.1f, "self");
    int other = 0;
    node->schedule([&](float) { ++other; }, 0.1f, "other");
    runFrames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(other, 0);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainUpdatesIt) {
    node->schedule(record(), 1.0f, "k");
    node->schedule(record(), 0.5f, "k");
    runFrames(60);
    // The key still has one timer, now with the shorter interval: two calls in a second. Keeping
    // both timers would give three, keeping the old interval one.
    EXPECT_EQ(calls.size(), 2u);
    node->unschedule("k");

    // A one-shot that schedules itself again from its own call keeps going.
    calls.clear();
    std::function<void(float)> again = [this, &again](float dt) {
        calls.push_back(dt);
        // The key is scheduled again while its one-shot is still running, so finishing that
        // one-shot must not remove the new timer.
        node->scheduleOnce(again, 0.25f, "again");
    };
    node->scheduleOnce(again, 0.25f, "again");
    runFrames(60);
    // 0.25 seconds are 15 frames, so 60 frames hold four rounds.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SchedulerTest, TimersOfNonNodeOwnersDieWithThem) {
    struct Gesture {
        Scheduler* scheduler;
        int ticks = 0;
        // Timers are filed under the owner's address and a key. This owner is no node, so nothing
        // cleans up after it; the destructor has to unschedule, or the callback would run on a
        // dead object.
        explicit Gesture(Scheduler* s) : scheduler(s) {
            scheduler->schedule([this](float) { ++ticks; }, this, 0.05f, REPEAT_FOREVER, 0, false,
                                "updateInTouch");
        }
        ~Gesture() { scheduler->unscheduleAllForTarget(this); }
    };
    auto gesture = std::make_unique<Gesture>(scheduler());
    runFrames(6);
    // 0.05 seconds are three frames, so six frames give two ticks.
    EXPECT_EQ(gesture->ticks, 2);
    // The address is kept purely as a lookup key and is not dereferenced after the reset.
    const void* owner = gesture.get();
    gesture.reset();
    EXPECT_FALSE(scheduler()->isScheduled("updateInTouch", owner));
    // These frames give a timer left behind the chance to fire.
    runFrames(6);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriority) {
    struct Updating : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back(getName()); }
    };
    std::vector<std::string> order;
    auto make = [&](const char* name) {
        auto* n = new Updating();
        n->order = &order;
        n->setName(name);
        n->autorelease();
        scene->addChild(n);
        return n;
    };
    Updating* late = make("late");
    Updating* early = make("early");
    Updating* plain = make("plain");
    scheduler()->scheduleUpdate(late, 5, false);
    scheduler()->scheduleUpdate(early, -5, false);
    // A plain scheduleUpdate ranks between -5 and 5. Lower numbers run first, whatever the order
    // of scheduling.
    plain->scheduleUpdate();
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "plain", "late"}));
    plain->unscheduleUpdate();
    runFrames(1);
    // Three updates in the first frame and two in the second make five.
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(SchedulerTest, TasksRunAtTheNextFrameInOrder) {
    std::vector<int> order;
    // A frame runs the tasks that were waiting when it began. The nested one is queued during that
    // run and so waits for the next frame, which keeps a task that queues itself from blocking the
    // frame.
    performInMainThread([&] {
        order.push_back(1);
        // Queued while running: the frame after.
        performInMainThread([&] { order.push_back(3); });
    });
    performInMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, TasksFromOtherThreadsArriveOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> queued{0};
    // The list and the flag below need no lock, because the tasks that touch them run on the main
    // thread and not in the workers.
    std::vector<int> order;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) {
                performInMainThread([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    // Packs worker and task number into one value: 2017 is task 17 of worker 2.
                    // This works because each worker queues fewer than 1000 tasks.
                    order.push_back(w * 1000 + i);
                });
                ++queued;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    // All workers are joined and no frame has run yet, so all 4 * 50 tasks are still waiting.
    EXPECT_EQ(scheduler()->pendingTaskCount(), 200u);
    runFrames(1);
    EXPECT_EQ(order.size(), 200u);
    EXPECT_TRUE(allOnMain);
    // Each worker's own tasks keep their order.
    for (int w = 0; w < 4; ++w) {
        // Starting at -1 lets task 0 pass the strict comparison. Tasks of different workers may
        // mix freely.
        int last = -1;
        for (int value : order) {
            if (value / 1000 != w)
                continue;
            EXPECT_GT(value % 1000, last);
            last = value % 1000;
        }
    }
}

}  // namespace
