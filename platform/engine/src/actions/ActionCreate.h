#pragma once

#include <utility>

namespace engine {

// The create() convention for actions: init, autorelease on success, delete on failure.
template <typename T, typename Init>
T* autoreleased(T* action, Init&& init) {
    if (std::forward<Init>(init)(action)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

}  // namespace engine
