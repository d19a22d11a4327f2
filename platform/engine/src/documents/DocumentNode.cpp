/*
 * Gives typed, forgiving access to one object of a parsed document. A DocumentNode keeps a pointer
 * to the map, not a copy, so the document must outlive it and the nodes that getChildren derives
 * from it. The getters go through get and answer a missing or unsuitable member with the caller's
 * fallback rather than an error.
 */
#include "engine/documents/DocumentNode.h"

#include <algorithm>

namespace engine {

namespace {

bool isNumber(const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

// The array's first n members when it has at least n numbers there.
bool numbers(const Value& value, size_t n, float* out) {
    if (value.getType() != Value::Type::VECTOR) {
        return false;
    }
    const ValueVector& items = value.asValueVector();
    if (items.size() < n) {
        return false;
    }
    // A full check comes before any write, so out is untouched when false is returned.
    for (size_t i = 0; i < n; ++i) {
        if (!isNumber(items[i])) {
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        out[i] = items[i].asFloat();
    }
    return true;
}

// Clamps first, then rounds by adding a half before the cast truncates: 127.5 gives 128, and 300
// gives 255.5, which truncates to 255.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

DocumentNode::DocumentNode(const ValueMap& description, const std::string& documentPath)
    : _description(&description), _documentPath(documentPath) {}

// An explicit null counts as absent.
bool DocumentNode::has(const std::string& key) const {
    auto it = _description->find(key);
    return it != _description->end() && !it->second.isNull();
}

const Value& DocumentNode::get(const std::string& key) const {
    auto it = _description->find(key);
    return it == _description->end() ? Value::Null : it->second;
}

// Numbers and booleans are converted to text; only null, arrays and objects yield the fallback. An
// empty string is a value and is returned as it is.
std::string DocumentNode::getString(const std::string& key, const std::string& fallback) const {
    const Value& value = get(key);
    if (value.isNull() || value.getType() == Value::Type::VECTOR ||
        value.getType() == Value::Type::MAP) {
        return fallback;
    }
    return value.asString();
}

// Text is not parsed: the string "5" yields the fallback, as does a boolean.
int DocumentNode::getInt(const std::string& key, int fallback) const {
    const Value& value = get(key);
    return isNumber(value) ? value.asInt() : fallback;
}

float DocumentNode::getFloat(const std::string& key, float fallback) const {
    const Value& value = get(key);
    return isNumber(value) ? value.asFloat() : fallback;
}

// Numbers are accepted as well as booleans, but the string "true" yields the fallback.
bool DocumentNode::getBool(const std::string& key, bool fallback) const {
    const Value& value = get(key);
    if (value.getType() == Value::Type::BOOLEAN || isNumber(value)) {
        return value.asBool();
    }
    return fallback;
}

// Extra items are ignored, so [1, 2, 9] gives (1, 2), while [1] gives the whole fallback.
Vec2 DocumentNode::getVec2(const std::string& key, const Vec2& fallback) const {
    float xy[2];
    return numbers(get(key), 2, xy) ? Vec2(xy[0], xy[1]) : fallback;
}

Size DocumentNode::getSize(const std::string& key, const Size& fallback) const {
    float wh[2];
    return numbers(get(key), 2, wh) ? Size(wh[0], wh[1]) : fallback;
}

// Channels are limited one by one, so [10, 300, -4] becomes (10, 255, 0). Fewer than three numbers
// give the whole fallback.
Color3B DocumentNode::getColor(const std::string& key, const Color3B& fallback) const {
    float rgb[3];
    if (!numbers(get(key), 3, rgb)) {
        return fallback;
    }
    return Color3B(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

// On success *out points into the document and shares its lifetime; on failure it is left
// unchanged.
bool DocumentNode::getObject(const std::string& key, const ValueMap** out) const {
    const Value& value = get(key);
    if (value.getType() != Value::Type::MAP) {
        return false;
    }
    *out = &value.asValueMap();
    return true;
}

std::string DocumentNode::getType() const {
    return getString("type", "Node");
}

std::vector<DocumentNode> DocumentNode::getChildren() const {
    std::vector<DocumentNode> children;
    const Value& value = get("children");
    if (value.getType() != Value::Type::VECTOR) {
        return children;
    }
    // Entries that are not objects are skipped without a message, so the result can be shorter
    // than the array.
    for (const Value& child : value.asValueVector()) {
        if (child.getType() == Value::Type::MAP) {
            children.emplace_back(child.asValueMap(), _documentPath);
        }
    }
    return children;
}

}  // namespace engine
