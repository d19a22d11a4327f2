#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

// The callback a screen document names, looked up in the screen's table of (name, member
// function) pairs and bound to the screen; null for a name the table does not hold, so the
// lookup can go on to the base class.
template <typename Screen, std::size_t N, typename... Args>
std::function<void(Args...)> findCallback(
    Screen* screen, const std::pair<const char*, void (Screen::*)(Args...)> (&table)[N],
    const std::string& name) {
    for (const auto& [entryName, handler] : table) {
        if (name == entryName)
            return [screen, handler = handler](Args... args) { (screen->*handler)(args...); };
    }
    return nullptr;
}
