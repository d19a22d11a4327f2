/*
 * Declares the prompt, whose two handlers are bound by callback name when its document is loaded.
 * The callback is read when finishReview() runs, not when the button is pressed, and it may stay
 * unset.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The store-review prompt: the first review gives 100 gold fish.
class ReviewLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "menu/ReviewLayer.csb";
    static constexpr const char* REVIEW_BUTTON_IMAGE = "button_go_review.png";
    static constexpr int TEXT_MESSAGE = 23;
    static constexpr int REWARD_GOLD = 100;
    static constexpr float MESSAGE_LINE_HEIGHT = 40;
    // Counted from the accepted press to the call of finishReview().
    static constexpr float CLOSE_DELAY_SECONDS = 0.1f;

    ENGINE_CREATE_FUNC(ReviewLayer)
    static ReviewLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    void review(engine::Ref* sender);
    void close(engine::Ref* sender);

    // Runs after the reward was given.
    void setCallback(const std::function<void()>& callback) { _callback = callback; }
    const std::function<void()>& getCallback() const { return _callback; }

protected:
    ReviewLayer() = default;

private:
    // The second half of review(), reached through its delayed action.
    void finishReview();

    // Set by the first accepted press and not cleared again, as the layer is on its way out.
    bool _closing = false;
    std::function<void()> _callback;
};
