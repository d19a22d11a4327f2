#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace runner {

// A path to a node of the running scene: "Root/Child" (a direct child), "Root//Deep" (any
// depth below); the first element is looked for anywhere, the root included. An element
// is a node name, "@Class" or "#tag".
class NodePath {
public:
    struct Element {
        enum class Kind { NAME, CLASS, TAG };
        Kind kind = Kind::NAME;
        std::string text;  // the name or class
        int tag = 0;
        bool anyDepth = false;  // reached through "//" from the element before
        bool matches(const engine::Node* node) const;
    };

    // False with a message for an empty element, "@" or "#" alone, or a bad tag.
    static bool parse(const std::string& text, NodePath* path, std::string* error);

    // Every matching node, in the order touches are offered (topmost first).
    std::vector<engine::Node*> findAll(engine::Node* root) const;
    // The first visible match, else the first hidden one, else null.
    engine::Node* resolve(engine::Node* root) const;

    const std::vector<Element>& elements() const { return _elements; }
    const std::string& text() const { return _text; }

private:
    std::string _text;
    std::vector<Element> _elements;
};

// The shortest path, each element a direct child of the one before, that resolves to the node
// in the scene below root; empty when none does (say, nameless twins under a nameless parent).
std::string pathTo(engine::Node* node, engine::Node* root);

// The subtree in the order touches are offered: reverse drawing order (higher z first, a
// later sibling before an earlier one, children with z >= 0 before their parent).
std::vector<engine::Node*> nodesInTouchOrder(engine::Node* root);
// The subtree in drawing order.
std::vector<engine::Node*> nodesInDrawOrder(engine::Node* root);

// The node and every ancestor are visible.
bool isVisibleOnScreen(const engine::Node* node);

// The world position of the centre of the node's content rectangle.
struct WorldCentre {
    float x, y;
};
WorldCentre worldCentreOf(const engine::Node* node);

}  // namespace runner
