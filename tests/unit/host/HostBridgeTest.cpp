/*
 * Checks the bridge between the game and its host in both directions. Calls go out by class,
 * method name and signature, and reach the host only if all three match and the arguments fit.
 * Native callbacks come back through a queue that is emptied on the main thread in the next frame.
 * A RecordingHost keeps the calls for the tests to read back, and frames are run between sending a
 * callback and checking its effect.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/HostTable.h"
#include "host/RecordingHost.h"

#include "HostTestSupport.h"

using host::ALT_ACTIVITY_CLASS;
using host::Args;
using host::HOST_ACTIVITY_CLASS;
using host::RecordingHost;

namespace {

class HostBridgeTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        auto recording = std::make_unique<RecordingHost>();
        // setHost takes over the recording host; _host only borrows it and must not be used once
        // another host is set.
        _host = recording.get();
        host::setHost(std::move(recording));
    }

    RecordingHost* _host = nullptr;
};

TEST_F(HostBridgeTest, MethodTheHostLacksIsASilentNoOp) {
    LogCapture log;
    EXPECT_FALSE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "vibrate", "()V"));
    // Known name, other signature or other class: still not a method the host has.
    EXPECT_FALSE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showAd", "(I)V", {1}));
    EXPECT_FALSE(host::callStaticVoidMethod(ALT_ACTIVITY_CLASS, "showAd", "()V"));
    host::setHost(nullptr);
    EXPECT_FALSE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showAd", "()V"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HostBridgeTest, CallsAreRecordedInOrderWithTheirArguments) {
    EXPECT_TRUE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showLocalNotification",
                                           "(Ljava/lang/String;II)V", {"猫が育ったよ", 3600, 2}));
    EXPECT_TRUE(host::callStaticVoidMethod(ALT_ACTIVITY_CLASS, "ZebCallJava",
                                           "(Ljava/lang/String;)V", {"Start"}));
    EXPECT_TRUE(host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "showAd", "()V"));

    std::vector<host::Call> calls = _host->getCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "showLocalNotification");
    EXPECT_EQ(calls[0].args, (Args{"猫が育ったよ", 3600, 2}));
    EXPECT_EQ(calls[1].className, ALT_ACTIVITY_CLASS);
    EXPECT_EQ(calls[1].args, (Args{"Start"}));
    EXPECT_TRUE(calls[2].args.empty());
}

TEST_F(HostBridgeTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    // Here the method exists but the arguments do not fit: a string where an int belongs, then
    // none at all. Unlike an unknown method, this is logged, one line per refused call, and
    // nothing is recorded.
    LogCapture log;
    EXPECT_FALSE(
        host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V", {"3"}));
    EXPECT_FALSE(
        host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V", {}));
    EXPECT_TRUE(_host->getCalls().empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(HostBridgeTest, DumpListsCallsAndCallbacksAsJson) {
    host::callStaticVoidMethod(HOST_ACTIVITY_CLASS, "sendEvent",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                               {"cat", "crop", "\"7\""});
    ASSERT_TRUE(_host->invokeCallback("ZebCallC", Args{2}));
    ASSERT_TRUE(_host->invokeCallback("onTweeted"));
    // Calls and callbacks share one list in the order they happened. Calls carry class and
    // signature, callbacks just their name and arguments; inner quotes are escaped, and the int 2
    // stays bare.
    EXPECT_EQ(_host->toJson(),
              R"([{"class":"org/sprigloam/app/AppActivity","method":"sendEvent",)"
              R"("signature":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",)"
              R"("args":["cat","crop","\"7\""]},)"
              R"({"callback":"ZebCallC","args":[2]},{"callback":"onTweeted","args":[]}])");
}

TEST_F(HostBridgeTest, NativeCallbackFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<Args> received;
    host::registerNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC", [&](const Args& args) {
        ranOn.push_back(std::this_thread::get_id());
        received.push_back(args);
    });

    std::thread hostThread(
        [] { host::invokeNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC", Args{3}); });
    // Joined before the check, so the callback has surely been sent; what holds it back is the
    // missing frame, not timing.
    hostThread.join();
    EXPECT_TRUE(received.empty()) << "nothing runs before the frame";

    runFrames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (Args{3}));
    EXPECT_EQ(ranOn[0], mainThread);
    runFrames(1);
    EXPECT_EQ(received.size(), 1u) << "delivered once";
}

TEST_F(HostBridgeTest, ObserverSeesEachCallbackWhenItRunsRegisteredOrNot) {
    std::vector<std::string> seen;
    host::setNativeCallbackObserver(
        [&](const std::string&, const std::string& name, const Args& args) {
            seen.push_back(name + (args.empty() ? "" : " " + std::to_string(args[0].number())));
        });
    host::registerNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC",
                                 [&](const Args&) { seen.push_back("ran"); });
    host::invokeNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC", Args{2});
    host::invokeNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted", {});
    EXPECT_TRUE(seen.empty()) << "seen when it runs, not when it is sent";
    runFrames(1);
    // The observer is told just before the handler runs, so "ZebCallC 2" precedes "ran". onTweeted
    // has no handler here, yet it is still observed.
    EXPECT_EQ(seen, (std::vector<std::string>{"ZebCallC 2", "ran", "onTweeted"}));
    host::setNativeCallbackObserver(nullptr);
    host::invokeNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted", {});
    runFrames(1);
    // Still 3: the callback sent after the observer was removed leaves no entry.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HostBridgeTest, CallbackNobodyRegisteredIsDropped) {
    int calls = 0;
    host::registerNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted", [&](const Args&) { ++calls; });
    // The same name on the other class is another callback.
    host::invokeNativeCallback(ALT_ACTIVITY_CLASS, "onTweeted", {});
    // The handler is gone before the second callback is sent, and the first went to the other
    // class, so neither may reach it.
    host::unregisterNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted");
    host::invokeNativeCallback(HOST_ACTIVITY_CLASS, "onTweeted", {});
    runFrames(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(HostBridgeTest, RecordingHostCallbackFromScriptWords) {
    int code = 0;
    host::registerNativeCallback(ALT_ACTIVITY_CLASS, "ZebCallC",
                                 [&](const Args& args) { code = args.at(0).number(); });
    std::string error;
    // Refused in turn: a word that is not a number, a missing argument, and a name the host does
    // not know, which the message repeats.
    EXPECT_FALSE(_host->invokeCallbackFromWords("ZebCallC", {"one"}, &error));
    EXPECT_FALSE(_host->invokeCallbackFromWords("ZebCallC", {}, &error));
    EXPECT_FALSE(_host->invokeCallbackFromWords("onShared", {}, &error));
    EXPECT_NE(error.find("onShared"), std::string::npos);
    EXPECT_TRUE(_host->getEntries().empty()) << "refused callbacks are not recorded";

    // The word "50" becomes the int 50. Success means just that the callback was accepted and
    // queued: code stays 0 until the next frame.
    ASSERT_TRUE(_host->invokeCallbackFromWords("ZebCallC", {"50"}, &error)) << error;
    EXPECT_EQ(code, 0);
    runFrames(1);
    EXPECT_EQ(code, 50);
}

TEST(HostSignature, ParsesTheSignaturesTheBridgeCarries) {
    using Kind = host::Arg::Kind;
    struct Case {
        const char* signature;
        bool ok;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"()V", true, {}},
        {"(I)V", true, {Kind::INT}},
        {"(Ljava/lang/String;II)V", true, {Kind::STRING, Kind::INT, Kind::INT}},
        {"(Ljava/lang/String;Ljava/lang/String;)V", true, {Kind::STRING, Kind::STRING}},
        {"(I)I", false, {}},
        {"(Z)V", false, {}},
        {"(Ljava/lang/Str)V", false, {}},
        {"I)V", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<Kind> kinds;
        EXPECT_EQ(host::parameterKinds(c.signature, &kinds), c.ok) << c.signature;
        EXPECT_EQ(kinds, c.kinds) << c.signature;
    }
}

}  // namespace
