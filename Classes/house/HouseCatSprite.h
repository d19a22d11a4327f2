#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

#include "main/CatSprite.h"

namespace engine {
class Animation;
class Sprite;
class SpriteFrame;
}  // namespace engine

// A cat living in the house: it eats from the bowl, stays full for a while, gains
// experience shown on a gauge, and once it reaches its need has a kitten shown beside it.
class HouseCatSprite : public CatSprite {
public:
    using LevelUpCallback = std::function<void(int catId)>;

    // Seconds a fed cat stays full.
    static constexpr int FULL_SECONDS = 300;
    static constexpr int EXP_PER_MEAL = 30;
    static constexpr int EXP_PER_BOOSTED_MEAL = 45;
    static constexpr int MAX_LEVEL = 2;
    static constexpr int EATING_FRAME_COUNT = 4;
    static constexpr float EATING_FRAME_DELAY = 0.1f;
    static constexpr int EATING_LOOPS_MIN = 6;
    static constexpr int EATING_LOOPS_MAX = 10;
    // The gauge reaches a large gain in about this many ticks.
    static constexpr int GAUGE_TICKS = 24;
    static constexpr float GAUGE_TICK_SECONDS = 0.1f;
    static constexpr float GAUGE_FADE_SECONDS = 0.2f;
    static constexpr float GAUGE_HIDE_DELAY = 2.0f;
    static constexpr int GAUGE_BACK_TAG = 1;
    static constexpr int GAUGE_FILL_TAG = 2;
    static constexpr float GAUGE_Y = 10;
    static constexpr const char* GAUGE_BACK_IMAGE = "house/gauge_exp_off.png";
    static constexpr const char* GAUGE_FILL_IMAGE = "house/gauge_exp_on.png";
    static constexpr const char* FULL_MARK_IMAGE = "house/gehu.png";
    static constexpr const char* BREATH_IMAGE = "house/iki.png";
    static constexpr const char* KITTY_NAME = "Kitty";
    static constexpr const char* GAUGE_BACK_NAME = "GaugeBack";
    static constexpr const char* GAUGE_FILL_NAME = "GaugeFill";

    ENGINE_CREATE_FUNC(HouseCatSprite)
    // Null for a null frame.
    static HouseCatSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static HouseCatSprite* createWithSpriteFrameName(const std::string& frameName);

    virtual int getLevel() const;
    virtual int getExp() const;
    virtual int getCount() const;
    virtual void setCount(int count);

    bool init() override;
    // Adds the gauge and reads the stored level, experience and feeding time.
    void onEnter() override;

    // The room's one-second tick.
    void onStep(float dt);
    // Feeds the cat; the room calls it only for a hungry cat that is not eating.
    void startEating();
    // What a cat that is still full does when offered food.
    void showFullAnimation();
    void showKitty();

    void showGauge();
    void hideGauge();
    void initGauge();
    void updateGauge(float dt);

    // The house passes the lifecycle events on; a cat has nothing to do with them.
    void onEnterBackground();
    void onEnterForeground();

    void setLevelUpCallback(const LevelUpCallback& callback) { _levelUpCallback = callback; }
    bool isEating() const { return _eating; }
    bool isLevelUpPending() const { return _levelUpPending; }
    void setLevelUpPending(bool pending) { _levelUpPending = pending; }
    int getShownExp() const { return _shownExp; }
    int getGaugeStep() const { return _gaugeStep; }
    engine::Sprite* getKitty() const { return _kitty; }
    engine::Sprite* getGaugeBack() const { return _gaugeBack; }
    engine::Sprite* getGaugeFill() const { return _gaugeFill; }

protected:
    HouseCatSprite() = default;

    void showEatingAnimation();
    // Null when the sheets hold none of the cat's eating frames.
    engine::Animation* loadEatingAnimation();
    void onAte();

private:
    engine::ValueMap catRecord() const;
    // The fill shows this share of the background's width.
    void setGaugeRatio(float ratio);
    void onGaugeShown();
    void addGauge();

    int _level = 1;
    int _exp = 0;
    int _count = 0;
    LevelUpCallback _levelUpCallback;
    engine::Sprite* _gaugeBack = nullptr;
    engine::Sprite* _gaugeFill = nullptr;
    engine::Sprite* _kitty = nullptr;
    bool _eating = false;
    bool _levelUpPending = false;
    int _shownExp = 0;
    int _gaugeStep = 1;
};
