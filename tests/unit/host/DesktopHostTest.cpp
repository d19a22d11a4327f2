/*
 * Checks the desktop host, which turns the game's calls to the activity classes into text lines,
 * simulated video answers and links handed to an opener program. Calls go in through
 * host::callStaticVoidMethod, text comes out in _out, and answers come back as native callbacks in
 * a later frame, so the tests run frames before looking for them. LinkOpenerTest adds a real
 * script and waits in real time for its process.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/DesktopHost.h"
#include "host/HostTable.h"
#include "host/LinkOpener.h"

#include "HostTestSupport.h"
#include "TempFolder.h"

using host::ALT_ACTIVITY_CLASS;
using host::Args;
using host::HOST_ACTIVITY_CLASS;

namespace {

class DesktopHostTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // setHost takes ownership, so the raw pointer is taken before the move; it is usable while
        // this host stays installed.
        auto desktop = std::make_unique<host::DesktopHost>(_out);
        _desktop = desktop.get();
        host::setHost(std::move(desktop));
        host::registerNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC", [this](const Args& args) {
            _answers.push_back(args.at(0).number());
        });
    }

    // getline drops the line ends and yields nothing for empty text, so a final newline adds no
    // blank entry.
    std::vector<std::string> outputLines() const {
        std::vector<std::string> lines;
        std::istringstream in(_out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static void zebCall(const std::string& command) {
        host::callStaticVoidMethod(ALT_ACTIVITY_CLASS, "ZebCallJava", "(Ljava/lang/String;)V",
                                   {command});
    }

    std::ostringstream _out;
    host::DesktopHost* _desktop = nullptr;
    // Codes passed to ZebCallC, in order of arrival; filled while frames run.
    std::vector<int> _answers;
};

TEST_F(DesktopHostTest, ActivityCallsBecomeOneLineEach) {
    struct Case {
        const char* method;
        const char* signature;
        Args args;
        const char* line;
    };
    // The notification arguments are the message, the delay in seconds and the id, so 600, 4
    // prints as #4 in 600 s. An empty image path drops the bracketed part of the share line.
    const Case cases[] = {
        {"showAd", "()V", {}, "[host] banner ad shown"},
        {"sendScreen", "(Ljava/lang/String;)V", {"House"}, "[host] analytics screen: House"},
        {"sendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"cat", "crop", "12"},
         "[host] analytics event: cat / crop / 12"},
        {"showLocalNotification",
         "(Ljava/lang/String;II)V",
         {"お水がなくなりました", 600, 4},
         "[host] notification #4 in 600 s: お水がなくなりました"},
        {"cancelLocalNotification", "(I)V", {4}, "[host] notification #4 cancelled"},
        {"share",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"my cat", "/w/p.png"},
         "[host] share: my cat [image /w/p.png]"},
        {"share",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"my cat", ""},
         "[host] share: my cat"},
        {"addImageToGallery",
         "(Ljava/lang/String;)V",
         {"/w/p.png"},
         "[host] saved to gallery: /w/p.png"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so matching a one-element list also proves that the call wrote
        // nothing else.
        _out.str("");
        EXPECT_TRUE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, c.method, c.signature, c.args));
        EXPECT_EQ(outputLines(), std::vector<std::string>{c.line}) << c.method;
    }
}

TEST_F(DesktopHostTest, ShareIsAnsweredAtTheNextFrame) {
    int answers = 0;
    host::registerNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted", [&](const Args&) { ++answers; });
    host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "share",
                               "(Ljava/lang/String;Ljava/lang/String;)V", {"my cat", ""});
    EXPECT_EQ(answers, 0);
    runFrames(1);
    EXPECT_EQ(answers, 1);
}

TEST_F(DesktopHostTest, SimulatedVideoAnswersWithItsCodeAfterTwoSeconds) {
    const std::pair<const char*, int> offers[] = {
        {"ADMove01", 1}, {"ADMove02", 2}, {"ADMove03", 3}};
    for (const auto& offer : offers) {
        _answers.clear();
        zebCall(offer.first);
        EXPECT_EQ(_desktop->getVideosPlaying(), 1);
        runFrames(114);  // 1.9 s
        EXPECT_TRUE(_answers.empty()) << offer.first << " answered too early";
        runFrames(12);  // 2.1 s: the answer has had its frame to arrive
        EXPECT_EQ(_answers, std::vector<int>{offer.second}) << offer.first;
        EXPECT_EQ(_desktop->getVideosPlaying(), 0);
        runFrames(120);
        EXPECT_EQ(_answers.size(), 1u) << "one answer per video";
    }
}

TEST_F(DesktopHostTest, VideoWaitsWhileTheLoopIsStopped) {
    zebCall("ADMove02");
    engine::Director::getInstance()->stopAnimation();
    // 180 frames are 3 s, longer than the video, yet the stopped loop delivers nothing. The 2
    // frames after the restart are too few for a fresh two-second wait, so the time spent stopped
    // must have counted.
    runFrames(180);
    EXPECT_TRUE(_answers.empty());
    engine::Director::getInstance()->startAnimation();
    runFrames(2);
    EXPECT_EQ(_answers, std::vector<int>{2}) << "the clock moved on meanwhile";
}

TEST_F(DesktopHostTest, StartAndUnknownCommandsDoNothing) {
    zebCall("Start");
    zebCall("CXX");
    // Three seconds, past the two a video takes, so a video started by mistake would have answered
    // by now.
    runFrames(180);
    EXPECT_TRUE(_answers.empty());
    EXPECT_TRUE(_out.str().empty());
    EXPECT_EQ(_desktop->getVideosPlaying(), 0);
}

// An opener that writes the address it was given next to itself.
class LinkOpenerTest : public DesktopHostTest {
protected:
    void SetUp() override {
        DesktopHostTest::SetUp();
        _script = _folder / "opener.sh";
        // The script writes to a temporary name and then renames it, so the waiting test never
        // reads a half-written address; printf adds no newline, which allows an exact comparison.
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete before it is run.
        std::ofstream(_script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \""
                               << (_folder / "opened.txt") << "\"\n";
        chmod(_script.c_str(), 0700);
        _desktop->setLinkOpener(_script);
    }

    // A real bounded wait for the opener process.
    std::string waitForOpened() const {
        // Up to 500 tries 10 ms apart, about 5 s. After that the returned text matches no address,
        // so the test fails instead of hanging.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(_folder / "opened.txt");
            if (in)
                return std::string(std::istreambuf_iterator<char>(in), {});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(never opened)";
    }

    static void openUrl(const std::string& url) {
        host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "openUrl", "(Ljava/lang/String;)V", {url});
    }

    TempFolder _folder;
    std::string _script;
};

TEST_F(LinkOpenerTest, WebAddressReachesTheOpenerAsOneArgument) {
    // The address holds characters a shell would act on, such as &, $(...), ; and quotes; an exact
    // match shows it arrived unsplit and unexpanded.
    const std::string url = "https://example.com/help?a=1&b=$(id);c='2'";
    openUrl(url);
    EXPECT_EQ(waitForOpened(), url);
    EXPECT_EQ(_out.str(), "[host] open url: " + url + "\n");
}

TEST_F(LinkOpenerTest, OtherAddressesAreRefused) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b",
                            "http://", "https://x\ny"}) {
        _out.str("");
        openUrl(url);
        EXPECT_EQ(_out.str().rfind("[host] open url refused", 0), 0u) << url;
    }
    openUrl("http://example.com/");
    EXPECT_EQ(waitForOpened(), "http://example.com/") << "only the valid one was opened";
}

TEST_F(LinkOpenerTest, MissingOpenerOnlyReportsTheLink) {
    _desktop->setLinkOpener("sprig-no-such-opener");
    openUrl("https://example.com/");
    EXPECT_EQ(_out.str(), "[host] open url (no opener): https://example.com/\n");
    // The lookup does find a program that exists, so the report above comes from the opener's
    // name.
    EXPECT_EQ(host::findOnPath("sh").empty(), false);
}

TEST(WebAddress, AcceptsOnlyHttpAndHttps) {
    EXPECT_TRUE(host::isWebAddress("https://example.com/"));
    // The scheme may be in capitals and the rest may hold non-ASCII text, but a leading space or a
    // trailing tab is refused.
    EXPECT_TRUE(host::isWebAddress("HTTP://example.com/猫"));
    EXPECT_FALSE(host::isWebAddress("ftp://example.com/"));
    EXPECT_FALSE(host::isWebAddress(" https://example.com/"));
    EXPECT_FALSE(host::isWebAddress("https://example.com/\t"));
}

}  // namespace
