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
    static constexpr int FRAME_NAME_SIZE = 100;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(IntroScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The eating picture's frame name for the language in force ("mogu%d.png", "_zh", "_en").
    static void setMoguFilename(char* buffer, int frame);

    // Loads the sprite sheets and puts the named animations into the cache.
    static void loadSpriteSheets();
    static void buildAnimations();
    // The eating animation in the language in force; a data restore that changes the language
    // builds it again.
    static void buildEatingAnimation();

protected:
    IntroScene() = default;

private:
    void addSplash();
    void handOver();
};
