/*
 * Joins the library to whichever host is installed, in both directions. Outgoing calls pass
 * through callStaticVoidMethod, which asks the host whether it has the method and checks the
 * arguments before perform runs. Incoming callbacks are found by class and name in a registry
 * guarded by a mutex, and invokeNativeCallback queues them for the main thread. Signatures are
 * read by parameterKinds, which knows only ints and strings as parameters and void as the result.
 */
#include "host/Host.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"

namespace host {

namespace {

// Never destroyed at exit: a host may still be asked to unschedule from the engine then.
std::unique_ptr<Host>& installedHost() {
    static auto* current = new std::unique_ptr<Host>();
    return *current;
}

using CallbackKey = std::pair<std::string, std::string>;  // class, name

// Registered from the main thread, looked up on it when a queued callback runs; the mutex
// keeps a host thread's check or a test's registration from racing that.
struct CallbackRegistry {
    std::mutex mutex;
    std::map<CallbackKey, NativeCallback> callbacks;
};

CallbackRegistry& registry() {
    static CallbackRegistry* instance = new CallbackRegistry();
    return *instance;
}

// Set and read on the main thread only.
NativeCallbackObserver& callbackObserver() {
    static auto* observer = new NativeCallbackObserver();
    return *observer;
}

const char* const STRING_TYPE = "Ljava/lang/String;";

}  // namespace

void setHost(std::unique_ptr<Host> host) {
    // The previous host is destroyed here, and pointers from an earlier getHost end with it; a
    // null host leaves nothing installed.
    installedHost() = std::move(host);
}

Host* getHost() {
    return installedHost().get();
}

bool parameterKinds(const std::string& signature, std::vector<Arg::Kind>* kinds) {
    kinds->clear();
    const std::string stringType = STRING_TYPE;
    if (signature.size() < 3 || signature[0] != '(')
        return false;
    size_t close = signature.find(')');
    // Exactly "V" must follow the first ")", so the signature of a method that returns a value is
    // refused.
    if (close == std::string::npos || signature.substr(close + 1) != "V")
        return false;
    size_t i = 1;
    // For "(Ljava/lang/String;II)V" i goes from 1 to 19, 20 and 21, where the ")" stands, and the
    // kinds are STRING, INT, INT.
    while (i < close) {
        if (signature[i] == 'I') {
            kinds->push_back(Arg::Kind::INT);
            ++i;
        } else if (signature.compare(i, stringType.size(), stringType) == 0) {
            kinds->push_back(Arg::Kind::STRING);
            i += stringType.size();
        } else {
            // A half-read list is dropped, so kinds is empty after every false.
            kinds->clear();
            return false;
        }
    }
    return i == close;
}

bool argsFitSignature(const std::string& signature, const Args& args) {
    std::vector<Arg::Kind> kinds;
    if (!parameterKinds(signature, &kinds) || kinds.size() != args.size())
        return false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (args[i].kind() != kinds[i])
            return false;
    }
    return true;
}

bool callStaticVoidMethod(const std::string& className, const std::string& method,
                          const std::string& signature, const Args& args) {
    Host* current = getHost();
    if (!current || !current->hasMethod(className, method, signature))
        return false;
    if (!argsFitSignature(signature, args)) {
        engine::log("host: arguments of %s.%s do not fit %s", className.c_str(), method.c_str(),
                    signature.c_str());
        return false;
    }
    // The true that follows means that the host was asked, not that the action worked, since
    // perform reports nothing back.
    current->perform(Call{className, method, signature, args});
    return true;
}

void registerNativeCallback(const std::string& className, const std::string& name,
                            NativeCallback callback) {
    CallbackRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Registering the same class and name again replaces the earlier callback.
    r.callbacks[CallbackKey(className, name)] = std::move(callback);
}

void unregisterNativeCallback(const std::string& className, const std::string& name) {
    CallbackRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.callbacks.erase(CallbackKey(className, name));
}

void clearNativeCallbacks() {
    CallbackRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.callbacks.clear();
}

bool hasNativeCallback(const std::string& className, const std::string& name) {
    CallbackRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.callbacks.count(CallbackKey(className, name)) != 0;
}

void setNativeCallbackObserver(NativeCallbackObserver observer) {
    callbackObserver() = std::move(observer);
}

void invokeNativeCallback(const std::string& className, const std::string& name, Args args) {
    // The names and arguments are captured by value because the caller's may be gone when the main
    // thread gets to them.
    engine::performInMainThread([className, name, args = std::move(args)]() {
        // The observer runs before the lookup, so it also sees callbacks that nobody has
        // registered.
        if (callbackObserver())
            callbackObserver()(className, name, args);
        NativeCallback callback;
        {
            CallbackRegistry& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            // The lookup happens when the queued call runs, so a callback unregistered in the
            // meantime is dropped.
            auto found = r.callbacks.find(CallbackKey(className, name));
            if (found == r.callbacks.end())
                return;
            callback = found->second;
        }
        // Called outside the lock: the callback may register or unregister callbacks.
        callback(args);
    });
}

}  // namespace host
