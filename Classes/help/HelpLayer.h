#pragma once

#include <functional>
#include <string>

#include "engine/documents/DocumentLoader.h"

#include "common/TouchLayer.h"

// The garden's paged picture tutorial. Until it has been closed once, its close button
// shows only on the last page.
class HelpLayer : public TouchLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "help/HelpLayer.csb";
    static constexpr const char* CURRENT_PAGE = "current";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* NEXT_BUTTON = "NextButton";
    static constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
    static constexpr int BUTTON_Z_ORDER = 1;
    static constexpr int GESTURE_Z_ORDER = 1;
    // The pictures' line sits this far above the visible centre.
    static constexpr float PAGE_RAISE = 50;
    // Slide speed in points per second.
    static constexpr float SLIDE_SPEED = 2000;

    ENGINE_CREATE_FUNC(HelpLayer)
    static HelpLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    // Hides the close button while the tutorial has not been done.
    virtual void checkCloseButton();
    virtual int getNumberOfSteps();
    virtual std::string getHelpFileName(int page);

    void showStep(int page);
    void next(engine::Ref* sender);
    void previous(engine::Ref* sender);
    void updateArrowButtons();
    virtual void close(engine::Ref* sender);

    // Runs when the help closes the first time.
    void setCallback(const std::function<void()>& callback) { _callback = callback; }
    const std::function<void()>& getCallback() const { return _callback; }
    int getCurrentPage() const { return _currentPage; }
    bool isSliding() const { return _sliding; }

protected:
    HelpLayer() = default;

    void setButtonVisible(const std::string& name, bool visible);

    std::function<void()> _callback;
    int _currentPage = 1;
    bool _sliding = false;
};
