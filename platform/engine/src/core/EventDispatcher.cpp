/*
 * Delivers custom events and touches to registered listeners. Custom events go by name, in
 * registration order. A touch is offered once, in touchBegan, to listeners sorted by priority and
 * draw order; those that accept it become its claimers, and later moves, ends and cancels go to
 * them alone. Callbacks may add or remove listeners and end touches, so delivery works on retained
 * copies and checks each listener again just before calling it.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {

// Exists from touchBegan until the touch ends or is cancelled, even if nobody claims it. claimers
// stays empty while touchBegan is still asking, so a move sent from inside a callback reaches no
// one.
struct ActiveTouch {
    RefPtr<Touch> touch;
    // The listeners that claimed the touch, in the order they were asked.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
};

// Topmost first: later children with z >= 0, the node, then its children with z < 0.
void collectReverseDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*> children = node->getChildrenInDrawOrder();
    // Relies on the children being sorted by ascending z. Children with z of -1, 0 and 2 come out
    // as 2, 0, the node itself, then -1, each with its own subtree.
    size_t firstNonNegative = 0;
    while (firstNonNegative < children.size() && children[firstNonNegative]->getLocalZOrder() < 0) {
        ++firstNonNegative;
    }
    for (size_t i = children.size(); i > firstNonNegative; --i) {
        collectReverseDrawOrder(children[i - 1], out);
    }
    out.push_back(node);
    for (size_t i = firstNonNegative; i > 0; --i)
        collectReverseDrawOrder(children[i - 1], out);
}

}  // namespace

struct EventDispatcher::Impl {
    std::vector<RefPtr<EventListener>> listeners;  // registration order
    std::map<int, ActiveTouch> touches;
    bool touchEnabled = true;

    void add(EventListener* listener) {
        // The flag is what callers and delivery check to tell whether a listener is still in the
        // list, so it must change together with the list.
        listener->_registered = true;
        listeners.emplace_back(listener);
    }

    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListenerTouchOneByOne>> touchListenersInPriorityOrder() const;
    void deliver(EventTouch::Code code, int id, const Vec2& location);
    void cancelAllTouches();
};

void EventDispatcher::Impl::unregister(EventListener* listener) {
    auto it =
        std::find_if(listeners.begin(), listeners.end(),
                     [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners.end())
        return;
    // Erasing may drop the last other reference, and listener is still used below.
    RefPtr<EventListener> keep = *it;
    listener->_registered = false;
    listeners.erase(it);
    // Touch records may still name this listener as a claimer. With its claims cleared, deliver
    // finds hasClaimed false and skips it.
    if (listener->getKind() == EventListener::Kind::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    }
}

std::vector<RefPtr<EventListenerTouchOneByOne>>
EventDispatcher::Impl::touchListenersInPriorityOrder() const {
    // Position in the topmost-first order, 0 being the topmost node. Without a displayed scene it
    // stays empty, so listeners tied to nodes drop out and only those with a fixed priority
    // remain.
    std::unordered_map<const Node*, size_t> rank;
    if (Scene* scene = Director::getInstance()->getDisplayedScene()) {
        std::vector<Node*> order;
        collectReverseDrawOrder(scene, order);
        for (size_t i = 0; i < order.size(); ++i)
            rank.emplace(order[i], i);
    }

    struct Candidate {
        EventListenerTouchOneByOne* listener;
        int group;       // 0: fixed < 0, 1: scene graph, 2: fixed >= 0
        size_t order;    // priority or rank within the group
        size_t arrival;  // registration order
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < listeners.size(); ++i) {
        EventListener* listener = listeners[i].get();
        if (listener->getKind() != EventListener::Kind::TOUCH_ONE_BY_ONE)
            continue;
        auto* touch = static_cast<EventListenerTouchOneByOne*>(listener);
        if (Node* node = listener->getAssociatedNode()) {
            auto found = rank.find(node);
            if (found == rank.end())
                continue;  // not in the scene on screen
            candidates.push_back({touch, 1, found->second, i});
        } else {
            // Priority -5 becomes 2^40 - 5 and sorts before -1, which becomes 2^40 - 1. A plain
            // cast would keep that order too, but would put negative values above the positive
            // ones.
            int priority = listener->getFixedPriority();
            // Offset so that negative priorities order correctly as unsigned.
            size_t order = static_cast<size_t>(static_cast<long long>(priority) + (1LL << 40));
            candidates.push_back({touch, priority < 0 ? 0 : 2, order, i});
        }
    }
    // Listeners on one node share a rank, and std::sort does not keep equal elements in order, so
    // arrival settles ties in favour of the earlier registration.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.order != b.order)
            return a.order < b.order;
        return a.arrival < b.arrival;
    });
    std::vector<RefPtr<EventListenerTouchOneByOne>> ordered;
    ordered.reserve(candidates.size());
    for (const Candidate& c : candidates)
        ordered.emplace_back(c.listener);
    return ordered;
}

namespace {

// Asked right before each touch callback, since an earlier callback may have removed or disabled
// the listener or stopped its node.
bool listenerCanReceive(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled())
        return false;
    const Node* node = listener->getAssociatedNode();
    return !node || node->isRunning();
}

}  // namespace

void EventDispatcher::Impl::deliver(EventTouch::Code code, int id, const Vec2& location) {
    auto found = touches.find(id);
    if (found == touches.end())
        return;
    // Copied because the record is erased below for a final event, and a callback may erase or
    // replace it at any other time.
    RefPtr<Touch> touch = found->second.touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = found->second.claimers;
    // For these codes the record goes before the callbacks run, so a callback that cancels all
    // touches does not end this one a second time, and the id is free for a new touch.
    bool finishing = code == EventTouch::Code::ENDED || code == EventTouch::Code::CANCELLED;
    if (finishing)
        touches.erase(found);
    if (code == EventTouch::Code::MOVED)
        touch->moveTo(location);
    else if (location != touch->getLocation())
        touch->moveTo(location);

    for (const auto& listener : claimers) {
        // False for a listener that was unregistered after it claimed the touch.
        if (!listener->hasClaimed(touch.get()))
            continue;
        // Dropped even when the listener is disabled or its node is not running, so no claim on a
        // finished touch is left behind by the skip below.
        if (finishing)
            listener->_claimed.erase(touch.get());
        if (!listenerCanReceive(listener.get()))
            continue;
        EventTouch event(code);
        Node* node = listener->getAssociatedNode();
        // The callback may remove the node from its scene; this holds it until the event is done.
        RefPtr<Node> keep(node);
        event.setCurrentTarget(node);
        switch (code) {
            case EventTouch::Code::MOVED:
                if (listener->onTouchMoved)
                    listener->onTouchMoved(touch.get(), &event);
                break;
            case EventTouch::Code::ENDED:
                if (listener->onTouchEnded)
                    listener->onTouchEnded(touch.get(), &event);
                break;
            case EventTouch::Code::CANCELLED:
                if (listener->onTouchCancelled)
                    listener->onTouchCancelled(touch.get(), &event);
                break;
            case EventTouch::Code::BEGAN:
                break;
        }
        // Stopping the event keeps it from the claimers further down the list.
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::Impl::cancelAllTouches() {
    // deliver erases from touches, so the ids are gathered first. Each is looked up again because
    // a callback may already have ended that touch.
    std::vector<int> ids;
    for (const auto& entry : touches)
        ids.push_back(entry.first);
    for (int id : ids) {
        auto found = touches.find(id);
        if (found != touches.end()) {
            deliver(EventTouch::Code::CANCELLED, id, found->second.touch->getLocation());
        }
    }
}

EventDispatcher::EventDispatcher() : _impl(new Impl()) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    // The node and priority are stored in the listener itself, so it can have only one
    // registration at a time.
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    _impl->add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        log("EventDispatcher: the listener is null");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    _impl->add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, callback);
    // Priority 1 has no influence on custom events, since dispatchEvent goes by registration
    // order. The list holds a reference to the listener until it is removed.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener)
        _impl->unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Gathered first, because unregister erases from the list being walked.
    std::vector<EventListener*> matching;
    for (const auto& listener : _impl->listeners) {
        if (listener->getKind() != EventListener::Kind::CUSTOM)
            continue;
        if (static_cast<EventListenerCustom*>(listener.get())->getEventName() == name) {
            matching.push_back(listener.get());
        }
    }
    for (EventListener* listener : matching)
        _impl->unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node)
        return;
    // Matches listeners of any kind, custom ones included, as long as they are tied to this node.
    std::vector<EventListener*> matching;
    for (const auto& listener : _impl->listeners) {
        if (listener->getAssociatedNode() == node)
            matching.push_back(listener.get());
    }
    for (EventListener* listener : matching) {
        listener->_node = nullptr;  // before: unregistering may destroy the listener
        _impl->unregister(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Moved out so that the list is already empty when the listeners are destroyed at the end of
    // this method.
    auto listeners = std::move(_impl->listeners);
    _impl->listeners.clear();
    for (auto& listener : listeners) {
        listener->_registered = false;
        if (listener->getKind() == EventListener::Kind::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimed.clear();
        }
    }
    // Touches are dropped without a cancel callback, unlike with setTouchEnabled(false).
    _impl->touches.clear();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event)
        return;
    if (event->getType() != Event::Type::CUSTOM) {
        log("EventDispatcher: touch events arrive through touchBegan and the others");
        return;
    }
    auto* custom = static_cast<EventCustom*>(event);
    // A snapshot: listeners added by a callback wait for the next dispatch.
    std::vector<RefPtr<EventListener>> listeners = _impl->listeners;
    for (const auto& listener : listeners) {
        if (listener->getKind() != EventListener::Kind::CUSTOM)
            continue;
        // The snapshot still contains listeners that an earlier callback removed; this skips them.
        if (!listener->isRegistered() || !listener->isEnabled())
            continue;
        auto* customListener = static_cast<EventListenerCustom*>(listener.get());
        if (customListener->getEventName() != custom->getEventName() || !customListener->callback) {
            continue;
        }
        Node* node = listener->getAssociatedNode();
        RefPtr<Node> keep(node);
        custom->setCurrentTarget(node);
        customListener->callback(custom);
        // Listeners registered later with the same name do not see a stopped event.
        if (custom->isStopped())
            break;
    }
    // The node was only held during its callback, so the event must not go on pointing to it.
    custom->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // Lives on the stack, so a listener must not keep the event pointer after its callback
    // returns.
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    if (!_impl->touchEnabled)
        return;
    // The same id began again without an end: the old touch is cancelled first, so its claimers
    // are not left waiting for one.
    if (_impl->touches.count(id))
        _impl->deliver(EventTouch::Code::CANCELLED, id, location);

    ActiveTouch& active = _impl->touches[id];
    active.touch = RefPtr<Touch>(new Touch(id, location));
    active.touch->release();  // the RefPtr holds the only reference
    // A callback may erase the record that active refers to, so from here on only this reference
    // is used.
    RefPtr<Touch> touch = active.touch;

    // The order is fixed before the first callback; changes to the scene made by a callback count
    // from the next touch.
    std::vector<RefPtr<EventListenerTouchOneByOne>> ordered =
        _impl->touchListenersInPriorityOrder();
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    for (const auto& listener : ordered) {
        if (!listenerCanReceive(listener.get()) || !listener->onTouchBegan)
            continue;
        EventTouch event(EventTouch::Code::BEGAN);
        Node* node = listener->getAssociatedNode();
        RefPtr<Node> keep(node);
        event.setCurrentTarget(node);
        bool claimed = listener->onTouchBegan(touch.get(), &event);
        // A listener that removed itself inside onTouchBegan does not become a claimer, even if it
        // returned true.
        if (claimed && listener->isRegistered()) {
            listener->_claimed.insert(touch.get());
            claimers.push_back(listener);
            // Swallowing takes effect only with a claim: a listener that returns false lets the
            // touch go on to those below it.
            if (listener->isSwallowTouches())
                break;
        }
        if (event.isStopped())
            break;
    }
    // A callback may have ended this touch (input switched off); keep only a live record.
    auto found = _impl->touches.find(id);
    // The id alone is not enough, since a callback may have ended this touch and begun another
    // with the same id.
    if (found != _impl->touches.end() && found->second.touch.get() == touch.get()) {
        found->second.claimers = std::move(claimers);
    } else {
        // The touch is already over, so the claims made in the loop above are taken back; no end
        // or cancel would come to clear them.
        for (const auto& listener : claimers)
            listener->_claimed.erase(touch.get());
    }
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    if (!_impl->touchEnabled)
        return;
    _impl->deliver(EventTouch::Code::MOVED, id, location);
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    // Ignored while input is off; switching it off has already cancelled the touches that were
    // active.
    if (!_impl->touchEnabled)
        return;
    _impl->deliver(EventTouch::Code::ENDED, id, location);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    if (!_impl->touchEnabled)
        return;
    _impl->deliver(EventTouch::Code::CANCELLED, id, location);
}

void EventDispatcher::setTouchEnabled(bool enabled) {
    if (_impl->touchEnabled == enabled)
        return;
    // The flag changes after the cancel callbacks, so isTouchEnabled still returns true inside
    // them.
    if (!enabled)
        _impl->cancelAllTouches();
    _impl->touchEnabled = enabled;
}

bool EventDispatcher::isTouchEnabled() const {
    return _impl->touchEnabled;
}

size_t EventDispatcher::activeTouchCount() const {
    return _impl->touches.size();
}

}  // namespace engine
