/*
 * Routes music and effect calls to a single backend, which can be swapped at run time. The
 * constructor, setBackend and reset each leave a real object in _backend, falling back to the
 * silent one, so the forwarding methods call it without a null check. File names pass through
 * resolve first, which keeps looked-up paths in _soundPaths.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<SilentAudioBackend>()) {}

// The outgoing backend is told to stop effects and release its music before it is destroyed.
// Passing null installs the silent backend.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopMusic(true);
    }
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// Null when some other kind of backend is installed.
SilentAudioBackend* AudioEngine::getSilentBackend() const {
    return dynamic_cast<SilentAudioBackend*>(_backend.get());
}

SoundFile AudioEngine::resolve(const std::string& name) {
    if (const std::string* known = _soundPaths.find(name)) {
        return SoundFile{name, *known};
    }
    const std::string fullPath =
        name.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty())
        log("AudioEngine: sound file \"%s\" not found, skipped", name.c_str());
    // A miss is stored too, with an empty path, and the request still goes on to the backend.
    _soundPaths.remember(name, fullPath);
    return SoundFile{name, fullPath};
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _backend->playMusic(resolve(file), loop);
}

void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopMusic(releaseData);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isMusicPlaying();
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    // The id is used up even if the file turns out to be missing.
    unsigned int id = _nextEffectId++;
    _backend->playEffect(id, resolve(file), loop, pitch, pan, gain);
    return id;
}

void AudioEngine::stopAllEffects() {
    _backend->stopAllEffects();
}

void AudioEngine::reset() {
    _backend = std::make_unique<SilentAudioBackend>();
    _soundPaths.clear();
    _nextEffectId = 1;
}

}  // namespace engine
