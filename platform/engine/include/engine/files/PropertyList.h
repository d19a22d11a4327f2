#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// XML property lists: dict -> ValueMap, array -> ValueVector, string, integer, real,
// true and false; date and data are kept as their text.
class PropertyList {
public:
    // Dicts and arrays nest at most this deep (the root is level 1); a deeper list is damaged.
    static constexpr int MAX_DEPTH = 256;

    // The file's root value; relative paths go through the search paths. A missing or
    // damaged file gives an empty ValueMap and one log line.
    static Value readFile(const std::string& path);
    // The same for a document in memory; `nameForLog` names it in the log line.
    static Value readString(const std::string& xml, const std::string& nameForLog = "string");
    // The value as a property-list document (dict keys sorted, so the text is stable).
    static std::string toXml(const Value& value);
    // Writes toXml(value) through a temporary file; false (one log line) on failure.
    static bool writeFile(const Value& value, const std::string& fullPath);
};

}  // namespace engine
