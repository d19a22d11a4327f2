/*
 * Records host calls and callbacks in one list and returns them as copies or as JSON. perform adds
 * the calls that reach the host; invokeCallback adds a callback and then hands it to
 * invokeNativeCallback. One mutex guards the list, so entries from several threads keep the order
 * in which they took it, and no method calls another locking one while holding it.
 */
#include "host/RecordingHost.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/HostTable.h"

namespace host {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    // The length is passed so that a zero byte inside the text does not cut it short.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void writeArgs(JsonWriter& writer, const Args& args) {
    writer.Key("args");
    writer.StartArray();
    for (const Arg& arg : args) {
        if (arg.isInt()) {
            writer.Int(arg.number());
        } else {
            writeString(writer, arg.text());
        }
    }
    writer.EndArray();
}

}  // namespace

bool RecordingHost::hasMethod(const std::string& className, const std::string& method,
                              const std::string& signature) const {
    return isHostMethod(className, method, signature);
}

void RecordingHost::perform(const Call& call) {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.push_back({Entry::Kind::CALL, call.className, call.method, call.signature, call.args});
}

bool RecordingHost::invokeCallback(const std::string& name, const Args& args) {
    const CallbackInfo* info = findHostCallback(name);
    if (!info || !argsFitSignature(info->signature, args))
        return false;
    {
        // Recorded before it is queued, so calls that the callback makes come after it in the
        // list.
        std::lock_guard<std::mutex> lock(_mutex);
        _entries.push_back({Entry::Kind::CALLBACK, info->className, name, info->signature, args});
    }
    // The lock has ended by now: std::mutex is not recursive, and a callback that reached perform
    // while it was held would block.
    invokeNativeCallback(info->className, name, args);
    // True says only that the callback was passed on; the library may have none registered under
    // that name.
    return true;
}

bool RecordingHost::invokeCallbackFromWords(const std::string& name,
                                            const std::vector<std::string>& words,
                                            std::string* error) {
    const CallbackInfo* info = findHostCallback(name);
    if (!info) {
        *error = "no host callback named " + name;
        return false;
    }
    Args args;
    if (!parseArgs(info->signature, words, &args, error))
        return false;
    return invokeCallback(name, args);
}

std::vector<RecordingHost::Entry> RecordingHost::getEntries() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries;
}

std::vector<Call> RecordingHost::getCalls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Call> calls;
    for (const Entry& entry : _entries) {
        if (entry.kind == Entry::Kind::CALL) {
            calls.push_back({entry.className, entry.method, entry.signature, entry.args});
        }
    }
    return calls;
}

void RecordingHost::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
}

std::string RecordingHost::toJson() const {
    // Works on a copy and takes no lock itself, because getEntries locks the same mutex.
    std::vector<Entry> entries = getEntries();
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartArray();
    for (const Entry& entry : entries) {
        writer.StartObject();
        if (entry.kind == Entry::Kind::CALL) {
            writer.Key("class");
            writeString(writer, entry.className);
            writer.Key("method");
            writeString(writer, entry.method);
            writer.Key("signature");
            writeString(writer, entry.signature);
        } else {
            // The entry holds the class and signature too, but they are left out here;
            // findHostCallback gives both from the name.
            writer.Key("callback");
            writeString(writer, entry.method);
        }
        writeArgs(writer, entry.args);
        writer.EndObject();
    }
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace host
