/*
 * Builds animations from numbered sprite frames and stores them by name. The eating animation
 * picks its frame names by the language code at the moment of caching, so a later language change
 * has no effect until it is cached again.
 */
#include "common/Animations.h"

#include <cstdio>

#include "engine/frames/Animation.h"
#include "engine/frames/SpriteFrameCache.h"

#include "kz/UserData.h"

namespace Animations {

void cache(const char* name, int first, int last, float delay, const FrameNamer& namer) {
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Both ends are included: 1 to 2 with the format "mogu%d.png" adds mogu1.png, then mogu2.png.
    // At a delay of 0.2 the run lasts 0.4 seconds.
    for (int frame = first; frame <= last; ++frame) {
        char buffer[FRAME_NAME_SIZE];
        namer(buffer, frame);
        animation->addSpriteFrame(frames->getSpriteFrameByName(buffer));
    }
    animation->setDelayPerUnit(delay);
    animation->setLoops(1);
    engine::AnimationCache::getInstance()->addAnimation(animation, name);
}

void eatingFrameName(char* buffer, int frame) {
    const char* format = "mogu%d_en.png";
    switch (kz::UserData::getInstance()->getLanguageCode()) {
        case 1:
            format = "mogu%d.png";
            break;
        // Codes 2 and 3 share one set of pictures, though their fonts differ in CSUtils.
        case 2:
        case 3:
            format = "mogu%d_zh.png";
            break;
        default:
            break;
    }
    std::snprintf(buffer, FRAME_NAME_SIZE, format, frame);
}

void cacheEating() {
    cache(EATING, 1, 2, 0.2f, &eatingFrameName);
}

}  // namespace Animations
