#pragma once

#include <string>

#include "engine/core/Layer.h"

// The base of the game's pop-ups: closes itself after a short delay, and shows an alert over
// the running scene.
class KZLayer : public engine::Layer {
public:
    static constexpr float CLOSE_DELAY_SECONDS = 0.1f;
    static constexpr const char* ALERT_NAME = "AlertPop";

    ENGINE_CREATE_FUNC(KZLayer)

    // Removes the layer from its parent after CLOSE_DELAY_SECONDS; a second call while that
    // runs does nothing.
    virtual void delayClose();
    // A second alert over the first keeps the first one's dimming only (plainBackdrop).
    virtual void showAlert(const std::string& message, bool plainBackdrop);

    bool isClosing() const { return _closing; }

protected:
    KZLayer() = default;

    bool _closing = false;
};
