/*
 * Forwards link opening and sharing to the host activity and keeps the one callback that waits for
 * a share to finish. tweet fills the slot and onTweeted empties it; registerNativeCallbacks
 * connects onTweeted to the host's answer, so it has to run before that answer arrives.
 */
#include "kz/NativeUtility.h"

#include "host/Host.h"
#include "host/HostTable.h"

namespace kz {

namespace {

NativeUtilityTweetCallback* s_tweetCallback = nullptr;

}  // namespace

void NativeUtility::openUrl(const std::string& url) {
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "openUrl", "(Ljava/lang/String;)V",
                               {url});
}

void NativeUtility::tweet(const std::string& text, const std::string& imagePath,
                          NativeUtilityTweetCallback* callback) {
    // Passing the waiting object again must not delete it, since it stays in the slot.
    if (s_tweetCallback != callback) {
        delete s_tweetCallback;
        s_tweetCallback = callback;
    }
    host::callStaticVoidMethod(host::HOST_ACTIVITY_CLASS, "share",
                               "(Ljava/lang/String;Ljava/lang/String;)V", {text, imagePath});
}

void NativeUtility::onTweeted() {
    NativeUtilityTweetCallback* callback = s_tweetCallback;
    if (!callback)
        return;
    // Emptied first, so that a callback starting a new share keeps that one waiting.
    s_tweetCallback = nullptr;
    callback->onTweeted();
    // A callback that hands itself to tweet again would otherwise leave the slot pointing at the
    // object deleted next.
    if (s_tweetCallback == callback)
        s_tweetCallback = nullptr;
    delete callback;
}

void NativeUtility::registerNativeCallbacks() {
    host::registerNativeCallback(host::HOST_ACTIVITY_CLASS, host::CALLBACK_ON_TWEETED,
                                 [](const host::Args&) { onTweeted(); });
}

bool NativeUtility::hasPendingTweetCallback() {
    return s_tweetCallback != nullptr;
}

}  // namespace kz
