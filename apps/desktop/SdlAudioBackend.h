#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

// The desktop's audio through SDL2_mixer: one music stream and mixed effect channels.
class SdlAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device; null (one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void playMusic(const engine::SoundFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;
    // SDL2_mixer cannot shift pitch; effects play at their own pitch.
    void playEffect(unsigned int id, const engine::SoundFile& file, bool loop, float pitch,
                    float pan, float gain) override;
    void stopAllEffects() override;

private:
    SdlAudioBackend() = default;
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path);
    void reportUnplayable(const std::string& path, const char* reason);
    void freeMusic();

    _Mix_Music* _music = nullptr;
    std::string _musicPath;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::set<std::string> _reported;
};

// Replaces the engine's silent audio with SDL2_mixer; false (and silence kept) when the
// machine has no audio device. Call once, after SDL is up.
bool installSdlAudioBackend();
