#pragma once

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

// The first screen: the splash picture, the player's user id, the news request, the sprite
// sheets and named animations, the banner; one second later the garden takes over.
class IntroScene : public kz::DateLayer {
public:
    static constexpr float HAND_OVER_DELAY = 1.0f;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(IntroScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Loads the sprite sheets and puts the named animations into the cache.
    static void loadSpriteSheets();
    static void buildAnimations();

protected:
    IntroScene() = default;

private:
    void addSplash();
    void handOver();
};
