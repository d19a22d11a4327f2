/*
 * Stands in for audio output by recording what was requested: a small state for the music and a
 * list of effects. The play, pause, resume and stop calls change that state, and getEffectNames
 * and toJson read it back. The playing and paused flags are changed together, so these calls never
 * leave both set.
 */
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/audio/AudioEngine.h"

namespace engine {

void SilentAudioBackend::playMusic(const SoundFile& file, bool loop) {
    _music.file = file.name;
    _music.playing = true;
    _music.paused = false;
    _music.loop = loop;
}

void SilentAudioBackend::pauseMusic() {
    // Only playing music can be paused. A pause after a stop therefore leaves paused unset, and a
    // later resume does not restart the stopped music.
    if (!_music.playing)
        return;
    _music.playing = false;
    _music.paused = true;
}

void SilentAudioBackend::resumeMusic() {
    if (!_music.paused)
        return;
    _music.playing = true;
    _music.paused = false;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    _music.playing = false;
    _music.paused = false;
    // Without releaseData the name of the last file stays readable after the stop.
    if (releaseData)
        _music.file.clear();
}

void SilentAudioBackend::playEffect(unsigned int id, const SoundFile& file, bool loop, float pitch,
                                    float pan, float gain) {
    // Files that were not found are recorded as well, with the result of found() beside the name.
    _effects.push_back({id, file.name, file.found(), loop, pitch, pan, gain});
}

std::vector<std::string> SilentAudioBackend::getEffectNames() const {
    std::vector<std::string> names;
    names.reserve(_effects.size());
    for (const EffectRecord& effect : _effects)
        names.push_back(effect.file);
    return names;
}

void SilentAudioBackend::clear() {
    _music = MusicState();
    _effects.clear();
    _stopAllEffectsCount = 0;
}

// Gives for example
// {"music":{"file":"a","playing":true,"paused":false,"loop":true},"effects":["b","b"]}. Effects
// keep their request order and repeats.
std::string SilentAudioBackend::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("music");
    writer.StartObject();
    writer.Key("file");
    writer.String(_music.file.c_str(), static_cast<rapidjson::SizeType>(_music.file.size()));
    writer.Key("playing");
    writer.Bool(_music.playing);
    writer.Key("paused");
    writer.Bool(_music.paused);
    writer.Key("loop");
    writer.Bool(_music.loop);
    writer.EndObject();
    writer.Key("effects");
    writer.StartArray();
    for (const EffectRecord& effect : _effects) {
        writer.String(effect.file.c_str(), static_cast<rapidjson::SizeType>(effect.file.size()));
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
