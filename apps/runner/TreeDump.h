#pragma once

#include <string>

namespace engine {
class Node;
}

namespace runner {

// The text a node shows, for nodes that show one (labels, texts, buttons, text fields).
bool nodeText(const engine::Node* node, std::string* text);

// The subtree as JSON: {"class", "name", "tag", "visible", "position", "world", "size",
// "opacity", "text" (when the node shows one), "children"} with children in drawing order.
std::string dumpTree(const engine::Node* root);

}  // namespace runner
