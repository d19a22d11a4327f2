#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Event.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, CUSTOM };
    Kind getKind() const { return _kind; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node whose place in the scene graph sets the priority (null for fixed priority).
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}
    friend class EventDispatcher;
    Kind _kind;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

// Touches one at a time: the listener that claims a touch in onTouchBegan gets its
// moves, end or cancel. A swallowing listener keeps a claimed touch from those below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool hasClaimed(const Touch* touch) const { return _claimed.count(touch) > 0; }

protected:
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool _swallow = false;
    std::set<const Touch*> _claimed;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name,
                                       const std::function<void(EventCustom*)>& callback);
    const std::string& getEventName() const { return _name; }
    std::function<void(EventCustom*)> callback;

protected:
    EventListenerCustom() : EventListener(Kind::CUSTOM) {}
    std::string _name;
};

}  // namespace engine
