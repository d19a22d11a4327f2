#pragma once

#include <string>

namespace kz {

// What runs when the host has finished a share started by NativeUtility::tweet.
class NativeUtilityTweetCallback {
public:
    virtual ~NativeUtilityTweetCallback() = default;
    virtual void onTweeted() = 0;
};

// Link opening and sharing through the host application.
class NativeUtility {
public:
    static void openUrl(const std::string& url);
    // Opens the host's share sheet with the message and a picture (full path, may be empty).
    // The library owns `callback`: it runs once when the host answers, and is then deleted;
    // a later call with another object deletes a callback still waiting.
    static void tweet(const std::string& text, const std::string& imagePath,
                      NativeUtilityTweetCallback* callback);
    // The host's "onTweeted" answer: runs the waiting callback, if any, and empties the slot.
    static void onTweeted();
    // Registers onTweeted as the host's native callback.
    static void registerNativeCallbacks();
    static bool hasPendingTweetCallback();
};

}  // namespace kz
