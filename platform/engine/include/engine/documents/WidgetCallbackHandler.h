#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// The callback lookups of a screen class, mixed into it beside its node base. While a
// document loads, each widget's callback name is asked of the nearest ancestor that
// implements this (the widget itself not included); an empty answer leaves the widget
// without an action. A derived screen class answers its own names and hands the others to
// its base class's lookup.
class WidgetCallbackHandler {
public:
    virtual ~WidgetCallbackHandler() = default;

    virtual std::function<void(Ref*)> onLocateClickCallback(const std::string& callbackName) {
        (void)callbackName;
        return nullptr;
    }
    virtual std::function<void(Ref*, ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) {
        (void)callbackName;
        return nullptr;
    }
    virtual std::function<void(Ref*, int)> onLocateEventCallback(const std::string& callbackName) {
        (void)callbackName;
        return nullptr;
    }
};

}  // namespace engine
