#pragma once

#include <cmath>
#include <string>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace runner {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Positions and sizes to a thousandth of a point, so a dump reads 0.1 and not
// 0.10000000149011612.
inline void writeRounded(JsonWriter& writer, double value) {
    double rounded = std::round(value * 1000) / 1000;
    if (std::fabs(rounded) < 1e15 && rounded == std::trunc(rounded)) {
        writer.Int64(static_cast<long long>(rounded));
    } else {
        writer.Double(rounded);
    }
}

inline void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes the text to the file (a path relative to the current folder or absolute);
// false when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace runner
