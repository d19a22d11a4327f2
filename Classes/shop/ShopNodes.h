#pragma once

#include <string>

#include "engine/Node.h"

namespace shop {

// The first node of that name below `root` (children before grandchildren); null when none.
// The shop's documents group their widgets in panels, so names are looked up at any depth.
inline engine::Node* findNode(const engine::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name)
            return child;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNode(child, name))
            return found;
    }
    return nullptr;
}

template <typename T>
T* findNode(const engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(findNode(root, name));
}

}  // namespace shop
