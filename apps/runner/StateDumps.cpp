/*
 * Turns the state of a run into JSON text, each dump ending in a line break. Settings and files
 * are written here, through a writer over a local buffer that finish() copies out, while the host
 * and the audio backend build their own text. Nothing is kept between calls: each dump reads the
 * shared instances as they stand at that moment.
 */
#include "StateDumps.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "host/Host.h"
#include "host/RecordingHost.h"

#include "JsonOut.h"

namespace runner {

namespace {

std::string finish(const rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void writeSettingValue(JsonWriter& writer, const engine::SettingsStore::Entry& entry) {
    using Kind = engine::SettingsStore::Kind;
    switch (entry.kind) {
        case Kind::INTEGER:
            // Text that does not start with a number gives 0, "12ab" gives 12, and a value beyond
            // the range is clamped to its limit.
            writer.Int64(std::strtoll(entry.value.c_str(), nullptr, 10));
            return;
        case Kind::BOOLEAN:
            // Only the exact text "true" counts, so "1" or "True" is written as false.
            writer.Bool(entry.value == "true");
            return;
        case Kind::TEXT:
            writeString(writer, entry.value);
            return;
    }
    // Reached only for a kind outside the cases above. The caller has already written the key, so
    // some value must follow or the object would be malformed.
    writer.Null();
}

}  // namespace

std::string dumpSettings() {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetIndent(' ', 1);
    writer.StartObject();
    for (const auto& entry : engine::SettingsStore::getInstance()->entries()) {
        writeString(writer, entry.key);
        writer.StartObject();
        writer.Key("kind");
        writer.String(engine::SettingsStore::kindName(entry.kind));
        writer.Key("value");
        writeSettingValue(writer, entry);
        writer.EndObject();
    }
    writer.EndObject();
    return finish(buffer);
}

std::string dumpHost() {
    // The cast gives null for any other kind of host, and the dump is then an empty list.
    auto* recording = dynamic_cast<host::RecordingHost*>(host::getHost());
    return (recording ? recording->toJson() : std::string("[]")) + "\n";
}

std::string dumpAudio() {
    engine::SilentAudioBackend* silent = engine::AudioEngine::getInstance()->getSilentBackend();
    if (silent)
        return silent->toJson() + "\n";
    return "{\"music\": {\"file\": \"\", \"playing\": false, \"paused\": false, \"loop\": false}, "
           "\"effects\": []}\n";
}

std::string dumpFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getWritablePath();
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetIndent(' ', 1);
    writer.StartObject();
    for (const std::string& path : files->listFilesRecursively(root)) {
        if (path.empty() || path.back() == '/')
            continue;
        // Cuts the root off the front: with root "/tmp/d/", "/tmp/d/save/a.txt" becomes
        // "save/a.txt". A path that does not start with the root is kept whole.
        std::string relative =
            path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
        writeString(writer, relative);
        writer.Int64(files->getFileSize(path));
    }
    writer.EndObject();
    return finish(buffer);
}

}  // namespace runner
