#pragma once

#include <vector>

#include "Description.h"

namespace soundgen {

// The finished samples of a score, mono at SAMPLE_RATE: every event mixed, the echo added, the
// offset removed and the level brought to the score's loudness without clipping. A music
// loop's tail is folded into its start, so that the last sample runs on into the first.
std::vector<float> render(const Score& score);

// The RMS (dBFS) of the audible part: the 10 ms windows within 40 dB of the loudest one.
double loudnessDb(const std::vector<float>& samples);

// The highest absolute sample value.
double peakOf(const std::vector<float>& samples);

}  // namespace soundgen
