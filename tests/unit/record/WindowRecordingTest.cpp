// A session played in the window through SDL's own events (dummy video driver, software
// renderer) is recorded, replayed by the real runner program on a fresh device, and both runs
// end in the same stored settings and the same pictures, byte for byte.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"

#include "host/DesktopHost.h"

#include "AppDelegate.h"
#include "Config/RuntimeSettings.h"
#include "DesktopLoop.h"
#include "DesktopWindow.h"
#include "GameTestFixture.h"
#include "LoopbackPort.h"
#include "NodePath.h"
#include "ScriptParser.h"
#include "SessionRecorder.h"
#include "SteppedTime.h"
#include "TempFolder.h"
#include "TestPictures.h"

namespace {

// A file that can't be read marks the test as failed but lets it go on, so a comparison after it
// may fail too.
std::string fileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(engine::FileUtils::getInstance()->getContents(path, &bytes)) << path;
    return bytes;
}

// Runs the program in the folder; its exit code, its error output in *log.
int runIn(const std::string& folder, const std::vector<std::string>& words, std::string* log) {
    // The name is simply appended, so the folder has to end with a slash.
    const std::string logPath = folder + "runner.log";
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        // The folder is changed first, so that files the program writes under relative names land
        // there, and the error output then goes to the log. Without either of them the program is
        // not started.
        if (chdir(folder.c_str()) != 0 || !freopen(logPath.c_str(), "w", stderr))
            _exit(127);
        // execv searches no PATH and runs after the change of folder, so the first word has to be
        // an absolute path. It returns only on failure.
        execv(argv[0], argv.data());
        // _exit and not exit: the child is a copy of the test program and must not run its exit
        // handlers or flush its buffered output a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Read only after the child has ended, when the log is complete.
    engine::FileUtils::getInstance()->getContents(logPath, log);
    // A program ended by a signal has no exit code; -1 keeps it apart from every real one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Plays the game in a real window loop and compares the session with its replay. The helpers that
// make input only queue SDL events; the next play() steps the loop, which takes them in order and
// passes them to the game and, when there is one, to the recorder. Real time stands still unless
// the loop waits or a test advances _time.
class WindowRecordingTest : public GameTestFixture {
protected:
    static constexpr uint32_t RECORDING_SEED = 4242;

    void SetUp() override {
        GameTestFixture::SetUp();
        // SDL chooses its drivers while it starts, so the variables have to be set before
        // SDL_Init.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Servers that never answer: neither run hears from the network.
        _nobody = "https://127.0.0.1:" + std::to_string(sprigtest::freePort());
        // Set before the app exists, and passed to the runner again in replay(), so that both runs
        // meet the same silence.
        RuntimeSettings::setContentBaseUrl(_nobody);
        RuntimeSettings::setTransferBaseUrl(_nobody + "/app-dm");
    }

    void TearDown() override {
        // The loop was built on the app, the window and the recorder, so it goes first. The window
        // needs SDL and has to be gone before SDL_Quit.
        _loop.reset();
        _app.reset();
        _window.reset();
        SDL_Quit();
        GameTestFixture::TearDown();
    }

    std::string script() const { return _scripts / "session.run"; }

    // The window opens on the device as it is now, the recording begins and the game launches.
    void startRecording() { openAndLaunch(true); }
    // The same without a recording: plain play.
    void startPlaying() { openAndLaunch(false); }

    // The order matters: window, host, recorder, app, loop, launch. The recorder starts before the
    // app exists, so the script's head holds the settings and files as they were before the game
    // could change them.
    void openAndLaunch(bool recording) {
        _window = std::make_unique<DesktopWindow>();
        std::string error;
        ASSERT_TRUE(_window->open("Sprigloam", DesktopLoop::FRAME_WIDTH, DesktopLoop::FRAME_HEIGHT,
                                  0.9, &error))
            << error;
        host::setHost(std::make_unique<host::DesktopHost>(_hostLines));
        if (recording) {
            ASSERT_TRUE(_recorder.start(script(), RECORDING_SEED, &error)) << error;
        }
        _app = std::make_unique<AppDelegate>();
        // A null recorder makes the loop play without recording, and it then treats some keys
        // differently, as the two tests with B and a held mouse show.
        _loop =
            std::make_unique<DesktopLoop>(*_app, *_window, recording ? &_recorder : nullptr, _time);
        ASSERT_TRUE(_loop->launch());
    }

    // Touches the game itself believes are down, whatever the state of the mouse button.
    size_t heldTouches() { return director()->getEventDispatcher()->activeTouchCount(); }

    // Seconds become whole frames by rounding, so 1.0 / 60 is exactly one frame and 0.2 is twelve.
    // Each step has to report that the window is still open. A failed step leaves only this
    // function, not the test that called it.
    void play(double seconds) {
        for (long long frame = std::llround(seconds * 60); frame > 0; --frame)
            ASSERT_TRUE(_loop->step());
    }

    // The window closes as a player closes it.
    void closeWindow() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        // step() answers false once it has taken the quit event. finish() comes after that last
        // step, and expectSameEnd() may only be used after it.
        EXPECT_FALSE(_loop->step());
        _recorder.finish();
    }

    // A function that returns a value can't use ASSERT, so a missing node is recorded as a failure
    // and the point (0, 0) stands in; the test runs on, already failed.
    engine::Vec2 centreOf(const std::string& text) {
        engine::Node* node = find(director()->getRunningScene(), text);
        if (!node) {
            ADD_FAILURE() << "no node " << text;
            return engine::Vec2();
        }
        runner::WorldCentre centre = runner::worldCentreOf(node);
        return engine::Vec2(centre.x, centre.y);
    }

    // A mouse event at a design point, in the window's own pixels as SDL would deliver it.
    void mouse(Uint32 type, const engine::Vec2& point) {
        SDL_Window* window = _window->sdlWindow();
        int x = 0;
        int y = 0;
        // The game counts y from the bottom and SDL from the top, so a point at y 200 is
        // FRAME_HEIGHT - 200 below the upper edge. SDL then converts it to pixels of the scaled
        // window.
        SDL_RenderLogicalToWindow(SDL_GetRenderer(window), point.x,
                                  DesktopLoop::FRAME_HEIGHT - point.y, &x, &y);
        SDL_Event event{};
        event.type = type;
        // Motion and button events use different members of SDL's union, so only the one that fits
        // the type may be filled. The motion names the left button as held, which makes it a drag.
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(window);
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        // SDL copies the event into its queue, so the local one may go. Nothing reaches the game
        // until the next step.
        SDL_PushEvent(&event);
    }

    // Sends the press alone; no release follows it.
    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(_window->sdlWindow());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }

    void typeText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(_window->sdlWindow());
        // SDL's event holds the text in an array of fixed size; a longer text would be cut and
        // still end with a zero.
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    }

    void tapNode(const std::string& path) {
        // Read once, before the press, so that the release hits the same point even if the node
        // moves or disappears in between.
        const engine::Vec2 point = centreOf(path);
        mouse(SDL_MOUSEBUTTONDOWN, point);
        // Press and release each get a frame of their own, so the game sees a held touch before it
        // ends. A tap therefore always takes two frames.
        play(1.0 / 60);
        mouse(SDL_MOUSEBUTTONUP, point);
        play(1.0 / 60);
    }

    void stroke(const engine::Vec2& from, const engine::Vec2& to, int steps) {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= steps; ++i) {
            // One move for each frame, in equal parts; the last one lands exactly on the end
            // point. A stroke of 60 points in 4 steps moves 15 points a frame.
            mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / steps));
            play(1.0 / 60);
        }
        // Only queued: the caller has to play at least one frame before the stroke is over.
        mouse(SDL_MOUSEBUTTONUP, to);
    }

    // One seed planted into the two upper plots with one stroke, then the can held over them.
    void plantAndWater() {
        // Tapping the empty plot opens the seed popup, and the pause lets it appear before its
        // first entry is tapped.
        tapNode("@FieldLayer/#1");
        play(0.5);
        tapNode("SeedPopayer//Node1/onClick");
        play(0.2);
        // Starts 60 points left of the first plot's centre and ends 60 right of the second's, so
        // it crosses both completely.
        stroke(centreOf("@FieldLayer/#1") - engine::Vec2(60, 0),
               centreOf("@FieldLayer/#2") + engine::Vec2(60, 0), 12);
        play(0.5);
        tapNode("PlantButton");
        play(0.5);
        tapNode("WaterButton");
        play(0.5);
        // The press has to land on the can to pick it up. The moves that follow are all queued for
        // one frame, and the can is then held for two seconds over the first plot and two over the
        // second.
        mouse(SDL_MOUSEBUTTONDOWN, engine::Vec2(320, 568));
        mouse(SDL_MOUSEMOTION, engine::Vec2(340, 700));
        mouse(SDL_MOUSEMOTION, engine::Vec2(358, 796));
        play(2);
        mouse(SDL_MOUSEMOTION, engine::Vec2(470, 796));
        mouse(SDL_MOUSEMOTION, engine::Vec2(578, 796));
        play(2);
        // The second after the release gives the last drops time to fall before the can is put
        // aside.
        mouse(SDL_MOUSEBUTTONUP, engine::Vec2(578, 796));
        play(1);
        tapNode("WaterButton");
        play(0.5);
    }

    // The frames the script runs, the launch's own included.
    static long long framesIn(const std::string& text) {
        // The launch line counts as one frame and each "frames N" line as N; other lines run none.
        // "launch", "frames 60" and "frames 30" make 91.
        long long frames = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line == "launch")
                ++frames;
            // rfind with position 0 can only match at the very start, so this asks whether the
            // line begins with the word. The number starts at character 7, after the space.
            if (line.rfind("frames ", 0) == 0)
                frames += std::stoll(line.substr(7));
        }
        return frames;
    }

    // The runner replays the script on a fresh device of its own, in a folder of its own.
    void replay() {
        std::string log;
        const int code = runIn(_replayFolder.path(),
                               {SPRIG_RUNNER, "--resources", SPRIG_RESOURCES_DIR, "--content-url",
                                _nobody, "--transfer-url", _nobody + "/app-dm", script()},
                               &log);
        // The runner's own error output is shown when it fails; otherwise only its exit code would
        // be known.
        ASSERT_EQ(code, 0) << log;
    }

    void expectSameEnd() {
        EXPECT_EQ(fileBytes(_replayFolder / "session.replay-settings.json"),
                  fileBytes(SessionRecorder::windowSettingsPath(script())));
        // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both pictures' bytes
        // on a failure. The message names the two files to look at instead.
        EXPECT_TRUE(fileBytes(_replayFolder / "session.replay.png") ==
                    fileBytes(SessionRecorder::windowPicturePath(script())))
            << "the final pictures differ: " << SessionRecorder::windowPicturePath(script())
            << " and " << (_replayFolder / "session.replay.png");
    }

    std::string windowSettings() {
        return fileBytes(SessionRecorder::windowSettingsPath(script()));
    }
    // Reads the script from disk at each call, so it also works in the middle of a session and
    // shows what has been written by then.
    std::string recording() { return fileBytes(script()); }

    TempFolder _scripts;
    // Apart from the script's folder, so the runner's results can't overwrite the files they are
    // compared with.
    TempFolder _replayFolder;
    std::string _nobody;
    std::ostringstream _hostLines;
    // Members are destroyed from the last to the first, so the clock and the recorder outlive the
    // loop that uses them.
    SteppedTime _time;
    SessionRecorder _recorder;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<AppDelegate> _app;
    std::unique_ptr<DesktopLoop> _loop;
};

TEST_F(WindowRecordingTest, SessionOnAStoredDeviceReplaysToTheSameEnd) {
    // A grown cat waits in the lower left plot, the album holds a photo, and the help has
    // not been read yet.
    settings()->setIntegerForKey("field3_seed", 1);
    // The plot is written straight into the settings before the launch. The game reads it as its
    // own stored state, and the recorder has to carry it over to the replay.
    settings()->setIntegerForKey("field3_cat", 1);
    settings()->setIntegerForKey("field3_cat_phase", 3);
    settings()->setIntegerForKey("field3_water_percent", 64800);
    settings()->setStringForKey("field3_update_time", "1767225600");
    settings()->setIntegerForKey("field3_has_friend", -1);
    settings()->setStringForKey("album1", "1767225000.png");
    // The album setting only names the photo, so the file has to exist beside it.
    const std::vector<uint8_t> photo = test_pictures::redBluePng(64, 48);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
        photo, writablePath() + "1767225000.png"));

    startRecording();
    play(2);
    // Eight taps lead from the first help page to the ninth, where the help is closed.
    for (int page = 1; page < 9; ++page) {
        tapNode("HelpLayer/NextButton");
        play(0.5);
    }
    tapNode("HelpLayer/CloseButton");
    play(1);
    plantAndWater();
    // A short stroke across the grown cat pulls it out.
    stroke(centreOf("@FieldLayer/#3") - engine::Vec2(30, 0),
           centreOf("@FieldLayer/#3") + engine::Vec2(30, 0), 4);
    play(0.3);
    // S saves a picture of the screen at this moment, under the name screenshot-1.png. The replay
    // has to produce the same one, which checks a point before the end of the session.
    key(SDLK_s);
    play(3);
    closeWindow();

    const std::string script = recording();
    // The line breaks on both sides make sure a whole line is matched, so that "int 3" could not
    // pass for "int 30".
    EXPECT_NE(script.find("\nseed 4242\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nsetting field3_cat_phase int 3\n"), std::string::npos);
    EXPECT_NE(script.find("\nfile 1767225000.png session.files/1767225000.png\n"),
              std::string::npos);
    EXPECT_EQ(fileBytes(_scripts / "session.files/1767225000.png"),
              std::string(photo.begin(), photo.end()));
    // The session did what it was played for: help read, two plots planted, the cat cropped.
    const std::string settingsText = windowSettings();
    // The stored text is searched as it is written, with its line breaks and indentation, so a
    // change in that layout changes these strings too.
    EXPECT_NE(settingsText.find("\"tutorial\": {\n  \"kind\": \"bool\",\n  \"value\": true"),
              std::string::npos)
        << settingsText;
    EXPECT_NE(settingsText.find("\"field1_seed\": {\n  \"kind\": \"int\",\n  \"value\": 1"),
              std::string::npos);
    EXPECT_NE(settingsText.find("\"crop1_number\": {\n  \"kind\": \"int\",\n  \"value\": 1"),
              std::string::npos);

    replay();
    expectSameEnd();
    EXPECT_TRUE(fileBytes(_replayFolder / "screenshot-1.png") ==
                fileBytes(writablePath() + "screenshot-1.png"))
        << "the pictures taken with S differ";
}

TEST_F(WindowRecordingTest, AnAlbumNamingTheStoredSettingsCopiesOnlyItsPhotos) {
    // What an imported backup may leave in an album: the store's file and its log by name.
    settings()->setStringForKey("album1", "1767225000.png,settings.sqlite,settings.sqlite-wal");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "photo", writablePath() + "1767225000.png"));
    // Makes sure the store is really there: its absence from the recording then shows that it was
    // left out, not that there was nothing to copy.
    ASSERT_TRUE(std::filesystem::exists(writablePath() + "settings.sqlite"));
    std::string error;
    // No window and no game are needed, since start() alone writes the head and copies the files.
    ASSERT_TRUE(_recorder.start(script(), RECORDING_SEED, &error)) << error;

    const std::string script = recording();
    EXPECT_NE(script.find("\nfile 1767225000.png session.files/1767225000.png\n"),
              std::string::npos)
        << script;
    // The search stops after the common part of the name, so it covers the "-wal" file as well.
    EXPECT_EQ(script.find("\nfile settings.sqlite"), std::string::npos) << script;
    EXPECT_FALSE(std::filesystem::exists(_scripts / "session.files/settings.sqlite"));
}

TEST_F(WindowRecordingTest, HeadKeepsToCommentsAndItsReplayCommandToTheServersThereAre) {
    // No transfer service in the build, and a content address that holds a line break.
    RuntimeSettings::setTransferBaseUrl("");
    RuntimeSettings::setContentBaseUrl(_nobody + "/a b\nlaunch");
    std::string error;
    ASSERT_TRUE(_recorder.start(_scripts / "my session.run", RECORDING_SEED, &error)) << error;

    const std::string script = fileBytes(_scripts / "my session.run");
    // Words with spaces are put in single quotes, and the address's line break appears as a
    // backslash and an n. Written as it is, it would end the comment and leave "launch" on a line
    // of its own.
    EXPECT_NE(script.find("\n#   sprigloam-run --content-url '" + _nobody +
                          "/a b\\nlaunch' 'my session.run'\n"),
              std::string::npos)
        << script;
    EXPECT_EQ(script.find("--transfer-url"), std::string::npos);
    EXPECT_NE(script.find("\n# transfer service: none in this build\n"), std::string::npos);
    std::vector<runner::Command> commands;
    runner::ScriptError parseError;
    ASSERT_TRUE(runner::parseScript(script, &commands, &parseError)) << parseError.describe();
    ASSERT_FALSE(commands.empty());
    // The parser skips comments, so the first command it finds has to be the first real one. A
    // "launch" that had slipped out of the address would come before "clock".
    EXPECT_EQ(commands[0].name, "clock") << "the head is not all comments";
}

TEST_F(WindowRecordingTest, TimeInTheBackgroundReplaysTheSameCatchUp) {
    // With the help already marked as read it does not cover the garden, and the taps reach the
    // plots at once.
    settings()->setBoolForKey("tutorial", true);
    settings()->setBoolForKey("tutorial_house", true);
    startRecording();
    play(2);
    plantAndWater();
    key(SDLK_b);
    play(1.0 / 60);
    ASSERT_TRUE(_loop->isInBackground());
    // Ten minutes away; the cats grow up meanwhile.
    _time.advance(600);
    // A single step after the jump has to take in the whole ten minutes.
    play(1.0 / 60);
    key(SDLK_f);
    play(2);
    // The same stroke that planted the seeds now runs across two grown cats and pulls both out,
    // hence the 2 in crop1_number below.
    stroke(centreOf("@FieldLayer/#1") - engine::Vec2(60, 0),
           centreOf("@FieldLayer/#2") + engine::Vec2(60, 0), 12);
    play(3);
    closeWindow();

    const std::string script = recording();
    const size_t background = script.find("\nbackground\n");
    const size_t foreground = script.find("\nforeground\n");
    ASSERT_NE(background, std::string::npos) << script;
    ASSERT_NE(foreground, std::string::npos);
    // The time away is frames of 1/60 s on the virtual clock between the two.
    EXPECT_GE(framesIn(script.substr(background, foreground - background)), 600 * 60);
    EXPECT_NE(windowSettings().find("\"crop1_number\": {\n  \"kind\": \"int\",\n  \"value\": 2"),
              std::string::npos)
        << windowSettings();

    replay();
    expectSameEnd();
}

TEST_F(WindowRecordingTest, BWithTheMouseHeldWaitsForTheButtonWhileRecording) {
    settings()->setBoolForKey("tutorial", true);
    startRecording();
    play(2);
    const engine::Vec2 point(600, 200);
    mouse(SDL_MOUSEBUTTONDOWN, point);
    play(1.0 / 60);
    key(SDLK_b);
    play(1.0 / 60);
    // While a touch is down the recording does not go to the background; this B has no effect and
    // the touch stays.
    EXPECT_FALSE(_loop->isInBackground());
    EXPECT_EQ(heldTouches(), 1u);
    // Release and key are queued for the same frame and taken in order, so the touch is already
    // over when B is read.
    mouse(SDL_MOUSEBUTTONUP, point);
    key(SDLK_b);
    play(1.0 / 60);
    EXPECT_TRUE(_loop->isInBackground());
    key(SDLK_f);
    play(0.5);
    closeWindow();

    const std::string script = recording();
    const size_t up = script.find("\ntouch-up ");
    ASSERT_NE(up, std::string::npos) << script;
    // The first "background" of the whole script is also the first one after the touch's end, so
    // the ignored B left no line behind.
    EXPECT_EQ(script.find("\nbackground\n"), script.find("\nbackground\n", up)) << script;
    replay();
    expectSameEnd();
}

TEST_F(WindowRecordingTest, BWithTheMouseHeldInPlayCancelsTheTouchAndGoesToTheBackground) {
    settings()->setBoolForKey("tutorial", true);
    startPlaying();
    play(2);
    const engine::Vec2 point(600, 200);
    mouse(SDL_MOUSEBUTTONDOWN, point);
    play(1.0 / 60);
    ASSERT_EQ(heldTouches(), 1u);
    key(SDLK_b);
    play(1.0 / 60);
    EXPECT_TRUE(_loop->isInBackground());
    // The touch was cancelled on the way out, although the mouse button is still down.
    EXPECT_EQ(heldTouches(), 0u);
    // The button coming up later is no touch of the game's.
    mouse(SDL_MOUSEBUTTONUP, point);
    key(SDLK_f);
    play(1.0 / 60);
    EXPECT_FALSE(_loop->isInBackground());
    // The late release, taken in while away, has neither begun a touch nor left one behind.
    EXPECT_EQ(heldTouches(), 0u);
}

TEST_F(WindowRecordingTest, ScriptOfAWindowThatNeverClosedStillReplays) {
    settings()->setBoolForKey("tutorial", true);
    startRecording();
    play(2);
    tapNode("MenuButton");
    play(2.5);
    // What a crash would leave: every input so far, the frames up to the last whole second.
    const std::string script = recording();
    EXPECT_NE(script.find("\ntouch-down "), std::string::npos) << script;
    // Frames are written in groups, so an open session may lack the last unfinished one, which is
    // less than FRAMES_PER_LINE frames.
    EXPECT_GT(framesIn(script), static_cast<long long>(director()->getTotalFrames()) -
                                    SessionRecorder::FRAMES_PER_LINE);
    // Only the runner's success is checked: without a closed window there are no final settings or
    // picture to compare with.
    replay();
}

TEST_F(WindowRecordingTest, HostAnswersAndTypedTextReplayTheSame) {
    settings()->setBoolForKey("tutorial", true);
    startRecording();
    play(1.5);
    // The desktop host plays its video and answers on its own; the script carries the answer.
    tapNode("GoldChargeButton");
    play(0.2);
    tapNode("ZebYesButton");
    // Longer than the video by a second, so that the host's answer has arrived and been recorded
    // before the next tap.
    play(host::DesktopHost::VIDEO_SECONDS + 1);
    // A present code typed with a slip and its correction, then refused.
    tapNode("MenuButton");
    play(0.5);
    tapNode("showSettings");
    play(0.5);
    tapNode("@SettingLayer/onCodeClick");
    play(0.2);
    // The field has to be tapped first, since typed text goes to the field that is being edited.
    tapNode("@CodeLayer/TextField");
    typeText("abc");
    key(SDLK_BACKSPACE);
    typeText("d");
    play(0.1);
    tapNode("@CodeLayer/onOkClick");
    play(0.5);
    closeWindow();

    const std::string script = recording();
    EXPECT_NE(script.find("\nhost-callback ZebCallC 1\n"), std::string::npos) << script;
    // Each change is recorded as the field's full text and not as a key: "abc", then "ab" after
    // the backspace, then "abd". All three stay separate although they were queued together.
    EXPECT_NE(script.find("\ntext TextField abc\ntext TextField ab\ntext TextField abd\n"),
              std::string::npos)
        << script;
    EXPECT_NE(windowSettings().find("\"GoldFish\": {\n  \"kind\": \"int\",\n  \"value\": 10"),
              std::string::npos)
        << windowSettings();

    replay();
    expectSameEnd();
}

}  // namespace
