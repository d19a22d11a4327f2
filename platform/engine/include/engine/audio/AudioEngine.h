#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"

namespace engine {

// A sound as the game named it and where the search paths found it (empty when missing).
struct SoundFile {
    std::string name;
    std::string fullPath;
    bool found() const { return !fullPath.empty(); }
};

// What actually makes (or pretends to make) the noise. The engine calls it on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const SoundFile& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual bool isMusicPlaying() const = 0;
    // pitch 1 is unchanged, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual void playEffect(unsigned int id, const SoundFile& file, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
};

// Plays nothing and remembers everything the game asked for, by the names it used.
class SilentAudioBackend : public AudioBackend {
public:
    struct MusicState {
        std::string file;  // the last music asked for; cleared when stopped with its data
        bool playing = false;
        bool paused = false;
        bool loop = false;
    };
    struct EffectRecord {
        unsigned int id = 0;
        std::string file;
        bool found = false;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
    };

    void playMusic(const SoundFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return _music.playing; }
    void playEffect(unsigned int id, const SoundFile& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopAllEffects() override { ++_stopAllEffectsCount; }

    const MusicState& getMusic() const { return _music; }
    // Every effect played, in order.
    const std::vector<EffectRecord>& getEffects() const { return _effects; }
    std::vector<std::string> getEffectNames() const;
    int getStopAllEffectsCount() const { return _stopAllEffectsCount; }
    void clear();
    // {"music": {"file", "playing", "paused", "loop"}, "effects": ["decision.mp3", ...]}
    std::string toJson() const;

private:
    MusicState _music;
    std::vector<EffectRecord> _effects;
    int _stopAllEffectsCount = 0;
};

// The one audio engine: a music channel and fire-and-forget effects. Names go through the
// search paths; a file that is not there is logged once and handed to the backend unresolved,
// so nothing is played but the request stays visible to a silent backend.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Takes over the backend; null restores a fresh silent one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }
    // The backend when it is the silent one, else null.
    SilentAudioBackend* getSilentBackend() const;

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;

    // Returns the effect's id (ids count up from 1).
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();

    // A fresh silent backend and forgotten sound paths: a clean engine for a test.
    void reset();

private:
    AudioEngine();
    // Looks each name up once (a missing one logs once) while the search paths stay: a sound
    // played on every tap touches no file system after the first.
    SoundFile resolve(const std::string& name);

    std::unique_ptr<AudioBackend> _backend;
    RememberedPaths _soundPaths;  // "" for a missing sound
    unsigned int _nextEffectId = 1;
};

}  // namespace engine
