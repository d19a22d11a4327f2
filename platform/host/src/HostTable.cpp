/*
 * Holds the two fixed tables of what a host offers and may call back, and turns script words into
 * typed arguments for a signature. Class, method and signature are compared as exact strings, so
 * callers must match the tables letter for letter. parseArgs takes the expected kinds from
 * parameterKinds and converts the words one by one.
 */
#include "host/HostTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace host {

const std::vector<MethodInfo>& hostMethods() {
    static const std::vector<MethodInfo> methods = {
        {HOST_ACTIVITY_CLASS, "showAd", "()V"},
        {HOST_ACTIVITY_CLASS, "sendScreen", "(Ljava/lang/String;)V"},
        {HOST_ACTIVITY_CLASS, "sendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {HOST_ACTIVITY_CLASS, "showLocalNotification", "(Ljava/lang/String;II)V"},
        {HOST_ACTIVITY_CLASS, "cancelLocalNotification", "(I)V"},
        {HOST_ACTIVITY_CLASS, "openUrl", "(Ljava/lang/String;)V"},
        {HOST_ACTIVITY_CLASS, "share", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {HOST_ACTIVITY_CLASS, "addImageToGallery", "(Ljava/lang/String;)V"},
        {ALT_ACTIVITY_CLASS, "ZebCallJava", "(Ljava/lang/String;)V"},
    };
    return methods;
}

bool isHostMethod(const std::string& className, const std::string& method,
                  const std::string& signature) {
    for (const MethodInfo& info : hostMethods()) {
        if (className == info.className && method == info.method && signature == info.signature) {
            return true;
        }
    }
    return false;
}

const std::vector<CallbackInfo>& hostCallbacks() {
    static const std::vector<CallbackInfo> callbacks = {
        {HOST_ACTIVITY_CLASS, CALLBACK_ON_TWEETED, "()V"},
        {ALT_ACTIVITY_CLASS, CALLBACK_ZEB_CALL_C, "(I)V"},
    };
    return callbacks;
}

// The result points into a static table that is never changed, so callers may keep it without
// owning it.
const CallbackInfo* findHostCallback(const std::string& name) {
    for (const CallbackInfo& info : hostCallbacks()) {
        if (name == info.name)
            return &info;
    }
    return nullptr;
}

namespace {

bool parseInt(const std::string& word, int* value) {
    // strtol would turn an empty word into 0 and report no leftover text.
    if (word.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(word.c_str(), &end, 10);
    // Text after the digits, as in "12x", is refused, and so is 2147483648; where long is wider
    // than int only the range test catches it.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

}  // namespace

bool parseArgs(const std::string& signature, const std::vector<std::string>& words, Args* args,
               std::string* error) {
    std::vector<Arg::Kind> kinds;
    if (!parameterKinds(signature, &kinds)) {
        *error = "unsupported signature " + signature;
        return false;
    }
    if (kinds.size() != words.size()) {
        *error = "expects " + std::to_string(kinds.size()) + " argument(s), got " +
                 std::to_string(words.size());
        return false;
    }
    args->clear();
    // For "(Ljava/lang/String;II)V" the words Hi, 60, x end with "argument 3 is not an integer:
    // x".
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == Arg::Kind::STRING) {
            args->emplace_back(words[i]);
            continue;
        }
        int value = 0;
        if (!parseInt(words[i], &value)) {
            *error = "argument " + std::to_string(i + 1) + " is not an integer: " + words[i];
            // The words before the bad one are already in args, so args holds a full set only
            // after true.
            return false;
        }
        args->emplace_back(value);
    }
    return true;
}

}  // namespace host
