/*
 * Checks which calls the game's audio object lets through to the engine's backend, above all while
 * the player's silence setting is on. A counting backend is installed for each test; it tallies
 * music starts and resumes and passes them on, so a test can compare the number of calls with the
 * recorded playing state.
 */
#include <memory>

#include <gtest/gtest.h>

#include "AppFrameFixture.h"
#include "kz/Audio.h"
#include "kz/UserData.h"

namespace {

// The silent backend, counting how often music is started and resumed.
class CountingBackend : public engine::SilentAudioBackend {
public:
    void playMusic(const engine::SoundFile& file, bool loop) override {
        ++plays;
        SilentAudioBackend::playMusic(file, loop);
    }
    void resumeMusic() override {
        ++resumes;
        SilentAudioBackend::resumeMusic();
    }
    int plays = 0;
    int resumes = 0;
};

class AudioTest : public AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        auto backend = std::make_unique<CountingBackend>();
        // The engine takes ownership on the next line, so this raw pointer is fetched before the
        // move and stays valid only while that backend is installed.
        _backend = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    }

    CountingBackend* _backend = nullptr;
};

TEST_F(AudioTest, SilenceStopsNewSoundsButPauseAndStopStillAct) {
    kz::Audio* audio = kz::Audio::getInstance();
    audio->playBgm("bgm_all.mp3");
    ASSERT_TRUE(_backend->getMusic().playing);
    EXPECT_TRUE(_backend->getMusic().loop);

    kz::UserData::getInstance()->setSilence(true);
    audio->pauseBgm();
    EXPECT_TRUE(_backend->getMusic().paused);
    audio->resumeBgm();
    EXPECT_EQ(_backend->resumes, 0);
    // Silence swallows the resume, so the music stays as the pause left it.
    EXPECT_FALSE(_backend->getMusic().playing);
    audio->playEffect("decision.mp3");
    EXPECT_TRUE(_backend->getEffects().empty());
    audio->playBgm("bgm_all.mp3", false);
    // Still the one start from the top of the test: the playBgm call under silence did not reach
    // the backend.
    EXPECT_EQ(_backend->plays, 1);

    kz::UserData::getInstance()->setSilence(false);
    audio->resumeBgm();
    EXPECT_TRUE(_backend->getMusic().playing);
    kz::UserData::getInstance()->setSilence(true);
    audio->stopBgm();
    EXPECT_FALSE(_backend->getMusic().playing);
    // The music stays loaded.
    EXPECT_EQ(_backend->getMusic().file, "bgm_all.mp3");
}

TEST_F(AudioTest, ResumeWhilePlayingDoesNotRestartTheMusic) {
    kz::Audio* audio = kz::Audio::getInstance();
    audio->playBgm("bgm_all.mp3", true);
    audio->resumeBgm();
    EXPECT_EQ(_backend->plays, 1);
    EXPECT_EQ(_backend->resumes, 0);
    EXPECT_TRUE(_backend->getMusic().playing);
}

TEST_F(AudioTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
    kz::Audio* audio = kz::Audio::getInstance();
    audio->playEffect("decision.mp3");
    audio->playYesEffect();
    audio->playNoEffect();
    // Three calls, one recorded effect: playYesEffect and playNoEffect add nothing to the
    // backend's list.
    ASSERT_EQ(_backend->getEffects().size(), 1u);
    const auto& effect = _backend->getEffects()[0];
    EXPECT_EQ(effect.file, "decision.mp3");
    EXPECT_FALSE(effect.loop);
    EXPECT_FLOAT_EQ(effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect.pan, 0.0f);
    EXPECT_FLOAT_EQ(effect.gain, 1.0f);
    audio->stopSe();
    EXPECT_EQ(_backend->getStopAllEffectsCount(), 1);
}

}  // namespace
