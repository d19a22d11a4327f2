/*
 * Feeds short text scripts through parseScript and a CommandRunner, then checks what they did to a
 * small test application. The fixture's run helper parses and executes a script, and the tests
 * compare recorded touches, frame counts, clock time, files, exit codes and messages. Scripts that
 * need the pad must run launch first, because the launch hook is what builds it. The application
 * and runner live for a whole test, so a later run call works on the scene and records that an
 * earlier one left behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/files/FileUtils.h"

#include "Commands.h"
#include "EngineTestFixture.h"
#include "TempFolder.h"

using runner::Command;
using runner::CommandRunner;
using runner::ExitCode;

namespace {

// A launch hook that shows one scene with a 100 x 60 pad that records its touches.
class PadApp : public engine::Application {
public:
    // The listener records a touch wherever it lands, since the callbacks do not compare its
    // location with the pad. That is why a touch at 5,5 shows up although the pad spans 200 to 300
    // by 300 to 360. onTouchBegan returns true to claim the touch, so that its moves and its end
    // are reported as well.
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        pad = engine::Node::create();
        pad->setName("Pad");
        pad->setContentSize(engine::Size(100, 60));
        pad->setPosition(200, 300);
        scene->addChild(pad);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            record("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            record("moved", touch);
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            record("ended", touch);
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, pad);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

    // Builds entries such as "began 0 250,330": what happened, touch id, then x,y. The casts cut
    // off fractions, so tests can compare whole strings without dealing with float formatting.
    void record(const char* what, engine::Touch* touch) {
        touches.push_back(std::string(what) + " " + std::to_string(touch->getId()) + " " +
                          std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                          std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    engine::Node* pad = nullptr;
    // Grows over all run calls of a test and is not cleared by a launch, so an expected list has
    // to hold the full history.
    std::vector<std::string> touches;
    std::vector<std::string> hooks;
};

class CommandRunnerTest : public EngineTestFixture {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns an ExitCode. After a parse error the test is marked as failed, but
    // execution still goes on with whatever is in commands. A caller that passes no message gets
    // the exit code alone.
    ExitCode run(const std::string& script, std::string* message = nullptr) {
        std::vector<Command> commands;
        runner::ScriptError error;
        EXPECT_TRUE(runner::parseScript(script, &commands, &error)) << error.describe();
        std::string ignored;
        return _runner.run(commands, message ? message : &ignored);
    }

    // Must stay declared before _runner, whose initializer takes it: members are built in
    // declaration order and destroyed in reverse.
    PadApp _app;
    CommandRunner _runner{_app};
};

TEST_F(CommandRunnerTest, TapNodeTouchesTheCentreAndRunsTwoFrames) {
    ASSERT_EQ(run("launch\n"), ExitCode::SUCCESS);
    // Read after a separate launch, so that frames run by the launch do not count.
    unsigned long long before = director()->getTotalFrames();
    // Both frames belong to tap-node, which uses touch id 0. The centre comes from position plus
    // half the size: 200 + 100 / 2 = 250 and 300 + 60 / 2 = 330.
    ASSERT_EQ(run("tap-node Pad\ntouch-down 5 5 3\ntouch-up 5 5 3\n"), ExitCode::SUCCESS);
    EXPECT_EQ(director()->getTotalFrames(), before + 2);  // touches alone run no frame
    // The pad's anchor is its corner, so its centre is at (250, 330); touch ids pass through.
    std::vector<std::string> expected = {"began 0 250,330", "ended 0 250,330", "began 3 5,5",
                                         "ended 3 5,5"};
    EXPECT_EQ(_app.touches, expected);
}

TEST_F(CommandRunnerTest, DragMovesInEvenStepsWithAFrameEach) {
    ASSERT_EQ(run("launch\n"), ExitCode::SUCCESS);
    unsigned long long before = director()->getTotalFrames();
    // The drag starts at the pad's centre, 250,330, and covers 100 units in 2 steps, so each move
    // adds 50: 380, then 430. Each step runs one frame, and the end repeats the last position
    // without a frame of its own.
    ASSERT_EQ(run("drag Pad 250 430 2\n"), ExitCode::SUCCESS);
    EXPECT_EQ(director()->getTotalFrames(), before + 2);
    std::vector<std::string> expected = {"began 0 250,330", "moved 0 250,380", "moved 0 250,430",
                                         "ended 0 250,430"};
    EXPECT_EQ(_app.touches, expected);
}

TEST_F(CommandRunnerTest, WaitRunsFramesOnTheVirtualClockAndSkipDoesNot) {
    engine::Clock& clock = engine::Clock::getInstance();
    ASSERT_EQ(run("clock 1800000000\nlaunch\n"), ExitCode::SUCCESS);
    int64_t start = clock.nowMicros();
    unsigned long long frames = director()->getTotalFrames();
    ASSERT_EQ(run("wait 2\n"), ExitCode::SUCCESS);
    // A wait runs 60 frames for each virtual second, so 2 seconds give 120.
    EXPECT_EQ(director()->getTotalFrames(), frames + 120);
    // The tolerance is in microseconds and absorbs rounding, as a sixtieth of a second is not a
    // whole number of them. With 16666 per frame, 120 frames would give 1999920, which is 80
    // short.
    EXPECT_NEAR(static_cast<double>(clock.nowMicros() - start), 2e6, 100);
    ASSERT_EQ(run("skip 3600\n"), ExitCode::SUCCESS);
    EXPECT_EQ(director()->getTotalFrames(), frames + 120);
    // Measured from the same start as before: 2 seconds waited plus 3600 skipped, with no frame
    // added by the skip.
    EXPECT_NEAR(static_cast<double>(clock.nowMicros() - start), 3602e6, 100);
}

TEST_F(CommandRunnerTest, LifecycleCommandsCallTheHooksAndSendTheEvents) {
    std::vector<std::string> events;
    for (const char* name : {engine::lifecycle::EVENT_COME_TO_BACKGROUND,
                             engine::lifecycle::EVENT_COME_TO_FOREGROUND}) {
        // The listeners are added before the script runs, so they must survive the launch. The
        // lambda copies name, because the loop variable is gone by the time an event arrives.
        director()->getEventDispatcher()->addCustomEventListener(
            name, [&events, name](engine::EventCustom*) { events.push_back(name); });
    }
    ASSERT_EQ(run("launch\nbackground\nforeground\n"), ExitCode::SUCCESS);
    EXPECT_EQ(_app.hooks, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CommandRunnerTest, FailuresStopTheRunAndNameTheLine) {
    std::string message;
    EXPECT_EQ(run("launch\nexpect-node Pad\nexpect-no-node Nothing\n"), ExitCode::SUCCESS);
    // A check that does not hold gives EXPECTATION_FAILED, while a command that cannot be carried
    // out gives COMMAND_FAILED.
    EXPECT_EQ(run("launch\nexpect-no-node Pad\ntap-node Pad\n", &message),
              ExitCode::EXPECTATION_FAILED);
    EXPECT_NE(message.find("line 2: expect-no-node Pad:"), std::string::npos) << message;
    EXPECT_TRUE(_app.touches.empty());  // nothing after the failed line ran

    EXPECT_EQ(run("launch\n\ntap-node Ghost\n", &message), ExitCode::COMMAND_FAILED);
    EXPECT_NE(message.find("line 3: tap-node Ghost: no such node \"Ghost\""), std::string::npos)
        << message;
    EXPECT_EQ(run("launch\ntext Pad hello\n", &message), ExitCode::COMMAND_FAILED);
    EXPECT_NE(message.find("not a text field"), std::string::npos) << message;
    // The script itself parses, as run checks that. The path ending in a separator is rejected
    // when the command executes, and counts as a failed command, not as a failed expectation.
    EXPECT_EQ(run("expect-node Pad//\n", &message), ExitCode::COMMAND_FAILED);

    // The last line would fail if it were reached, so SUCCESS shows that quit ends the run there.
    EXPECT_EQ(run("launch\nquit\nexpect-node Ghost\n"), ExitCode::SUCCESS);
}

TEST_F(CommandRunnerTest, SeedRestartsTheSharedRandomSource) {
    ASSERT_EQ(run("seed 4242\n"), ExitCode::SUCCESS);
    // The wide range makes an accidental match of two draws very unlikely, and 1 << 30 still fits
    // in an int.
    const int first = engine::Random::uniformInt(0, 1 << 30);
    ASSERT_EQ(run("seed 4242\n"), ExitCode::SUCCESS);
    EXPECT_EQ(engine::Random::uniformInt(0, 1 << 30), first);
    // Seeding directly must give the same draw, which ties the command's number to the engine's
    // shared source unchanged.
    engine::Random::seed(4242);
    EXPECT_EQ(engine::Random::uniformInt(0, 1 << 30), first);
}

TEST_F(CommandRunnerTest, FileCopiesFromTheScriptFolderIntoTheWritableFolder) {
    TempFolder scripts;
    TempFolder device;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(device.path());
    files->createDirectory(scripts / "session.files");
    ASSERT_TRUE(files->writeStringToFile("photo bytes", scripts / "session.files/1.png"));
    // A runner of its own is needed here, because the fixture's is built without a script folder.
    // No launch is needed for file commands.
    CommandRunner runner(_app, scripts.path());
    std::vector<Command> commands;
    runner::ScriptError error;
    // The first source is relative to the script folder, the second spells out the folder's path.
    // Both must deliver the same bytes.
    ASSERT_TRUE(
        runner::parseScript("file 1.png session.files/1.png\n"
                            "file 2.png " +
                                (scripts / "session.files/1.png") + "\n",
                            &commands, &error));
    std::string message;
    ASSERT_EQ(runner.run(commands, &message), ExitCode::SUCCESS) << message;
    EXPECT_EQ(files->getStringFromFile(device / "1.png"), "photo bytes");
    EXPECT_EQ(files->getStringFromFile(device / "2.png"), "photo bytes");

    // Keeps the two earlier copies out of the next run, whatever parseScript does with a vector
    // that already has entries.
    commands.clear();
    ASSERT_TRUE(runner::parseScript("file 3.png session.files/missing.png\n", &commands, &error));
    EXPECT_EQ(runner.run(commands, &message), ExitCode::COMMAND_FAILED);
    EXPECT_NE(message.find("cannot read"), std::string::npos) << message;
    // A source that cannot be read must not leave an empty destination behind.
    EXPECT_FALSE(files->isFileExist(device / "3.png"));
}

TEST_F(CommandRunnerTest, DumpsGoToTheNamedFile) {
    TempFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder / "device");
    engine::FileUtils::getInstance()->createDirectory(folder / "device/a");
    engine::FileUtils::getInstance()->writeStringToFile("12345", folder / "device/a/b.txt");
    // Both dumps are written beside the device folder, not inside it, so they stay out of the file
    // listing being tested.
    std::string tree = folder / "tree.json";
    std::string files = folder / "files.json";
    ASSERT_EQ(run("launch\ndump tree " + tree + "\ndump files " + files + "\n"), ExitCode::SUCCESS);
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(tree);
    EXPECT_NE(text.find("\"name\": \"Pad\""), std::string::npos) << text;
    text = engine::FileUtils::getInstance()->getStringFromFile(files);
    // The listing gives paths relative to the writable folder with the size in bytes: "12345" is
    // 5.
    EXPECT_NE(text.find("\"a/b.txt\": 5"), std::string::npos) << text;

    std::string message;
    // A dump does not create missing parent folders, it fails. The application launched by the
    // earlier run call is still there, so no second launch is needed.
    EXPECT_EQ(run("dump tree " + (folder / "missing/dir/tree.json") + "\n", &message),
              ExitCode::COMMAND_FAILED);
    EXPECT_NE(message.find("cannot write"), std::string::npos);
}

}  // namespace
