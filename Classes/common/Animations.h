#pragma once

#include <functional>

// The named animations the screens play from the animation cache.
namespace Animations {

constexpr int FRAME_NAME_SIZE = 100;
constexpr const char* EATING = "ANIMETION_EAT";

// Writes the frame name of picture `frame` into a buffer of FRAME_NAME_SIZE.
using FrameNamer = std::function<void(char* buffer, int frame)>;

// Frames first to last of `namer` from the frame cache, one delay each, played once per run,
// cached under `name`.
void cache(const char* name, int first, int last, float delay, const FrameNamer& namer);

// The eating picture's frame name for the language in force ("mogu%d.png", "_zh", "_en").
void eatingFrameName(char* buffer, int frame);
// Caches the eating animation in the language in force: the launch builds it, and a data
// restore that changes the language builds it again.
void cacheEating();

}  // namespace Animations
