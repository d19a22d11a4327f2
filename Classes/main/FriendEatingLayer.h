#pragma once

#include <functional>

#include "common/TouchLayer.h"

class FieldSprite;

// The dimmed screen on which a visiting friend eats the food it was given; then a roll
// decides whether it becomes the player's friend and the result pop-up is shown. Takes every
// touch while it is up; only its skip button reacts.
class FriendEatingLayer : public TouchLayer {
public:
    // (friend id, became a friend) once the layer is done.
    using CloseCallback = std::function<void(int, bool)>;

    static constexpr const char* SKIP_BUTTON_FILE = "main/button_skip.png";
    static constexpr const char* SKIP_BUTTON_NAME = "SkipButton";
    static constexpr const char* FRIEND_SPRITE_NAME = "FriendSprite";
    static constexpr const char* MOGU_SPRITE_NAME = "MoguSprite";
    static constexpr int SKIP_BUTTON_Z_ORDER = 6;
    static constexpr float SKIP_BUTTON_BOTTOM = 106;
    static constexpr float SKIP_BUTTON_DELAY = 0.2f;
    static constexpr int DIM_OPACITY = 128;
    static constexpr unsigned EAT_LOOPS = 6;
    static constexpr float RESULT_FADE_SECONDS = 0.3f;
    static constexpr float RESULT_WAIT_SECONDS = 1.5f;
    static constexpr float RESULT_WAIT_SKIPPED_SECONDS = 0.5f;

    ENGINE_CREATE_FUNC(FriendEatingLayer)

    bool init() override;
    void onEnterTransitionDidFinish() override;

    void showFriend(FieldSprite* plot, int foodId);
    void onSkipClick(engine::Ref* sender);
    void becomeFriend(int plotIndex, int catId, int foodId);
    void onBeFriend(int tag, int friendId, bool becameFriend);

    void setCloseCallback(const CloseCallback& callback) { _closeCallback = callback; }
    const CloseCallback& getCloseCallback() const { return _closeCallback; }
    bool isEating() const { return _eating; }
    bool isSkipped() const { return _skipped; }
    FieldSprite* getPlot() const { return _plot; }
    int getFoodId() const { return _foodId; }

    // Whether a roll of r (1..100) befriends with these percentages.
    static bool isCaught(int roll, int beFriendPercentage, int catchPercentage);

protected:
    FriendEatingLayer() = default;
    ~FriendEatingLayer() override;

    // The roll and the plot's friend leaving; whichever of the meal's end and the skip
    // comes first.
    void finishMeal();
    void closeWithoutResult();

    CloseCallback _closeCallback;
    bool _eating = false;
    bool _skipped = false;
    FieldSprite* _plot = nullptr;
    int _foodId = 0;
};
