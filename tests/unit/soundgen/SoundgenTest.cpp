// The sound generator: its descriptions, its steady output and the program the build runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "Description.h"
#include "Synth.h"
#include "TempFolder.h"
#include "Vorbis.h"

namespace {

namespace fs = std::filesystem;

// Combines a tone with noise, drops and an echo, so that the test for equal bytes also covers
// sounds with an irregular character. The text ends in a newline, which a test below relies on
// when it appends one more line.
constexpr const char* CHIME = R"(effect length=0.5 echo=0.1:0.3:0.2
voice bell partials=1:1,2:0.4 decay=0.1
tone voice=bell at=0 dur=0.3 freq=C6
noise at=0.1 dur=0.2 bandpass=2000->800:2 gain=0.2
drops at=0 dur=0.4 count=5 low=900 high=2000
)";

// Reads in binary so that no byte is altered. A file that cannot be opened gives an empty string,
// the same as an empty file.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is a temporary, so the file is closed at the end of the
// statement and complete before the generator is started.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The code stays at -1 when the program did not exit normally, for instance when a signal ended
// it. The output holds both standard output and standard error.
struct ProgramRun {
    int code = -1;
    std::string output;
};

// The generator program as the build runs it.
ProgramRun soundgen(const std::string& descriptions, const std::string& root,
                    const std::string& manifest = "") {
    // Kept beside the sounds folder, not in it, so it is not counted among the generated files.
    // Each run overwrites it, so the output is that of the latest run.
    const std::string log = root + "/soundgen.log";
    std::string command = std::string(SPRIG_SOUNDGEN) + " '" + descriptions + "' '" + root + "'";
    if (!manifest.empty())
        command += " --manifest '" + manifest + "'";
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    // std::system() returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // after WIFEXITED says yes. The log is read once the program has ended.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileBytes(log)};
}

TEST(SoundgenTest, TheSameDescriptionGivesTheSameBytes) {
    const soundgen::Score score = soundgen::parseScore(CHIME, "chime.sound");
    const std::string first = soundgen::encodeVorbisUnclipped(soundgen::render(score), 7);
    // Parses and renders from the start again, so a difference in any of the three steps would
    // show, not just one in the encoder.
    const std::string second = soundgen::encodeVorbisUnclipped(
        soundgen::render(soundgen::parseScore(CHIME, "chime.sound")), 7);
    // Two empty results would also be equal, so the size is checked first.
    ASSERT_GT(first.size(), 100u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the encoded bytes on a failure.
    EXPECT_TRUE(first == second);

    // The whole program too: two runs into two folders write the same files.
    TempFolder one, two;
    ASSERT_EQ(soundgen(SPRIG_SOUND_DESCRIPTIONS, one.path()).code, 0);
    ASSERT_EQ(soundgen(SPRIG_SOUND_DESCRIPTIONS, two.path()).code, 0);
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(one / "sounds")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(fileBytes(entry.path()) == fileBytes(two / ("sounds/" + name))) << name;
        ++files;
    }
    // Without a lower bound the loop would also pass over an empty folder.
    EXPECT_GE(files, 11u);
}

// The same folders and manifest serve four runs in a row, and each step builds on the files left
// by the one before.
TEST(SoundgenTest, OnlyAChangedDescriptionIsMadeAgainAndAGoneOneIsRemoved) {
    TempFolder descriptions, root;
    const std::string manifest = root / "manifest.txt";
    writeText(descriptions / "chime.sound", CHIME);
    writeText(descriptions / "beep.sound", "effect length=0.1\ntone dur=0.05 freq=A5\n");

    ProgramRun run = soundgen(descriptions.path(), root.path(), manifest);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("2 sounds, 2 made"), std::string::npos) << run.output;
    // The manifest is in order of name, though chime was written first, and lists each product by
    // its path under the root.
    EXPECT_EQ(fileBytes(manifest), "sounds/beep.mp3\nsounds/chime.mp3\n");

    run = soundgen(descriptions.path(), root.path(), manifest);
    // Nothing changed since the first run, so both sounds are still counted but neither is made.
    EXPECT_NE(run.output.find("2 sounds, 0 made"), std::string::npos) << run.output;

    // Has to be read before the next run replaces the file.
    const std::string chimeBefore = fileBytes(root / "sounds/chime.mp3");
    // The added tone ends at 0.3 + 0.1 = 0.4 seconds, inside the length of 0.5, so the description
    // stays valid. Only this one is made again.
    writeText(descriptions / "chime.sound", std::string(CHIME) + "tone at=0.3 dur=0.1 freq=G6\n");
    run = soundgen(descriptions.path(), root.path(), manifest);
    EXPECT_NE(run.output.find("2 sounds, 1 made"), std::string::npos) << run.output;
    EXPECT_FALSE(fileBytes(root / "sounds/chime.mp3") == chimeBefore);

    fs::remove(descriptions / "beep.sound");
    run = soundgen(descriptions.path(), root.path(), manifest);
    EXPECT_EQ(run.code, 0) << run.output;
    // A removed description takes its product with it: the sound goes from the folder and its line
    // from the manifest.
    EXPECT_FALSE(fs::exists(root / "sounds/beep.mp3"));
    EXPECT_EQ(fileBytes(manifest), "sounds/chime.mp3\n");
}

TEST(SoundgenTest, AFaultNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text has a single fault and the message begins with the line blamed, where blank lines
    // count too. Some worked numbers: a tone at 0.15 lasting 0.1 ends at 0.25, past the length of
    // 0.2; four beats at tempo 97 are 4 * 60 * 44100 / 97, about 109113.4 samples, so not a whole
    // number; A4:3 reaches its bar line one beat early.
    const Case cases[] = {
        {"tone dur=0.1 freq=A4\n", "bad.sound:1: the description begins with"},
        {"effect length=0.2\ntone dur=0.1 freq=A4 colour=red\n",
         "bad.sound:2: unknown key \"colour\""},
        {"effect length=0.2\n\ntone dur=0.1 freq=H4\n", "bad.sound:3: frequency is not a number"},
        {"effect length=0.2\ntone dur=0.1 freq=30000\n", "bad.sound:2: frequency 30000 is outside"},
        {"effect length=0.2\ntone at=0.15 dur=0.1 freq=A4\n", "bad.sound:2: the sound runs past"},
        {"effect\ntone dur=0.1 freq=A4\n", "bad.sound:1: an effect needs length="},
        {"effect length=0.2\n", "bad.sound:1: the description makes no sound"},
        {"effect length=0.2\nplay lead A4:1\n", "bad.sound:2: \"play\" belongs to music"},
        {"music tempo=97 bars=1\n", "bad.sound:1: the loop is not a whole number of samples"},
        {"music tempo=120 bars=1\nvoice a\nplay a A4:3 | A4:1\n", "bad.sound:3: a bar line off"},
        {"music tempo=120 bars=1\nvoice a\nplay a A4:4 A4:1\n", "bad.sound:3: \"a\" plays past"},
        {"music tempo=120 bars=1\nplay b A4:1\n", "bad.sound:2: play VOICE"},
        {"music tempo=120 bars=1\nvoice a wave=organ\n", "bad.sound:2: unknown wave \"organ\""},
    };
    for (const Case& c : cases) {
        try {
            // The second argument only names the source in messages; the text itself is passed in.
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            soundgen::parseScore(c.text, "bad.sound");
            ADD_FAILURE() << "no fault found in:\n" << c.text;
        } catch (const soundgen::DescriptionError& error) {
            // Looks for a part of the message, so the wording after it may change freely.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << "\nexpected: " << c.message;
        }
    }

    // The program fails the build with the same message, and writes nothing for it.
    TempFolder descriptions, root;
    // Uses the case with the unknown key, whose message the program must repeat behind its own
    // name.
    writeText(descriptions / "bad.sound", cases[1].text);
    const ProgramRun run = soundgen(descriptions.path(), root.path(), root / "manifest.txt");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("soundgen: bad.sound:2: unknown key"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(root / "sounds/bad.mp3"));
}

TEST(SoundgenTest, NotesAndGlidesMeanWhatTheySay) {
    double hertz = 0;
    ASSERT_TRUE(soundgen::noteFrequency("A4", &hertz));
    EXPECT_DOUBLE_EQ(hertz, 440);
    ASSERT_TRUE(soundgen::noteFrequency("C4", &hertz));
    // Equal temperament from A4 = 440: C4 is nine semitones lower, 440 * 2^(-9/12), and Bb3 eleven
    // lower, 440 * 2^(-11/12).
    EXPECT_NEAR(hertz, 261.626, 0.001);
    ASSERT_TRUE(soundgen::noteFrequency("Bb3", &hertz));
    EXPECT_NEAR(hertz, 233.082, 0.001);
    // H is no note name here, and "A" lacks its octave. Both are refused through the return value,
    // not by an exception.
    EXPECT_FALSE(soundgen::noteFrequency("H4", &hertz));
    EXPECT_FALSE(soundgen::noteFrequency("A", &hertz));

    // A glide is even on the ear: half way from 200 to 800 Hz is 400.
    const soundgen::Glide glide{{200, 800, 100}};
    // The three points are spread evenly over 0 to 1, so 800 is reached at 0.5. Between points the
    // ratio is even: 200 * sqrt(800 / 200) = 400, where a straight line would give 500.
    EXPECT_DOUBLE_EQ(glide.at(0), 200);
    EXPECT_NEAR(glide.at(0.25), 400, 1e-9);
    EXPECT_DOUBLE_EQ(glide.at(0.5), 800);
    EXPECT_DOUBLE_EQ(glide.at(1), 100);

    // Notes fall on the beat to the sample; a chord is one event per note.
    const soundgen::Score score = soundgen::parseScore(
        "music tempo=100 bars=1\nvoice v\nplay v C4+E4:1 -:2 G4:1\n", "tune.sound");
    // The two notes of the chord and the G4 make three events. The rest makes none, but it still
    // moves the time on by two beats.
    ASSERT_EQ(score.events.size(), 3u);
    // At tempo 100 a beat lasts 0.6 seconds, 26460 samples at 44100 a second. A bar has four
    // beats, and G4 starts after 1 + 2 = 3 of them, at sample 79380.
    EXPECT_EQ(score.length, 4 * 26460);
    EXPECT_EQ(score.events[0].start, 0);
    EXPECT_EQ(score.events[1].start, 0);
    EXPECT_EQ(score.events[2].start, 3 * 26460);
}

}  // namespace
