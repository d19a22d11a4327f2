#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

// Values spread evenly over a sound's length and joined on a logarithmic scale, which is how
// pitch and filter sweeps are heard ("500->800->450").
struct Glide {
    std::vector<double> points;
    double at(double progress) const;
};

struct Filter {
    enum class Kind { LOW_PASS, HIGH_PASS, BAND_PASS };
    Kind kind = Kind::LOW_PASS;
    Glide cutoff;  // Hz
    double q = 0.7071;
    double gain = 1;  // for formants, which are summed
};

// How one sound is made: its source, its envelope and its filters.
struct Voice {
    Wave wave = Wave::SINE;
    double gain = 1;
    double attack = 0.002;   // seconds of linear rise
    double decay = 0;        // percussive: time constant of the fall; 0 is a fifth of the length
    double release = 0.005;  // seconds: the fade at a percussive end, the tail after a held one
    bool held = false;       // full level until the end, then the release; else percussive
    double legato = 0.9;     // share of a note's beats that it sounds (music)
    double length = 0;       // fixed seconds for every note of the voice (drums); 0 follows beats
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, share of the level (0 to 1)
    double sweepFrom = 1, sweepTime = 0;       // the pitch starts at sweepFrom times and falls in
    double detuneCents = 0;                    // a second oscillator this far above
    struct Partial {
        double ratio, amplitude;
    };
    std::vector<Partial> partials;  // sine partials in place of the wave, each fading faster
    std::vector<Filter> filters;    // in series
    std::vector<Filter> formants;   // in parallel, after the filters
    uint32_t seed = 1;              // for noise
};

// One sound at a time in the piece.
struct Event {
    Voice voice;
    int64_t start = 0;    // samples
    double duration = 0;  // seconds (without a held voice's release)
    Glide frequency;
    std::string where;
};

struct Echo {
    double delaySeconds = 0;
    double feedback = 0;
    double mix = 0;
};

// A whole sound: a one-shot effect of a fixed length or a music loop of whole bars.
struct Score {
    std::string name;  // the file's name without folder and extension
    bool music = false;
    int64_t length = 0;       // samples: the effect's length or one pass of the loop
    double loudnessDb = -12;  // RMS of the audible part, dBFS
    Echo echo;
    std::vector<Event> events;
};

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one description; throws DescriptionError naming the file and line of the first fault.
Score readScore(const std::string& path);
Score parseScore(const std::string& text, const std::string& fileName);

// A note name ("A4", "F#3", "Bb5") as Hz; false when the text is not one.
bool noteFrequency(const std::string& text, double* hertz);

}  // namespace soundgen
