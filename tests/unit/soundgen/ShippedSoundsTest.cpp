// Every sound the game names, as the build put it into the resources: it decodes, it lasts
// what its kind allows, it is heard without clipping or offset, and the music loops cleanly.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Description.h"
#include "Synth.h"
#include "Vorbis.h"

namespace {

struct Shipped {
    const char* name;
    bool music;
};

// As the game's code names them.
const Shipped SHIPPED[] = {
    {"bgm_all.mp3", true},      {"decision.mp3", false},  {"return.mp3", false},
    {"login_bonus.mp3", false}, {"cat1.mp3", false},      {"cat2.mp3", false},
    {"camera.mp3", false},      {"tane_ue.mp3", false},   {"mizuyari.mp3", false},
    {"friend_ok.mp3", false},   {"friend_no.mp3", false},
};

constexpr double MUSIC_LOUDNESS_DB = -20;
constexpr double EFFECT_LOUDNESS_DB = -12;
constexpr double LOUDNESS_TOLERANCE_DB = 3;

std::string shippedPath(const std::string& name) {
    return std::string(SPRIG_RESOURCES_DIR) + "/sounds/" + name;
}

soundgen::Decoded decoded(const std::string& name) {
    soundgen::Decoded sound;
    std::string error;
    EXPECT_TRUE(soundgen::decodeVorbis(shippedPath(name), &sound, &error)) << error;
    return sound;
}

double rmsOf(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(ShippedSoundsTest, EachDecodesAndIsHeardCleanly) {
    std::map<std::string, std::string> seen;  // bytes -> name
    double quietestEffect = 0, loudestEffect = -200, music = 0;
    for (const Shipped& shipped : SHIPPED) {
        SCOPED_TRACE(shipped.name);
        const soundgen::Decoded sound = decoded(shipped.name);
        ASSERT_EQ(sound.channels, 1);
        ASSERT_EQ(sound.rate, 44100);
        const double seconds = static_cast<double>(sound.samples.size()) / sound.rate;
        if (shipped.music) {
            EXPECT_GE(seconds, 30);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 4);
        }
        const double loudness = soundgen::loudnessDb(sound.samples);
        EXPECT_NEAR(loudness, shipped.music ? MUSIC_LOUDNESS_DB : EFFECT_LOUDNESS_DB,
                    LOUDNESS_TOLERANCE_DB);
        EXPECT_LT(soundgen::peakOf(sound.samples), 0.98);
        double sum = 0;
        for (float v : sound.samples)
            sum += v;
        EXPECT_LT(std::fabs(sum / static_cast<double>(sound.samples.size())), 0.002);
        if (shipped.music) {
            music = loudness;
        } else {
            quietestEffect = std::min(quietestEffect, loudness);
            loudestEffect = std::max(loudestEffect, loudness);
        }

        std::ifstream in(shippedPath(shipped.name), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const auto twin = seen.emplace(bytes, shipped.name);
        EXPECT_TRUE(twin.second) << "the same file as " << twin.first->second;
    }
    EXPECT_LE(loudestEffect - quietestEffect, 4);
    EXPECT_GE(quietestEffect - music, 4) << "the music is not clearly under the effects";
}

TEST(ShippedSoundsTest, TheMusicsEndRunsOnIntoItsStart) {
    const soundgen::Decoded sound = decoded("bgm_all.mp3");
    const std::vector<float>& s = sound.samples;
    ASSERT_GT(s.size(), 44100u);
    // Whole bars to the sample, as the tempo gives them.
    const soundgen::Score score =
        soundgen::readScore(std::string(SPRIG_SOUND_DESCRIPTIONS) + "/bgm_all.sound");
    EXPECT_EQ(static_cast<int64_t>(s.size()), score.length);

    // The loop point is no corner: the wave bends there no more than it does around it (the
    // second difference, sample to sample). A tail cut off at the end shows as a sharp bend.
    const size_t n = s.size();
    auto bend = [&](size_t i) {
        return std::fabs(s[i % n] - 2 * s[(i + n - 1) % n] + s[(i + n - 2) % n]);
    };
    std::vector<double> around;
    for (size_t i = n - 2205; i < n + 2205; ++i) {
        if (i != n)
            around.push_back(bend(i));
    }
    std::sort(around.begin(), around.end());
    EXPECT_LE(bend(n), around[around.size() * 99 / 100]);

    // No gap: the loop's last and first 20 ms are still music, not a fade to silence.
    const size_t window = 882;
    const double whole = rmsOf(s, 0, s.size());
    EXPECT_GT(rmsOf(s, s.size() - window, window), whole * 0.1);
    EXPECT_GT(rmsOf(s, 0, window), whole * 0.1);
}

}  // namespace
