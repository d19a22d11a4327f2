#include "engine/base/Log.h"
#include "engine/frames/Animation.h"

namespace engine {
namespace {

AnimationCache* gInstance = nullptr;

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!gInstance)
        gInstance = new AnimationCache();
    return gInstance;
}

void AnimationCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

AnimationCache::~AnimationCache() {
    clear();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: null animation for %s not added", name.c_str());
        return;
    }
    animation->retain();
    auto found = _animations.find(name);
    if (found != _animations.end()) {
        found->second->release();
        found->second = animation;
    } else {
        _animations.emplace(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = _animations.find(name);
    if (found == _animations.end()) {
        log("AnimationCache: no animation named %s", name.c_str());
        return nullptr;
    }
    return found->second;
}

bool AnimationCache::hasAnimation(const std::string& name) const {
    return _animations.count(name) > 0;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = _animations.find(name);
    if (found == _animations.end())
        return;
    found->second->release();
    _animations.erase(found);
}

void AnimationCache::clear() {
    for (auto& [name, animation] : _animations)
        animation->release();
    _animations.clear();
}

}  // namespace engine
