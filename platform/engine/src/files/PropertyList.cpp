/*
 * Converts between property list XML and trees of Value. Reading loads the text with pugixml and
 * descends through parseElement, which hands dicts and arrays to functions that call it again for
 * their children; one child that does not parse fails the whole list. The readers then log the
 * reason and return an empty map instead of a partial tree. Writing goes down the tree through
 * writeElement and sorts dict keys, so the text does not depend on the order in which a map yields
 * them.
 */
#include "engine/files/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// All the element's text, CDATA included; false when it holds elements.
bool textOf(const pugi::xml_node& node, std::string* text) {
    text->clear();
    // Text may be split over several nodes, so the pieces are joined; a comment between them is
    // skipped.
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                *text += child.value();
                break;
            case pugi::node_comment:
            case pugi::node_pi:
                break;
            default:
                return false;
        }
    }
    return true;
}

// from_chars does not accept a leading plus, so it is stepped over first. The number must use up
// the whole trimmed text: "12" passes, while "12px", an empty text and a value too big for long
// long fail.
bool parseInteger(const std::string& text, Value* out) {
    std::string digits = trimmed(text);
    const char* begin = digits.data();
    if (!digits.empty() && digits[0] == '+')
        ++begin;
    long long number = 0;
    auto [end, error] = std::from_chars(begin, digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || begin == end)
        return false;
    // With a 32-bit int, 2147483647 is stored as an int and 2147483648 as the wider type.
    // writeElement reads both back through asInt64.
    if (number >= INT_MIN && number <= INT_MAX) {
        *out = Value(static_cast<int>(number));
    } else {
        *out = Value(number);
    }
    return true;
}

// from_chars ignores the locale, so the decimal sign is a point whatever the user's settings. A
// number out of range, such as 1e999, is a failure and does not become infinity.
bool parseReal(const std::string& text, Value* out) {
    std::string digits = trimmed(text);
    const char* begin = digits.data();
    if (!digits.empty() && digits[0] == '+')
        ++begin;
    double number = 0;
    auto [end, error] = std::from_chars(begin, digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || begin == end)
        return false;
    *out = Value(number);
    return true;
}

// pugixml parses without recursion; the walk below recurses once per dict or array level.
struct Walk {
    int depth = 0;
    bool tooDeep = false;
};

// Declared ahead because it and the two container parsers call each other.
bool parseElement(const pugi::xml_node& node, Value* out, Walk& walk);

bool parseDict(const pugi::xml_node& node, Value* out, Walk& walk) {
    ValueMap map;
    // Doubles as the state of the loop: null while a key is expected, pointing at key while its
    // value is. The children key, string, key, dict thus make two entries, and two keys in a row
    // fail because parseElement does not know the element "key".
    const std::string* pendingKey = nullptr;
    std::string key;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_comment || child.type() == pugi::node_pi)
            continue;
        // The options set in readString keep blank text when it is an element's sole content, so a
        // dict that holds just a line break must still count as empty.
        if (child.type() == pugi::node_pcdata && isBlank(child.value()))
            continue;
        if (child.type() != pugi::node_element)
            return false;
        if (!pendingKey) {
            if (std::string(child.name()) != "key" || !textOf(child, &key))
                return false;
            pendingKey = &key;
            continue;
        }
        Value value;
        if (!parseElement(child, &value, walk))
            return false;
        // A repeated key replaces the earlier value, so the last one in the file wins.
        map[*pendingKey] = std::move(value);
        pendingKey = nullptr;
    }
    if (pendingKey)
        return false;  // a key without its value
    *out = Value(std::move(map));
    return true;
}

// The order of the elements is kept, and an array without elements is valid. *out is set at the
// end, so a failed child leaves it alone.
bool parseArray(const pugi::xml_node& node, Value* out, Walk& walk) {
    ValueVector vector;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_comment || child.type() == pugi::node_pi)
            continue;
        if (child.type() == pugi::node_pcdata && isBlank(child.value()))
            continue;
        if (child.type() != pugi::node_element)
            return false;
        Value value;
        if (!parseElement(child, &value, walk))
            return false;
        vector.push_back(std::move(value));
    }
    *out = Value(std::move(vector));
    return true;
}

// A dict or array one level deeper than PropertyList::MAX_DEPTH fails the whole list.
template <typename Parse>
bool parseNested(Walk& walk, Parse parse) {
    // depth counts the dicts and arrays open at this moment, which bounds the recursion and so the
    // stack it uses. tooDeep stays set while the calls unwind, so readString can log the real
    // reason instead of the general one.
    if (walk.depth == PropertyList::MAX_DEPTH) {
        walk.tooDeep = true;
        return false;
    }
    ++walk.depth;
    bool parsed = parse();
    --walk.depth;
    return parsed;
}

// An unknown element name fails the list. A dict or array goes through parseNested, so siblings do
// not add to the depth; just nesting does.
bool parseElement(const pugi::xml_node& node, Value* out, Walk& walk) {
    const std::string name = node.name();
    if (name == "dict")
        return parseNested(walk, [&] { return parseDict(node, out, walk); });
    if (name == "array")
        return parseNested(walk, [&] { return parseArray(node, out, walk); });
    // Decided by the name alone, before textOf is called, so contents of these elements are
    // ignored.
    if (name == "true" || name == "false") {
        *out = Value(name == "true");
        return true;
    }
    std::string text;
    if (!textOf(node, &text))
        return false;
    if (name == "string") {
        *out = Value(std::move(text));
        return true;
    }
    if (name == "integer")
        return parseInteger(text, out);
    if (name == "real")
        return parseReal(text, out);
    // Both are kept as plain trimmed text, neither decoded nor checked. Writing such a value out
    // again therefore gives a string element.
    if (name == "date" || name == "data") {
        *out = Value(trimmed(text));
        return true;
    }
    return false;
}

Value emptyMap() {
    return Value(ValueMap());
}

// Without a precision, to_chars gives the shortest text that reads back as the same number, and it
// does not use the locale.
std::string realText(double number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// A float needs its own overload: 0.1f gives "0.1" here, but widened to double first it would give
// "0.10000000149011612".
std::string realText(float number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

void writeElement(pugi::xml_node parent, const Value& value);

using Entries = std::vector<std::pair<std::string, const Value*>>;

// The entries are taken by value because they are sorted here. They point at values inside the
// caller's map, which must stay unchanged until this returns. Keys compare as text, so the integer
// keys 9 and 10 come out as "10", "9".
void writeMapEntries(pugi::xml_node dict, Entries entries) {
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : entries) {
        dict.append_child("key").text().set(key.c_str());
        writeElement(dict, *value);
    }
}

void writeElement(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        // Property lists have no null, so an empty string element stands in, and reading it back
        // gives an empty string.
        case Value::Type::NONE:
            parent.append_child("string");
            break;
        case Value::Type::INTEGER:
            parent.append_child("integer").text().set(std::to_string(value.asInt64()).c_str());
            break;
        case Value::Type::FLOAT:
            parent.append_child("real").text().set(realText(value.asFloat()).c_str());
            break;
        case Value::Type::DOUBLE:
            parent.append_child("real").text().set(realText(value.asDouble()).c_str());
            break;
        case Value::Type::BOOLEAN:
            parent.append_child(value.asBool() ? "true" : "false");
            break;
        case Value::Type::STRING:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
        case Value::Type::VECTOR: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector())
                writeElement(array, item);
            break;
        }
        case Value::Type::MAP: {
            Entries entries;
            for (const auto& [key, item] : value.asValueMap())
                entries.emplace_back(key, &item);
            writeMapEntries(parent.append_child("dict"), std::move(entries));
            break;
        }
        // The keys become decimal text, so a map written here comes back with string keys.
        case Value::Type::INT_KEY_MAP: {
            Entries entries;
            for (const auto& [key, item] : value.asIntKeyMap()) {
                entries.emplace_back(std::to_string(key), &item);
            }
            writeMapEntries(parent.append_child("dict"), std::move(entries));
            break;
        }
    }
}

}  // namespace

// The lookup also accepts folders, but getContents wants a regular file, so a folder ends in the
// same message as a missing file.
Value PropertyList::readFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    std::string text;
    if (fullPath.empty() || !files->getContents(fullPath, &text)) {
        log("PropertyList: cannot read \"%s\"", path.c_str());
        return emptyMap();
    }
    return readString(text, path);
}

// nameForLog appears in messages alone and has no effect on the result. Damaged XML and sound XML
// that is not a property list are logged differently, but both give an empty map.
Value PropertyList::readString(const std::string& xml, const std::string& nameForLog) {
    pugi::xml_document document;
    // Keep a string that is only blanks ("<string> </string>") as it is.
    const unsigned int options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options);
    if (!parsed) {
        log("PropertyList: \"%s\" is damaged (%s at byte %lld)", nameForLog.c_str(),
            parsed.description(), static_cast<long long>(parsed.offset));
        return emptyMap();
    }
    pugi::xml_node root = document.document_element();
    // The plist wrapper is optional: a bare dict or array as the document element is read too.
    // Inside a wrapper, the first element is taken and later ones are ignored.
    if (root && std::string(root.name()) == "plist")
        root = root.find_child(
            [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    Value value;
    Walk walk;
    // An empty wrapper leaves root null, which is reported here along with elements that do not
    // parse.
    if (!root || !parseElement(root, &value, walk)) {
        if (walk.tooDeep) {
            log("PropertyList: \"%s\" nests dicts and arrays deeper than %d levels",
                nameForLog.c_str(), MAX_DEPTH);
        } else {
            log("PropertyList: \"%s\" is not a property list", nameForLog.c_str());
        }
        return emptyMap();
    }
    return value;
}

// The value need not be a map: a lone number or string becomes the one element inside plist, and
// readString takes it back.
std::string PropertyList::toXml(const Value& value) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeElement(plist, value);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// fullPath is used as given, not looked up. The file is replaced in one step by writeStringToFile,
// which also logs a failure, so none is logged here.
bool PropertyList::writeFile(const Value& value, const std::string& fullPath) {
    return FileUtils::getInstance()->writeStringToFile(toXml(value), fullPath);
}

}  // namespace engine
