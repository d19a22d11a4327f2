/*
 * Carries a type tag fixed at construction, which tells a handler holding a base pointer whether
 * to cast to the touch or the custom subclass.
 */
#pragma once

#include <string>

namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, CUSTOM };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    // One-way: no method clears the flag, so an event object dispatched again would still read as
    // stopped.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called, if any.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class Code { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(Code code) : Event(Type::TOUCH), _code(code) {}
    Code getEventCode() const { return _code; }

private:
    Code _code;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(name), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }
    // Only the pointer is kept and the event never frees it, so the data must outlive its use by
    // handlers.
    void setUserData(void* data) { _userData = data; }

private:
    std::string _name;
    void* _userData;
};

}  // namespace engine
