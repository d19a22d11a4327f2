/*
 * Turns path text into elements and matches them against a live node tree, and also works the
 * other way, finding a path for a given node. A search walks the subtree afresh in touch order,
 * the reverse of drawing order, and narrows a set of matched nodes element by element; resolve
 * then prefers a visible match. pathTo tests its candidates by parsing and resolving them, so a
 * path it returns leads back to the same node while the tree and its visibility stay unchanged.
 * The nodes handed out are plain pointers into the tree.
 */
#include "NodePath.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Node.h"

namespace runner {

using engine::Node;

namespace {

// Relies on getChildrenInDrawOrder giving negative z first: the first loop stops at the first
// child with z of 0 or more, then the node itself goes in, then the rest. Children with z -1, 0
// and 2 give -1, node, 0, 2.
void appendInDrawOrder(Node* node, std::vector<Node*>* out) {
    std::vector<Node*> children = node->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        appendInDrawOrder(children[i], out);
    }
    out->push_back(node);
    for (; i < children.size(); ++i)
        appendInDrawOrder(children[i], out);
}

// A whole decimal number as the runner's scripts write one: an optional sign, digits only.
bool parseTag(const std::string& word, int* out) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars takes a minus sign but no plus, so a plus is stepped over here.
    if (begin != end && *begin == '+')
        ++begin;
    int value = 0;
    auto result = std::from_chars(begin, end, value);
    // Refuses an empty word, a number that does not fit an int, and trailing characters as in
    // "12a"; *out is untouched then.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    *out = value;
    return true;
}

bool parseElement(const std::string& word, NodePath::Element* element, std::string* error) {
    if (word.empty()) {
        *error = "empty path element";
        return false;
    }
    if (word[0] == '@') {
        element->kind = NodePath::Element::Kind::CLASS;
        element->text = word.substr(1);
        if (element->text.empty()) {
            *error = "\"@\" needs a class name";
            return false;
        }
        return true;
    }
    if (word[0] == '#') {
        int tag = 0;
        if (!parseTag(word.substr(1), &tag)) {
            *error = "bad tag \"" + word + "\"";
            return false;
        }
        element->kind = NodePath::Element::Kind::TAG;
        element->tag = tag;
        return true;
    }
    element->kind = NodePath::Element::Kind::NAME;
    element->text = word;
    return true;
}

bool isBelow(const Node* node, const Node* ancestor) {
    for (const Node* up = node->getParent(); up; up = up->getParent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// How a path names this one node: its name, else its class; empty when the name would not
// read back as that name.
std::string elementFor(const Node* node) {
    const std::string& name = node->getName();
    if (name.empty())
        return "@" + node->getClassName();
    // A slash would split the name in two, and a leading "@" or "#" would be read as a class or a
    // tag.
    if (name.find('/') != std::string::npos || name[0] == '@' || name[0] == '#')
        return "";
    return name;
}

}  // namespace

std::string pathTo(Node* node, Node* root) {
    std::string path;
    // Grows the path upwards one ancestor at a time: "Ok" is tried first, then "Dialog/Ok" if "Ok"
    // resolves to some other node. An ancestor that cannot be named ends the search, as a longer
    // path would need it too.
    for (Node* step = node; step; step = step->getParent()) {
        std::string element = elementFor(step);
        if (element.empty())
            return "";
        path = path.empty() ? element : element + "/" + path;
        NodePath parsed;
        std::string ignored;
        if (NodePath::parse(path, &parsed, &ignored) && parsed.resolve(root) == node)
            return path;
        // findAll sees only root and what is below it, so an ancestor of root could not match.
        if (step == root)
            break;
    }
    return "";
}

bool NodePath::Element::matches(const Node* node) const {
    switch (kind) {
        case Kind::NAME:
            return node->getName() == text;
        case Kind::CLASS:
            return node->getClassName() == text;
        case Kind::TAG:
            return node->getTag() == tag;
    }
    return false;
}

bool NodePath::parse(const std::string& text, NodePath* path, std::string* error) {
    path->_text = text;
    path->_elements.clear();
    size_t i = 0;
    bool anyDepth = false;
    if (text.compare(0, 2, "//") == 0)
        i = 2;  // "anywhere" is what the first element means
    while (true) {
        size_t slash = text.find('/', i);
        Element element;
        element.anyDepth = anyDepth;
        if (!parseElement(
                text.substr(i, slash == std::string::npos ? std::string::npos : slash - i),
                &element, error)) {
            *error += " in path \"" + text + "\"";
            return false;
        }
        path->_elements.push_back(element);
        if (slash == std::string::npos)
            break;
        // In "A//B" the slash at 1 is followed by another, so B is marked anyDepth and reading
        // goes on at 3. A third slash, or a slash at the end, leaves an empty element and fails.
        anyDepth = slash + 1 < text.size() && text[slash + 1] == '/';
        i = slash + (anyDepth ? 2 : 1);
    }
    return true;
}

std::vector<Node*> NodePath::findAll(Node* root) const {
    std::vector<Node*> order = nodesInTouchOrder(root);
    if (!root || _elements.empty())
        return {};
    // Nodes matched by the path so far; the first element may be anywhere.
    std::unordered_set<Node*> matched;
    for (Node* node : order) {
        if (_elements[0].matches(node))
            matched.insert(node);
    }
    // Stops early once nothing matches, as no later element can bring a node back.
    for (size_t e = 1; e < _elements.size() && !matched.empty(); ++e) {
        const Element& element = _elements[e];
        std::unordered_set<Node*> next;
        for (Node* node : order) {
            if (!element.matches(node))
                continue;
            if (element.anyDepth) {
                for (Node* base : matched) {
                    if (isBelow(node, base)) {
                        next.insert(node);
                        break;
                    }
                }
            } else if (matched.count(node->getParent())) {
                next.insert(node);
            }
        }
        matched.swap(next);
    }
    std::vector<Node*> result;
    // The set has no order of its own; walking the list again restores touch order.
    for (Node* node : order) {
        if (matched.count(node))
            result.push_back(node);
    }
    return result;
}

Node* NodePath::resolve(Node* root) const {
    std::vector<Node*> candidates = findAll(root);
    for (Node* node : candidates) {
        if (isVisibleOnScreen(node))
            return node;
    }
    return candidates.empty() ? nullptr : candidates.front();
}

std::vector<Node*> nodesInDrawOrder(Node* root) {
    std::vector<Node*> out;
    if (root)
        appendInDrawOrder(root, &out);
    return out;
}

std::vector<Node*> nodesInTouchOrder(Node* root) {
    std::vector<Node*> out = nodesInDrawOrder(root);
    std::reverse(out.begin(), out.end());
    return out;
}

bool isVisibleOnScreen(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

WorldCentre worldCentreOf(const Node* node) {
    const engine::Size& size = node->getContentSize();
    engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return {world.x, world.y};
}

}  // namespace runner
