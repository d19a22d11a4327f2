#include "kz/Audio.h"

#include "engine/audio/AudioEngine.h"

#include "kz/UserData.h"

namespace kz {

namespace {

bool isSilent() {
    return UserData::getInstance()->isSilence();
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

Audio* Audio::getInstance() {
    static Audio* instance = [] {
        auto* created = new Audio();
        created->init();
        return created;
    }();
    return instance;
}

void Audio::playBgm(const std::string& name, bool loop) {
    if (isSilent())
        return;
    audio()->playBackgroundMusic(name, loop);
}

void Audio::playBgm(const std::string& name) {
    playBgm(name, true);
}

void Audio::pauseBgm() {
    if (audio()->isBackgroundMusicPlaying())
        audio()->pauseBackgroundMusic();
}

void Audio::resumeBgm() {
    if (isSilent() || audio()->isBackgroundMusicPlaying())
        return;
    audio()->resumeBackgroundMusic();
}

void Audio::stopBgm() {
    if (audio()->isBackgroundMusicPlaying())
        audio()->stopBackgroundMusic(false);
}

void Audio::playEffect(const std::string& name) {
    if (isSilent())
        return;
    audio()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void Audio::stopSe() {
    audio()->stopAllEffects();
}

void Audio::playYesEffect() {}

void Audio::playNoEffect() {}

}  // namespace kz
