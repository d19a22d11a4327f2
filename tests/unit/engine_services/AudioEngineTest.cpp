/*
 * Checks how AudioEngine drives its backend by reading back what the silent backend recorded; no
 * sound is played. Each test starts with a resource folder holding a single file, decision.mp3, so
 * other names stand for missing sounds until a test writes them. Calls go in through the
 * AudioEngine singleton and come out as music state, effect records, log lines or, with a counting
 * backend, resolved paths.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"

#include "EngineTestFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"

using engine::AudioEngine;
using engine::SilentAudioBackend;

namespace {

class AudioEngineTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // any lookup. Its content does not matter here: the tests only need it to exist.
        std::ofstream(_resources / "decision.mp3") << "not really audio";
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Asks the engine for its silent backend on each call, so a check reads the state of the
    // backend in place at that moment.
    static const SilentAudioBackend::MusicState& music() {
        return audio()->getSilentBackend()->getMusic();
    }

    // Lives as long as the fixture object, which outlasts TearDown, so the folder is still there
    // while the engine is being reset.
    TempFolder _resources;
};

TEST_F(AudioEngineTest, MusicChannelFollowsPlayPauseResumeStop) {
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Nothing to pause or resume before anything plays.
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(music().playing);
    EXPECT_FALSE(music().paused);

    // This file is not in the resource folder, yet the silent backend still tracks it as playing.
    audio()->playBackgroundMusic("bgm_all.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(music().file, "bgm_all.mp3");
    EXPECT_TRUE(music().loop);

    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(music().paused);

    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(music().paused);

    // Stopping keeps the music's data unless asked to release it.
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(music().file, "bgm_all.mp3");
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "a stopped channel does not resume";

    // Pausing first gives the releasing stop a raised paused flag to clear, along with the file
    // name.
    audio()->playBackgroundMusic("bgm_all.mp3", false);
    audio()->pauseBackgroundMusic();
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(music().paused);
    EXPECT_EQ(music().file, "");
}

TEST_F(AudioEngineTest, EffectsAreListedInOrderByTheirGivenNames) {
    unsigned int first = audio()->playEffect("decision.mp3");
    unsigned int second = audio()->playEffect("return.mp3", false, 1.0f, -0.5f, 0.25f);
    // The list is a history, not the set of sounding effects: stopping is counted but removes
    // nothing, and the same name played again is listed again.
    audio()->stopAllEffects();
    audio()->playEffect("decision.mp3");
    EXPECT_LT(first, second);

    const SilentAudioBackend* silent = audio()->getSilentBackend();
    EXPECT_EQ(silent->getEffectNames(),
              (std::vector<std::string>{"decision.mp3", "return.mp3", "decision.mp3"}));
    EXPECT_EQ(silent->getStopAllEffectsCount(), 1);
    // Index 1 is return.mp3, whose last three arguments were pitch 1.0, pan -0.5 and gain 0.25.
    EXPECT_FLOAT_EQ(silent->getEffects()[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(silent->getEffects()[1].gain, 0.25f);

    audio()->playBackgroundMusic("bgm_all.mp3", true);
    // The two raw strings join into one, and the comparison is exact, so a change in key order or
    // spacing breaks it.
    EXPECT_EQ(silent->toJson(),
              R"({"music":{"file":"bgm_all.mp3","playing":true,"paused":false,"loop":true},)"
              R"("effects":["decision.mp3","return.mp3","decision.mp3"]})");
}

TEST_F(AudioEngineTest, MissingFileIsSkippedWithOneLogLinePerFile) {
    LogCapture log;
    audio()->playEffect("decision.mp3");
    audio()->playEffect("cat1.mp3");
    audio()->playEffect("cat1.mp3");
    audio()->playBackgroundMusic("cat1.mp3");
    audio()->playBackgroundMusic("bgm_all.mp3");

    // Five plays include four misses but only two missing names: cat1.mp3 is reported once
    // although it was asked for twice as an effect and once as music.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("cat1.mp3"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("bgm_all.mp3"), std::string::npos);

    const auto& effects = audio()->getSilentBackend()->getEffects();
    // The two misses are recorded as well, while the two music calls are not counted as effects.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_TRUE(effects[0].found);
    EXPECT_FALSE(effects[1].found);
}

// A backend that only counts, to see what the engine hands over.
class CountingBackend : public SilentAudioBackend {
public:
    // The vector is borrowed, so it must outlive every playEffect call made on this backend.
    explicit CountingBackend(std::vector<std::string>* paths) : _paths(paths) {}
    void playEffect(unsigned int id, const engine::SoundFile& file, bool loop, float pitch,
                    float pan, float gain) override {
        // A sound that was not found arrives with an empty path. Passing the call on keeps the
        // base class's own records filled too.
        _paths->push_back(file.fullPath);
        SilentAudioBackend::playEffect(id, file, loop, pitch, pan, gain);
    }

private:
    std::vector<std::string>* _paths;
};

TEST_F(AudioEngineTest, BackendGetsResolvedPathsAndNullRestoresSilence) {
    std::vector<std::string> paths;
    audio()->setBackend(std::make_unique<CountingBackend>(&paths));
    audio()->playEffect("decision.mp3");
    audio()->playEffect("absent.mp3");
    EXPECT_EQ(paths, (std::vector<std::string>{_resources / "decision.mp3", ""}));

    audio()->setBackend(nullptr);
    ASSERT_NE(audio()->getSilentBackend(), nullptr);
    // The two effects played before the switch are not carried over to the restored silent
    // backend.
    EXPECT_TRUE(audio()->getSilentBackend()->getEffects().empty());
}

// A sound is looked up once while the search paths stay, so a sound played on every tap costs
// no file system; new search paths are looked through afresh.
TEST_F(AudioEngineTest, ASoundIsLookedUpOnceUntilTheSearchPathsChange) {
    std::vector<std::string> paths;
    audio()->setBackend(std::make_unique<CountingBackend>(&paths));
    audio()->playEffect("decision.mp3");
    // With the file gone, a second lookup would yield an empty path; getting the old path again
    // shows that the first result was reused.
    std::filesystem::remove(_resources / "decision.mp3");
    audio()->playEffect("decision.mp3");

    TempFolder other;
    std::ofstream(other / "decision.mp3") << "another sound";
    engine::FileUtils::getInstance()->setSearchPaths({other.path()});
    audio()->playEffect("decision.mp3");
    EXPECT_EQ(paths,
              (std::vector<std::string>{_resources / "decision.mp3", _resources / "decision.mp3",
                                        other / "decision.mp3"}));
}

}  // namespace
