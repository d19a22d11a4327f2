/*
 * Turns the text description of a sound into a Score: a length in samples, a loudness, an optional
 * echo and a list of timed events. Parser walks the lines once, splitting each into words and
 * KEY=VALUE pairs; the head line settles whether this is an effect or music, and the later lines
 * depend on it. Effects place their events in seconds, while music lets each voice advance along
 * the loop in beats. Any mistake throws a DescriptionError that begins with the file and line.
 * Glide::at and noteFrequency hold the pitch arithmetic.
 */
#include "Description.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

constexpr double MAX_EFFECT_SECONDS = 60;
constexpr double MAX_MUSIC_SECONDS = 600;
// Being above 0, this bound keeps each parsed glide point positive, which the division and power
// in Glide::at rely on. The error text in hertz() spells both bounds out, so change them together.
constexpr double LOWEST_HZ = 10;
constexpr double HIGHEST_HZ = 20000;
constexpr int MAX_REPEAT = 1000;
constexpr int MAX_DROPS = 1000;

// Never returns, so callers carry on after a failed check without a return value or an else
// branch.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw DescriptionError(where + ": " + message);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::stringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline does not report an empty last part, so it is added here: "5:" gives "5" and "", and
    // the missing value is then refused instead of overlooked. Empty text gives no parts at all.
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::stringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word)
        result.push_back(word);
    return result;
}

// The whole text must be consumed, so "3s" is refused. The finite check also refuses "inf", "nan"
// and values too large for a double, such as "1e999".
double number(const std::string& text, const std::string& where, const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        fail(where, what + " is not a number: \"" + text + "\"");
    return value;
}

// Both bounds are allowed values. The message quotes the text as written, not the parsed number.
double numberIn(const std::string& text, double low, double high, const std::string& where,
                const std::string& what) {
    const double value = number(text, where, what);
    if (value < low || value > high) {
        std::ostringstream message;
        message << what << " " << text << " is outside " << low << " to " << high;
        fail(where, message.str());
    }
    return value;
}

// A frequency in Hz or a note name.
double hertz(const std::string& text, const std::string& where) {
    // Note names are tried first; they start with a capital A to G, which no plain number does, so
    // the two forms cannot be confused.
    double value = 0;
    if (!noteFrequency(text, &value))
        value = number(text, where, "frequency");
    if (value < LOWEST_HZ || value > HIGHEST_HZ)
        fail(where, "frequency " + text + " is outside 10 to 20000 Hz");
    return value;
}

// Splits at each arrow: "880->440->220" gives three points. At least one point always results, and
// an empty piece, as in "880->", fails in hertz().
Glide glide(const std::string& text, const std::string& where) {
    Glide result;
    size_t from = 0;
    while (true) {
        const size_t arrow = text.find("->", from);
        result.points.push_back(hertz(text.substr(from, arrow - from), where));
        if (arrow == std::string::npos)
            break;
        from = arrow + 2;
    }
    return result;
}

// "GLIDE[:Q[:GAIN]]"
Filter filter(Filter::Kind kind, const std::string& text, const std::string& where) {
    // For "800->200:2" the parts are "800->200" and "2": the cutoff falls from 800 to 200 Hz with
    // a Q of 2, and the gain keeps its default.
    const std::vector<std::string> parts = split(text, ':');
    if (parts.empty() || parts.size() > 3)
        fail(where, "a filter is CUTOFF[->CUTOFF...][:Q[:GAIN]], not \"" + text + "\"");
    Filter result;
    result.kind = kind;
    result.cutoff = glide(parts[0], where);
    if (parts.size() > 1)
        result.q = numberIn(parts[1], 0.1, 50, where, "filter Q");
    if (parts.size() > 2)
        result.gain = numberIn(parts[2], 0, 10, where, "formant gain");
    return result;
}

// Demands exactly count values, each from 0 to 1e6. Callers therefore index the result without
// checking its size and test only the tighter limits of their own key.
std::vector<double> numbers(const std::string& text, size_t count, const std::string& where,
                            const std::string& what) {
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() != count)
        fail(where, what + " takes " + std::to_string(count) + " values joined by ':'");
    std::vector<double> values;
    for (const std::string& part : parts)
        values.push_back(numberIn(part, 0, 1e6, where, what));
    return values;
}

Wave waveNamed(const std::string& text, const std::string& where) {
    static const std::map<std::string, Wave> WAVES = {{"sine", Wave::SINE},
                                                      {"triangle", Wave::TRIANGLE},
                                                      {"square", Wave::SQUARE},
                                                      {"saw", Wave::SAW},
                                                      {"noise", Wave::NOISE}};
    const auto found = WAVES.find(text);
    if (found == WAVES.end())
        fail(where, "unknown wave \"" + text + "\" (sine, triangle, square, saw, noise)");
    return found->second;
}

// Sets one key of a voice; false when the key is not a voice's.
bool setVoiceKey(Voice* voice, const std::string& key, const std::string& value,
                 const std::string& where) {
    if (key == "wave") {
        voice->wave = waveNamed(value, where);
    } else if (key == "gain") {
        voice->gain = numberIn(value, 0, 10, where, "gain");
    } else if (key == "attack") {
        voice->attack = numberIn(value, 0, 10, where, "attack");
    } else if (key == "decay") {
        voice->decay = numberIn(value, 0.001, 60, where, "decay");
    } else if (key == "release") {
        voice->release = numberIn(value, 0.001, 10, where, "release");
    } else if (key == "env") {
        if (value != "perc" && value != "hold")
            fail(where, "env is perc or hold, not \"" + value + "\"");
        voice->held = value == "hold";
    } else if (key == "legato") {
        voice->legato = numberIn(value, 0.05, 1, where, "legato");
    } else if (key == "length") {
        voice->length = numberIn(value, 0.001, 60, where, "length");
    } else if (key == "vibrato") {
        const std::vector<double> v = numbers(value, 2, where, "vibrato RATE:SEMITONES");
        voice->vibratoRate = v[0];
        voice->vibratoDepth = v[1];
    } else if (key == "tremolo") {
        const std::vector<double> v = numbers(value, 2, where, "tremolo RATE:DEPTH");
        if (v[1] > 1)
            fail(where, "a tremolo's depth is 0 to 1");
        voice->tremoloRate = v[0];
        voice->tremoloDepth = v[1];
    } else if (key == "sweep") {
        const std::vector<double> v = numbers(value, 2, where, "sweep RATIO:SECONDS");
        if (v[0] <= 0)
            fail(where, "a sweep's ratio is above 0");
        voice->sweepFrom = v[0];
        voice->sweepTime = v[1];
    } else if (key == "detune") {
        voice->detuneCents = numberIn(value, -1200, 1200, where, "detune");
    } else if (key == "partials") {
        // Replaces the partials inherited from a named voice, whereas the filter and formant keys
        // below add to those already present. "1:1,2:0.5" gives two partials, the second at twice
        // the frequency ratio and half the amplitude.
        voice->partials.clear();
        for (const std::string& part : split(value, ',')) {
            const std::vector<double> v = numbers(part, 2, where, "a partial RATIO:AMPLITUDE");
            if (v[0] <= 0)
                fail(where, "a partial's ratio is above 0");
            voice->partials.push_back({v[0], v[1]});
        }
    } else if (key == "lowpass") {
        voice->filters.push_back(filter(Filter::Kind::LOW_PASS, value, where));
    } else if (key == "highpass") {
        voice->filters.push_back(filter(Filter::Kind::HIGH_PASS, value, where));
    } else if (key == "bandpass") {
        voice->filters.push_back(filter(Filter::Kind::BAND_PASS, value, where));
    } else if (key == "formant") {
        voice->formants.push_back(filter(Filter::Kind::BAND_PASS, value, where));
    } else if (key == "seed") {
        // Zero is excluded, as in seedOf().
        voice->seed = static_cast<uint32_t>(numberIn(value, 1, 4294967295.0, where, "seed"));
    } else {
        return false;
    }
    return true;
}

struct KeyValue {
    std::string key, value;
};

// Keeps the pairs in written order, repeats included: a later gain= overrides an earlier one,
// while several lowpass= keys all take effect. Only the first '=' separates, and the value may be
// empty; the key may not.
std::vector<KeyValue> keyValues(const std::vector<std::string>& line, size_t from,
                                const std::string& where) {
    std::vector<KeyValue> result;
    for (size_t i = from; i < line.size(); ++i) {
        const size_t equals = line[i].find('=');
        if (equals == std::string::npos || equals == 0)
            fail(where, "expected KEY=VALUE, found \"" + line[i] + "\"");
        result.push_back({line[i].substr(0, equals), line[i].substr(equals + 1)});
    }
    return result;
}

// A 32-bit FNV-1a hash. Callers pass the file and line, so a sound repeats exactly from build to
// build but changes its seed when its line moves or the path is given differently. Zero becomes 1
// because the xorshift generator in parseDrops would stay at 0 for ever.
uint32_t seedOf(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

// Serves a single description: the score, voices and cursors build up over the lines and are never
// reset.
class Parser {
public:
    explicit Parser(const std::string& fileName) : _fileName(fileName) {
        const size_t slash = fileName.find_last_of('/');
        std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        // Cuts at the first dot, so "sounds/rain.soft.txt" is named "rain".
        _score.name = base.substr(0, base.find('.'));
    }

    Score parse(const std::string& text) {
        std::stringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            // Set before the line is parsed, since errors, default seeds and events all take their
            // position from it.
            _where = _fileName + ":" + std::to_string(number);
            const std::vector<std::string> lineWords = words(line);
            if (!lineWords.empty())
                parseLine(lineWords);
        }
        _where = _fileName + ":" + std::to_string(number);
        if (!_started)
            fail(_where, "no \"effect\" or \"music\" line");
        if (_score.events.empty())
            fail(_where, "the description makes no sound");
        return _score;
    }

private:
    void parseLine(const std::vector<std::string>& line) {
        const std::string& kind = line[0];
        if (kind == "effect" || kind == "music") {
            if (_started)
                fail(_where, "a second \"" + kind + "\" line");
            _started = true;
            // Must be set before parseHead, which picks the default loudness and the permitted
            // keys by it.
            _score.music = kind == "music";
            parseHead(keyValues(line, 1, _where));
            return;
        }
        if (!_started)
            fail(_where, "the description begins with \"effect\" or \"music\"");
        if (kind == "voice") {
            if (line.size() < 2 || line[1].find('=') != std::string::npos)
                fail(_where, "voice NAME KEY=VALUE...");
            Voice voice;
            // The default seed comes first so that a seed= key on the line can override it.
            voice.seed = seedOf(_where);
            for (const KeyValue& kv : keyValues(line, 2, _where)) {
                if (!setVoiceKey(&voice, kv.key, kv.value, _where))
                    fail(_where, "unknown voice key \"" + kv.key + "\"");
            }
            // Naming a voice again replaces it and sends its cursor back to the start of the loop.
            // Notes already played keep the old sound, as each event holds its own copy of the
            // voice.
            _voices[line[1]] = voice;
            _cursors[line[1]] = 0;
        } else if (kind == "tone" || kind == "noise") {
            effectOnly(kind);
            parseTone(kind == "noise", keyValues(line, 1, _where));
        } else if (kind == "drops") {
            effectOnly(kind);
            parseDrops(keyValues(line, 1, _where));
        } else if (kind == "play") {
            if (!_score.music)
                fail(_where, "\"play\" belongs to music");
            parsePlay(line);
        } else {
            fail(_where, "unknown line \"" + kind + "\"");
        }
    }

    void effectOnly(const std::string& kind) {
        if (_score.music)
            fail(_where, "\"" + kind + "\" belongs to an effect; music plays voices");
    }

    void parseHead(const std::vector<KeyValue>& keys) {
        // Zero stands for "not given" in length, tempo and bars; the ranges accepted below exclude
        // it, so the checks after the loop can tell a missing key.
        double length = 0, tempo = 0, bars = 0, meter = 4;
        // Defaults, set before the keys are read so that loudness= can override them.
        _score.loudnessDb = _score.music ? -20 : -12;
        for (const KeyValue& kv : keys) {
            // A key is matched together with the kind of score, so length= on music or tempo= on
            // an effect ends as an unknown key.
            if (kv.key == "length" && !_score.music) {
                length = numberIn(kv.value, 0.01, MAX_EFFECT_SECONDS, _where, "length");
            } else if (kv.key == "tempo" && _score.music) {
                tempo = numberIn(kv.value, 20, 400, _where, "tempo");
            } else if (kv.key == "bars" && _score.music) {
                bars = numberIn(kv.value, 1, 1000, _where, "bars");
            } else if (kv.key == "meter" && _score.music) {
                meter = numberIn(kv.value, 1, 16, _where, "meter");
            } else if (kv.key == "loudness") {
                _score.loudnessDb = numberIn(kv.value, -60, -3, _where, "loudness");
            } else if (kv.key == "echo") {
                const std::vector<double> v =
                    numbers(kv.value, 3, _where, "echo DELAY:FEEDBACK:MIX");
                if (v[1] >= 1 || v[2] > 1 || v[0] <= 0)
                    fail(_where,
                         "an echo's delay is above 0, its feedback below 1, its mix 0 to 1");
                _score.echo = {v[0], v[1], v[2]};
            } else {
                fail(_where, "unknown key \"" + kv.key + "\" for " +
                                 (_score.music ? "music" : "an effect"));
            }
        }
        if (!_score.music) {
            if (length == 0)
                fail(_where, "an effect needs length=SECONDS");
            _score.length = std::llround(length * SAMPLE_RATE);
            return;
        }
        if (tempo == 0 || bars == 0 || meter != std::floor(meter) || bars != std::floor(bars))
            fail(_where, "music needs tempo=BPM and bars=N (whole bars, a whole meter)");
        // Stays fractional; rounding it here would shift late notes by the error of every beat
        // before them.
        _samplesPerBeat = 60.0 * SAMPLE_RATE / tempo;
        _beats = bars * meter;
        _meter = meter;
        // With tempo=120, bars=8 and meter=4 the loop has 32 beats of half a second, 16 seconds in
        // all. The tolerance in the next check absorbs only floating-point error.
        const double samples = _beats * _samplesPerBeat;
        // A loop of whole samples, or its pass drifts against the beat.
        if (std::fabs(samples - std::round(samples)) > 1e-6)
            fail(_where, "the loop is not a whole number of samples at this tempo");
        if (samples > MAX_MUSIC_SECONDS * SAMPLE_RATE)
            fail(_where, "the loop is longer than 600 seconds");
        _score.length = std::llround(samples);
        // A music echo is given in beats and becomes seconds here: 0.75 beats at 90 BPM is 0.5
        // seconds. It waits until all keys are read because tempo= may follow echo=. Effects
        // returned above, so theirs stays in seconds.
        if (_score.echo.delaySeconds > 0)
            _score.echo.delaySeconds *= 60.0 / tempo;
    }

    // Looks for voice= wherever it stands on the line, so the named voice is the base and the
    // line's other keys adjust it. A named voice brings its own wave and seed; without one, the
    // wave asked for and a seed from the line are used.
    Voice voiceFor(Wave wave, const std::vector<KeyValue>& keys) {
        Voice voice;
        for (const KeyValue& kv : keys) {
            if (kv.key != "voice")
                continue;
            const auto found = _voices.find(kv.value);
            if (found == _voices.end())
                fail(_where, "no voice \"" + kv.value + "\"");
            voice = found->second;
            return voice;
        }
        voice.wave = wave;
        voice.seed = seedOf(_where);
        return voice;
    }

    void addEvent(Event event, double startSeconds) {
        event.where = _where;
        event.start = std::llround(startSeconds * SAMPLE_RATE);
        // A held sound goes on for its release after its duration: at=1 dur=0.5 release=0.2 needs
        // an effect of at least 1.7 seconds. Other sounds count their duration alone. Music notes
        // do not come through this check.
        const double sounding = event.duration + (event.voice.held ? event.voice.release : 0);
        if (event.start + std::llround(sounding * SAMPLE_RATE) > _score.length)
            fail(_where, "the sound runs past the effect's length");
        _score.events.push_back(event);
    }

    void parseTone(bool noise, const std::vector<KeyValue>& keys) {
        Event event;
        event.voice = voiceFor(noise ? Wave::NOISE : Wave::SINE, keys);
        double at = 0;
        bool hasFrequency = false;
        for (const KeyValue& kv : keys) {
            if (kv.key == "voice") {
                continue;
            } else if (kv.key == "at") {
                at = numberIn(kv.value, 0, MAX_EFFECT_SECONDS, _where, "at");
            } else if (kv.key == "dur") {
                event.duration = numberIn(kv.value, 0.001, MAX_EFFECT_SECONDS, _where, "dur");
            } else if (kv.key == "freq") {
                event.frequency = glide(kv.value, _where);
                hasFrequency = true;
            } else if (!setVoiceKey(&event.voice, kv.key, kv.value, _where)) {
                fail(_where, "unknown key \"" + kv.key + "\"");
            }
        }
        if (event.duration == 0)
            fail(_where, "a sound needs dur=SECONDS");
        // Checked after all keys, since wave= or a named voice may have changed the wave: a tone
        // line whose voice is noise needs no frequency, and a noise line with wave=sine does.
        if (!hasFrequency && event.voice.wave != Wave::NOISE)
            fail(_where, "a tone needs freq=HZ or a note");
        // Gives noise without a frequency one point, as Glide::at returns 0 for an empty glide.
        if (!hasFrequency)
            event.frequency.points = {440};
        addEvent(event, at);
    }

    // Short sine plinks at scattered moments, each rising as a drop does when it lands.
    void parseDrops(const std::vector<KeyValue>& keys) {
        double at = 0, duration = 0, low = 0, high = 0, size = 0.03, gain = 0.5;
        int count = 0;
        uint32_t seed = seedOf(_where);
        for (const KeyValue& kv : keys) {
            if (kv.key == "at") {
                at = numberIn(kv.value, 0, MAX_EFFECT_SECONDS, _where, "at");
            } else if (kv.key == "dur") {
                duration = numberIn(kv.value, 0.001, MAX_EFFECT_SECONDS, _where, "dur");
            } else if (kv.key == "count") {
                // The cast drops any fraction, so count=2.9 makes 2 drops.
                count = static_cast<int>(numberIn(kv.value, 1, MAX_DROPS, _where, "count"));
            } else if (kv.key == "low") {
                low = hertz(kv.value, _where);
            } else if (kv.key == "high") {
                high = hertz(kv.value, _where);
            } else if (kv.key == "size") {
                size = numberIn(kv.value, 0.005, 1, _where, "size");
            } else if (kv.key == "gain") {
                gain = numberIn(kv.value, 0, 10, _where, "gain");
            } else if (kv.key == "seed") {
                seed = static_cast<uint32_t>(numberIn(kv.value, 1, 4294967295.0, _where, "seed"));
            } else {
                fail(_where, "unknown key \"" + kv.key + "\" for drops");
            }
        }
        // Accepted frequencies are at least 10 Hz, so 0 means the key is missing. A missing high=
        // is caught too, being below low.
        if (duration == 0 || count == 0 || low == 0 || high < low)
            fail(_where, "drops need dur=, count=, low= and high= (low up to high)");
        // A xorshift generator that returns a value from 0 up to but not including 1, taken from
        // the low 24 bits. Each drop draws three values, for gain, pitch and time in that order;
        // an extra draw anywhere would change all the drops after it.
        auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return (seed & 0xffffff) / double(0x1000000);
        };
        for (int i = 0; i < count; ++i) {
            Event drop;
            drop.duration = size;
            drop.voice.gain = gain * (0.5 + 0.5 * next());
            drop.voice.decay = size / 3;
            drop.voice.attack = 0.001;
            // Spreads the drops evenly by musical interval, not by Hz: between 400 and 1600 a draw
            // of 0.5 gives 800. That drop then glides up to 1440.
            const double pitch = low * std::pow(high / low, next());
            drop.frequency.points = {pitch, pitch * 1.8};
            // Leaves room for the drop itself: with dur=2 and size=0.03 the starts fall within
            // 1.97 seconds after at. When size exceeds dur, all of them start at the same moment.
            addEvent(drop, at + next() * std::max(0.0, duration - size));
        }
    }

    void parsePlay(const std::vector<std::string>& line) {
        if (line.size() < 2 || _voices.count(line[1]) == 0)
            fail(_where, "play VOICE [repeat=N] NOTE:BEATS... with a voice named before");
        // The lookup above guarantees that both entries exist, so [] creates nothing here.
        const Voice& voice = _voices[line[1]];
        // A reference, so the position carries over to the voice's next play line: after 4 beats
        // on one line, the next begins at beat 4. Each voice has its own, which lets several sound
        // at once.
        double& cursor = _cursors[line[1]];
        size_t first = 2;
        int repeat = 1;
        // Recognised only straight after the voice name; further along it would be taken for a
        // note and refused.
        if (line.size() > 2 && line[2].rfind("repeat=", 0) == 0) {
            repeat = static_cast<int>(numberIn(line[2].substr(7), 1, MAX_REPEAT, _where, "repeat"));
            first = 3;
        }
        for (int pass = 0; pass < repeat; ++pass) {
            // Reset on each pass so that every repeat has the same rhythm. A note without a length
            // takes that of the note before: in "C4:0.5 E4 G4:1" the E4 lasts half a beat and the
            // whole takes 2 beats.
            double beats = 1;
            for (size_t i = first; i < line.size(); ++i) {
                const std::string& token = line[i];
                if (token == "|") {
                    // Bar lines are checked, so that a slip shows where it is made.
                    if (std::fabs(std::fmod(cursor, _meter)) > 1e-9)
                        fail(_where,
                             "a bar line off the bar (beat " + std::to_string(cursor) + ")");
                    continue;
                }
                const size_t colon = token.find(':');
                if (colon != std::string::npos)
                    beats = numberIn(token.substr(colon + 1), 0.0625, 64, _where, "beats");
                playNotes(voice, token.substr(0, colon), cursor, beats);
                cursor += beats;
                // The small allowance covers rounding from adding up fractional beats. Stopping
                // short of the loop's end is allowed.
                if (cursor > _beats + 1e-9)
                    fail(_where, "\"" + line[1] + "\" plays past the end of the loop");
            }
        }
    }

    // The notes of a chord, as in "C4+E4+G4", become separate events with the same start. Moving
    // the cursor is left to parsePlay, so a rest only has to add nothing.
    void playNotes(const Voice& voice, const std::string& notes, double cursor, double beats) {
        if (notes == "-")
            return;
        for (const std::string& note : split(notes, '+')) {
            Event event;
            event.voice = voice;
            // Every hit its own noise, the same on every build.
            event.voice.seed = voice.seed + static_cast<uint32_t>(_score.events.size()) * 7919u;
            // "x" is a hit without a pitch of its own and gets 440 Hz.
            event.frequency.points = {note == "x" ? 440.0 : hertz(note, _where)};
            // A voice with a fixed length ignores the beats. Otherwise 2 beats at 120 BPM with a
            // legato of 0.9 sound for 0.9 seconds, leaving a gap before the next note.
            event.duration = voice.length > 0
                                 ? voice.length
                                 : beats * voice.legato * _samplesPerBeat / SAMPLE_RATE;
            // Computed from the beat position instead of from the previous note's start, so
            // rounding to whole samples never accumulates.
            event.start = std::llround(cursor * _samplesPerBeat);
            event.where = _where;
            _score.events.push_back(event);
        }
    }

    std::string _fileName;
    std::string _where;
    Score _score;
    bool _started = false;
    // This and the loop's beats are set only by a music head; play lines, their only readers, are
    // refused in effects.
    double _samplesPerBeat = 0;
    double _beats = 0;
    double _meter = 4;
    std::map<std::string, Voice> _voices;
    std::map<std::string, double> _cursors;  // beats played by each voice so far
};

}  // namespace

// Moves between neighbouring points by a constant ratio, so equal steps of progress are equal
// musical intervals. With 220, 440 and 880 a progress of 0.75 is position 1.5, halfway from 440 to
// 880 in pitch: about 622 Hz.
double Glide::at(double progress) const {
    if (points.empty())
        return 0;
    if (points.size() == 1 || progress <= 0)
        return points.front();
    // Also keeps the index in bounds: below 1, the position stays under the last point, so index +
    // 1 exists.
    if (progress >= 1)
        return points.back();
    const double position = progress * static_cast<double>(points.size() - 1);
    const size_t index = static_cast<size_t>(position);
    const double share = position - static_cast<double>(index);
    return points[index] * std::pow(points[index + 1] / points[index], share);
}

// Returns false and leaves the result untouched when the text is no note name, which lets hertz()
// go on to read a number.
bool noteFrequency(const std::string& text, double* hertz) {
    static const int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return false;
    int semitone = STEPS[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#' || text[i] == 'b') {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one octave digit must remain. The size is compared first, so a name that ends before
    // its octave never reads past the text.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8')
        return false;
    // Octaves start at C. A4 is 12 * 5 + 9 = 69, the reference at 440 Hz; C4 is 60, nine semitones
    // lower, about 261.6 Hz.
    const int midi = 12 * (text[i] - '0' + 1) + semitone;
    *hertz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

Score parseScore(const std::string& text, const std::string& fileName) {
    // A new Parser for every call, so nothing carries over from one description to the next.
    return Parser(fileName).parse(text);
}

Score readScore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened fails here; an empty one goes on to the parser, which
    // reports the missing head line.
    if (!in)
        throw DescriptionError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseScore(text.str(), path);
}

}  // namespace soundgen
