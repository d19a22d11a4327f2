/*
 * Turns a score into finished samples in stages: the events are synthesised one by one, summed
 * into one buffer, given the echo, freed of their offset and brought to the wanted loudness
 * through a soft limiter. Within an event, the source runs through the filters in series, then the
 * formants side by side, and last the envelope. The score's music flag decides what happens at the
 * edges: a loop wraps round to its start, while an effect is cut at its length and faded. Noise
 * comes from the voice's own seed, so it repeats from run to run.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int FILTER_UPDATE_SAMPLES = 32;
constexpr double LIMITER_KNEE = 0.5;
constexpr double LIMITER_CEILING = 0.89;  // about -1 dBFS, with room for the encoder's ripple
constexpr double EFFECT_END_FADE_SECONDS = 0.005;
constexpr int LEVEL_ROUNDS = 8;
constexpr int LOUDNESS_WINDOW = SAMPLE_RATE / 100;
constexpr double AUDIBLE_SHARE_OF_LOUDEST = 1e-4;  // -40 dB in power

// Rounds off the jumps of the raw saw and square, which would otherwise alias into hiss.
double polyBlep(double t, double dt) {
    // t is the phase since the jump and dt the phase step of one sample. The correction runs from
    // -1 to 0 in the sample after the jump and from 0 to 1 in the one before. At t = 0 a saw's -1
    // minus this -1 gives 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A xorshift generator: shifts and XORs would keep a state of 0 at 0 for good, so a seed of 0
// becomes 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
    double next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return (_state & 0xffffff) / double(0x800000) - 1;
    }

private:
    uint32_t _state;
};

// Phase runs from 0 up to but not including 1, and step is its advance per sample. The triangle
// has no jump to smooth: it goes from -1 at phase 0 to 1 at 0.5 and back.
double oscillator(Wave wave, double phase, double step, Noise& noise) {
    switch (wave) {
        case Wave::SINE:
            return std::sin(2 * PI * phase);
        case Wave::TRIANGLE:
            return 1 - 4 * std::fabs(phase - 0.5);
        case Wave::SQUARE:
            return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) -
                   polyBlep(std::fmod(phase + 0.5, 1.0), step);
        case Wave::SAW:
            return 2 * phase - 1 - polyBlep(phase, step);
        case Wave::NOISE:
            return noise.next();
    }
    return 0;
}

// A second-order section after the usual cookbook formulas, its band pass 0 dB at the peak.
class Biquad {
public:
    explicit Biquad(const Filter& filter) : _filter(filter) {}

    // Sets the coefficients for a place in the sweep, 0 to 1. The past samples are left alone, so
    // a moving cutoff does not restart the filter. Before the first call the input passes
    // unchanged.
    void tune(double progress) {
        // The upper bound is 19845 Hz, short of the 22050 Hz where sin(w), and alpha with it,
        // would reach 0.
        const double cutoff = std::clamp(_filter.cutoff.at(progress), 10.0, SAMPLE_RATE * 0.45);
        const double w = 2 * PI * cutoff / SAMPLE_RATE;
        const double c = std::cos(w);
        const double alpha = std::sin(w) / (2 * _filter.q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (_filter.kind) {
            case Filter::Kind::LOW_PASS:
                b0 = b2 = (1 - c) / 2;
                b1 = 1 - c;
                break;
            case Filter::Kind::HIGH_PASS:
                b0 = b2 = (1 + c) / 2;
                b1 = -(1 + c);
                break;
            case Filter::Kind::BAND_PASS:
                b0 = alpha;
                b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        _b0 = b0 / a0;
        _b1 = b1 / a0;
        _b2 = b2 / a0;
        _a1 = -2 * c / a0;
        _a2 = (1 - alpha) / a0;
    }

    double process(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

    double gain() const { return _filter.gain; }

private:
    Filter _filter;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// A held voice rises, stays at 1 and falls to 0 in the release that follows the duration. A
// percussive one falls exponentially once the attack is over, and its release lies inside the
// duration. With the default decay of a fifth, the level is near exp(-5), about 0.7 %, before that
// last fade.
double envelope(const Voice& voice, double t, double duration, double decay) {
    double level = voice.attack > 0 && t < voice.attack ? t / voice.attack : 1;
    if (voice.held) {
        if (t > duration)
            level *= std::max(0.0, 1 - (t - duration) / voice.release);
        return level;
    }
    if (t >= voice.attack)
        level = std::exp(-(t - voice.attack) / decay);
    if (t > duration - voice.release)
        level *= std::max(0.0, (duration - t) / voice.release);
    return level;
}

// One event's samples, from its start.
std::vector<double> renderEvent(const Event& event) {
    const Voice& voice = event.voice;
    const double sounding = event.duration + (voice.held ? voice.release : 0);
    const int64_t count = std::llround(sounding * SAMPLE_RATE);
    const double decay = voice.decay > 0 ? voice.decay : event.duration / 5;
    std::vector<double> out(static_cast<size_t>(std::max<int64_t>(count, 0)));
    std::vector<Biquad> filters, formants;
    for (const Filter& filter : voice.filters)
        filters.emplace_back(filter);
    for (const Filter& formant : voice.formants)
        formants.emplace_back(formant);
    Noise noise(voice.seed);
    std::vector<double> partialPhases(voice.partials.size(), 0);
    // Phases are added up sample by sample, not computed from t, so the wave stays continuous
    // while the pitch glides or wavers.
    double phase = 0, detunedPhase = 0;
    const double detune = std::pow(2.0, voice.detuneCents / 1200);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Stays at 1 during a held voice's release, which keeps the last pitch and cutoff.
        const double progress = std::min(1.0, t / event.duration);
        double frequency = event.frequency.at(progress);
        // The exponent falls from 1 to 0: with sweepFrom 4 the pitch starts at 4 times its value
        // and is at 2 times halfway.
        if (voice.sweepTime > 0 && t < voice.sweepTime)
            frequency *= std::pow(voice.sweepFrom, 1 - t / voice.sweepTime);
        if (voice.vibratoRate > 0) {
            const double depth = voice.vibratoDepth * std::min(1.0, t / 0.15);
            frequency *= std::pow(2.0, depth / 12 * std::sin(2 * PI * voice.vibratoRate * t));
        }
        const double step = frequency / SAMPLE_RATE;
        double x = 0;
        if (!voice.partials.empty()) {
            for (size_t k = 0; k < voice.partials.size(); ++k) {
                const Voice::Partial& partial = voice.partials[k];
                // Comes on top of the envelope: ratio 1 gets no extra fade, ratio 5 an extra one
                // with decay itself as time constant.
                const double fade = std::exp(-t * (partial.ratio - 1) / (4 * decay));
                x += partial.amplitude * fade * std::sin(2 * PI * partialPhases[k]);
                partialPhases[k] = std::fmod(partialPhases[k] + step * partial.ratio, 1.0);
            }
        } else {
            x = oscillator(voice.wave, phase, step, noise);
            if (voice.detuneCents != 0 && voice.wave != Wave::NOISE) {
                x = 0.5 * (x + oscillator(voice.wave, detunedPhase, step * detune, noise));
                detunedPhase = std::fmod(detunedPhase + step * detune, 1.0);
            }
        }
        phase = std::fmod(phase + step, 1.0);
        // True at i = 0 too, so every filter is tuned before its first sample.
        const bool retune = i % FILTER_UPDATE_SAMPLES == 0;
        for (Biquad& filter : filters) {
            if (retune)
                filter.tune(progress);
            x = filter.process(x);
        }
        if (!formants.empty()) {
            double sum = 0;
            for (Biquad& formant : formants) {
                if (retune)
                    formant.tune(progress);
                sum += formant.gain() * formant.process(x);
            }
            x = sum;
        }
        double level = voice.gain * envelope(voice, t, event.duration, decay);
        if (voice.tremoloRate > 0)
            level *=
                1 - voice.tremoloDepth * (0.5 + 0.5 * std::sin(2 * PI * voice.tremoloRate * t));
        out[i] = x * level;
    }
    return out;
}

// The mix of every event; a loop's overhang is folded back onto its start.
std::vector<double> mix(const Score& score) {
    std::vector<double> out(static_cast<size_t>(score.length), 0);
    const size_t length = out.size();
    for (const Event& event : score.events) {
        const std::vector<double> samples = renderEvent(event);
        for (size_t i = 0; i < samples.size(); ++i) {
            size_t at = static_cast<size_t>(event.start) + i;
            // In a loop of 1000 samples, an event starting at 900 puts its sample 250 at 1150 %
            // 1000 = 150. The modulo also covers a tail longer than the whole loop.
            if (at >= length) {
                if (!score.music)
                    break;
                at %= length;
            }
            out[at] += samples[i];
        }
    }
    return out;
}

// A feedback echo; a loop's echo runs around the loop, so its tail is heard at the start.
void addEcho(const Score& score, std::vector<double>* samples) {
    const Echo& echo = score.echo;
    const size_t length = samples->size();
    const size_t delay = static_cast<size_t>(std::llround(echo.delaySeconds * SAMPLE_RATE));
    // A delay shorter than the buffer also keeps i + length - delay from going below zero.
    if (echo.mix <= 0 || delay == 0 || delay >= length)
        return;
    std::vector<double> wet(length, 0);
    // In a loop's first pass the start finds the end of wet still zero. Later passes find it
    // filled, so the repeats carry on across the seam.
    const int passes = score.music ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < length; ++i) {
            if (i < delay && !score.music)
                continue;
            const size_t from = (i + length - delay) % length;
            wet[i] = (*samples)[from] + echo.feedback * wet[from];
        }
    }
    for (size_t i = 0; i < length; ++i)
        (*samples)[i] += echo.mix * wet[i];
}

// Takes the mean out. An effect loses it under a Hann window, so its silent ends stay at zero.
void removeOffset(const Score& score, std::vector<double>* samples) {
    const size_t length = samples->size();
    if (length < 2)
        return;
    double sum = 0;
    for (double v : *samples)
        sum += v;
    const double mean = sum / static_cast<double>(length);
    if (score.music) {
        for (double& v : *samples)
            v -= mean;
        return;
    }
    // The Hann window's mean is one half.
    for (size_t i = 0; i < length; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * PI * static_cast<double>(i) / (length - 1));
        (*samples)[i] -= 2 * mean * window;
    }
}

void fadeEnd(std::vector<double>* samples) {
    const size_t fade =
        std::min(samples->size(), static_cast<size_t>(EFFECT_END_FADE_SECONDS * SAMPLE_RATE));
    for (size_t i = 0; i < fade; ++i)
        (*samples)[samples->size() - 1 - i] *= static_cast<double>(i) / fade;
}

// Level above the knee is bent smoothly towards the ceiling, never reaching it.
double limit(double v) {
    // tanh has slope 1 at 0, so the curve leaves the knee without a corner. An input of 1 gives
    // 0.5 + 0.39 * tanh(0.5 / 0.39), about 0.83.
    const double size = std::fabs(v);
    if (size <= LIMITER_KNEE)
        return v;
    const double room = LIMITER_CEILING - LIMITER_KNEE;
    return std::copysign(LIMITER_KNEE + room * std::tanh((size - LIMITER_KNEE) / room), v);
}

std::vector<float> levelled(const std::vector<double>& samples, double gain) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<float>(limit(samples[i] * gain));
    return out;
}

}  // namespace

std::vector<float> render(const Score& score) {
    std::vector<double> samples = mix(score);
    addEcho(score, &samples);
    removeOffset(score, &samples);
    if (!score.music)
        fadeEnd(&samples);
    // The limiter takes a little of the level, so the gain is found in a few rounds.
    double gain = 1;
    // Each round starts again from the unlimited mix with the gain found so far, so limiting is
    // never applied on top of limiting.
    std::vector<float> out = levelled(samples, gain);
    for (int round = 0; round < LEVEL_ROUNDS; ++round) {
        const double measured = loudnessDb(out);
        // Silence measures -200, and no gain can raise it.
        if (measured < -150)
            break;
        const double error = score.loudnessDb - measured;
        if (std::fabs(error) < 0.05)
            break;
        gain *= std::pow(10.0, error / 20);
        out = levelled(samples, gain);
    }
    // The limiter bends the two sides apart, which leaves a trace of offset.
    std::vector<double> limited(out.begin(), out.end());
    // For an effect the window is 0 at both ends, so the faded last sample stays at 0.
    removeOffset(score, &limited);
    return std::vector<float>(limited.begin(), limited.end());
}

double loudnessDb(const std::vector<float>& samples) {
    std::vector<double> powers;
    for (size_t start = 0; start < samples.size(); start += LOUDNESS_WINDOW) {
        const size_t end = std::min(samples.size(), start + LOUDNESS_WINDOW);
        double sum = 0;
        for (size_t i = start; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>(end - start));
    }
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    // -200 stands for silence or no samples, where the logarithm has no finite result.
    if (loudest <= 0)
        return -200;
    double sum = 0;
    size_t audible = 0;
    for (double power : powers) {
        // Powers of 0.04, 0.01 and 0.000001 put the bar at 0.000004: the third is left out, and
        // the mean of 0.025 gives -16 dB. The loudest window passes its own bar, so audible is at
        // least 1.
        if (power >= loudest * AUDIBLE_SHARE_OF_LOUDEST) {
            sum += power;
            ++audible;
        }
    }
    return 10 * std::log10(sum / static_cast<double>(audible));
}

double peakOf(const std::vector<float>& samples) {
    double peak = 0;
    for (float v : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

}  // namespace soundgen
