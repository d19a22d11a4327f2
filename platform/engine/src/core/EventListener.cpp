/*
 * Builds listeners that are already autoreleased, so a caller that wants to keep one beyond the
 * current pool must retain it or pass it to an owner that does.
 */
#include "engine/core/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::create(
    const std::string& name, const std::function<void(EventCustom*)>& callback) {
    auto* listener = new EventListenerCustom();
    listener->_name = name;
    listener->callback = callback;
    listener->autorelease();
    return listener;
}

}  // namespace engine
