/*
 * Checks the calls that the native helpers make to the Android activity: which class, method, JNI
 * signature and arguments the recording host receives. The second test follows the way back, where
 * the helper owns one tweet callback until the host answers. Answers are checked after running a
 * frame, and the counters live in the test so they can be read once the callback is deleted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostTable.h"

#include "AppFrameFixture.h"
#include "kz/AdmobHelper.h"
#include "kz/GoogleAnalyticsTracker.h"
#include "kz/LocalNotification.h"
#include "kz/NativeUtility.h"
#include "kz/ShareHelper.h"

namespace {

class NativeBridgeTest : public AppFrameTest {};

// Counts its runs and its deletion into the test's variables.
class CountingTweetCallback : public kz::NativeUtilityTweetCallback {
public:
    // The counters are borrowed and must outlive the object, since even its destructor writes to
    // one of them.
    CountingTweetCallback(int* runs, int* deleted) : _runs(runs), _deleted(deleted) {}
    ~CountingTweetCallback() override { ++*_deleted; }
    void onTweeted() override { ++*_runs; }

private:
    int* _runs;
    int* _deleted;
};

TEST_F(NativeBridgeTest, EachOperationCallsItsHostMethodWithItsSignature) {
    kz::AdmobHelper::showAd();
    kz::GoogleAnalyticsTracker::sendScreen("MAIN");
    kz::GoogleAnalyticsTracker::sendEvent("Event2", "CROPPED_CAT_3", "uid");
    kz::LocalNotification::show("猫咪们好寂寞呀！", 1209600, 5);
    kz::LocalNotification::cancel(5);
    kz::NativeUtility::openUrl("https://example.org/app");
    kz::ShareHelper::shareToLocal("/tmp/photo.png");

    std::vector<host::Call> calls = recordingHost()->getCalls();
    ASSERT_EQ(calls.size(), 7u);
    const std::vector<std::pair<std::string, std::string>> methods = {
        {"showAd", "()V"},
        {"sendScreen", "(Ljava/lang/String;)V"},
        {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"showLocalNotification", "(Ljava/lang/String;II)V"},
        {"cancelLocalNotification", "(I)V"},
        {"openUrl", "(Ljava/lang/String;)V"},
        {"addImageToGallery", "(Ljava/lang/String;)V"},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].className, host::HOST_ACTIVITY_CLASS);
        EXPECT_EQ(calls[i].method, methods[i].first);
        EXPECT_EQ(calls[i].signature, methods[i].second);
    }
    EXPECT_EQ(calls[2].args, (host::Args{"Event2", "CROPPED_CAT_3", "uid"}));
    EXPECT_EQ(calls[3].args, (host::Args{"猫咪们好寂寞呀！", 1209600, 5}));
    EXPECT_EQ(calls[4].args, host::Args{5});
}

TEST_F(NativeBridgeTest, TheTweetSlotKeepsOneCallbackUntilTheHostAnswers) {
    kz::NativeUtility::registerNativeCallbacks();
    int firstRuns = 0, firstDeleted = 0, secondRuns = 0, secondDeleted = 0;
    auto* first = new CountingTweetCallback(&firstRuns, &firstDeleted);
    // From here the helper owns the callback; the test must not delete it.
    kz::NativeUtility::tweet("分享", "", first);
    kz::NativeUtility::tweet("分享", "", first);  // the same object stays
    // Deleting here would leave the slot holding a destroyed object, because the old and the new
    // callback are the same one.
    EXPECT_EQ(firstDeleted, 0);
    kz::NativeUtility::tweet("分享", "/tmp/a.png",
                             new CountingTweetCallback(&secondRuns, &secondDeleted));
    // A different callback replaces the first, which is deleted without being run.
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(firstRuns, 0);

    std::vector<host::Call> shares = callsOf("share");
    // Each tweet reaches the host, including the repeated one that left the slot unchanged.
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[2].args, (host::Args{"分享", "/tmp/a.png"}));

    ASSERT_TRUE(recordingHost()->invokeCallback(host::CALLBACK_ON_TWEETED));
    runFrames(1);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(secondDeleted, 1);
    // Run once, deleted and taken out of the slot, in that one answer.
    EXPECT_FALSE(kz::NativeUtility::hasPendingTweetCallback());

    // An answer with nothing waiting does nothing.
    recordingHost()->invokeCallback(host::CALLBACK_ON_TWEETED);
    runFrames(1);
    EXPECT_EQ(secondRuns, 1);
}

}  // namespace
