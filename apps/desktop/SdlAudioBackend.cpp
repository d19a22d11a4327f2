/*
 * Plays music and sound effects through SDL2_mixer on behalf of the engine's audio interface. A
 * single piece of music is held at a time and replaced when another path is asked for, while
 * effect chunks are cached by path until the backend is destroyed. Both loaders report failures
 * through one shared set of paths, so a bad file is logged once. The backend comes from open(),
 * which has the audio subsystem and mixer running before an object exists, and the destructor
 * takes them down again.
 */
#include "SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_BYTES = 1024;
constexpr int EFFECT_CHANNELS = 16;

// The volume of one side, 0 to 255. The centre plays both sides in full and panning only lowers
// the far side: a pan of 0.5 gives left 127 (0.5 * 255) and right 255 (1.5 * 255, capped). The cap
// has to come before the cast, as 382 does not fit a Uint8.
Uint8 panVolume(float pan, bool left) {
    float p = std::clamp(pan, -1.0f, 1.0f);
    float share = left ? (1.0f - p) : (1.0f + p);  // 0..2, 1 at the centre
    return static_cast<Uint8>(std::min(255.0f, 255.0f * share));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("SdlAudioBackend: no audio (%s)", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_BYTES) != 0) {
        engine::log("SdlAudioBackend: cannot open the audio device (%s)", Mix_GetError());
        // No object exists yet whose destructor could do this, so the steps already taken are
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

// Music and chunks are freed while the mixer is still open, and playback is halted before its data
// goes. The subsystem quit at the end pairs with the SDL_InitSubSystem in open().
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : _chunks)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::reportUnplayable(const std::string& path, const char* reason) {
    // The insert succeeds just the first time a path is seen, so an effect that fails on every
    // play does not flood the log.
    if (_reported.insert(path).second) {
        engine::log("SdlAudioBackend: cannot play \"%s\" (%s)", path.c_str(), reason);
    }
}

void SdlAudioBackend::freeMusic() {
    if (!_music)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath.clear();
}

// Returns the held music when the path is unchanged, otherwise frees it before loading the new
// one. After a failure nothing is held and the stored path is empty, so the next request tries the
// file again.
_Mix_Music* SdlAudioBackend::loadMusic(const std::string& path) {
    if (_music && _musicPath == path)
        return _music;
    freeMusic();
    // Through a stream, so that the mixer tells the format by the content: Mix_LoadMUS goes by
    // the name, and the game's Ogg Vorbis files are named ".mp3".
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the stream to the mixer, which closes it, also when loading fails.
    _music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!_music) {
        reportUnplayable(path, Mix_GetError());
        return nullptr;
    }
    _musicPath = path;
    return _music;
}

// A failed load is not cached, so each later play tries the file again.
Mix_Chunk* SdlAudioBackend::loadChunk(const std::string& path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportUnplayable(path, Mix_GetError());
        return nullptr;
    }
    _chunks[path] = chunk;
    return chunk;
}

void SdlAudioBackend::playMusic(const engine::SoundFile& file, bool loop) {
    // The old music stops even when the new file was not found.
    Mix_HaltMusic();
    if (!file.found())
        return;  // the engine has said so already
    _Mix_Music* music = loadMusic(file.fullPath);
    // For music the count is the number of plays, so 1 plays it once; for Mix_PlayChannel below it
    // is the number of repeats, so 0 plays once. In both, -1 loops without end.
    if (music && Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        reportUnplayable(file.fullPath, Mix_GetError());
    }
}

void SdlAudioBackend::pauseMusic() {
    if (Mix_PlayingMusic())
        Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (Mix_PausedMusic())
        Mix_ResumeMusic();
}

// Without releaseData the loaded music stays held, and playing the same path again skips the load.
void SdlAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData)
        freeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::playEffect(unsigned int /*id*/, const engine::SoundFile& file, bool loop,
                                 float /*pitch*/, float pan, float gain) {
    if (!file.found())
        return;
    Mix_Chunk* chunk = loadChunk(file.fullPath);
    if (!chunk)
        return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return;  // every channel busy: drop the effect, as a phone would
    // Volume and panning can be set only now that the mixer has picked the channel. Setting the
    // volume on each play also replaces what an earlier effect left there; a gain of 0.5 becomes
    // 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_SetPanning(channel, panVolume(pan, true), panVolume(pan, false));
}

void SdlAudioBackend::stopAllEffects() {
    // The -1 means every effect channel; music plays outside these channels and goes on.
    Mix_HaltChannel(-1);
}

bool installSdlAudioBackend() {
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open();
    if (!backend)
        return false;
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    return true;
}
