#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

// A stand-in for the phone's host application: it has every method a host offers, performs
// none of them and remembers every call, and the native callbacks it made, in order.
class RecordingHost : public Host {
public:
    struct Entry {
        enum class Kind { CALL, CALLBACK };
        Kind kind = Kind::CALL;
        std::string className;
        std::string method;  // CALL: the host method; CALLBACK: the callback's name
        std::string signature;
        Args args;
    };

    bool hasMethod(const std::string& className, const std::string& method,
                   const std::string& signature) const override;
    void perform(const Call& call) override;

    // The host calls a native callback of the library now (from any thread); it runs on the
    // main thread at the start of the next frame. False (nothing recorded) when no host
    // callback has that name or the arguments do not fit it.
    bool invokeCallback(const std::string& name, const Args& args = {});
    // The same with script words, converted by the callback's signature.
    bool invokeCallbackFromWords(const std::string& name, const std::vector<std::string>& words,
                                 std::string* error);

    std::vector<Entry> getEntries() const;
    std::vector<Call> getCalls() const;
    void clear();
    // [{"class", "method", "signature", "args": [...]}, ..., {"callback", "args": [...]}]
    std::string toJson() const;

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

}  // namespace host
