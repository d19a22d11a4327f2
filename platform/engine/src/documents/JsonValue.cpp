/*
 * Parses JSON with RapidJSON and copies the result into the engine's own Value tree, so nothing of
 * the parser's document outlives the call. parseJson checks the nesting depth, then parses, then
 * converts with the recursive toValue; out is written only when the first two succeed.
 */
#include "JsonValue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace engine {
namespace documents {

namespace {

Value toValue(const rapidjson::Value& json) {
    switch (json.GetType()) {
        case rapidjson::kNullType:
            return Value();
        case rapidjson::kFalseType:
            return Value(false);
        case rapidjson::kTrueType:
            return Value(true);
        case rapidjson::kStringType:
            return Value(std::string(json.GetString(), json.GetStringLength()));
        case rapidjson::kNumberType:
            // The narrowest integer type is tried first: 7 stays an int, 3000000000 needs 64 bits,
            // and 1.5 or an integer beyond the signed 64-bit range becomes a double.
            if (json.IsInt()) {
                return Value(json.GetInt());
            }
            if (json.IsInt64()) {
                return Value(static_cast<long long>(json.GetInt64()));
            }
            return Value(json.GetDouble());
        case rapidjson::kArrayType: {
            ValueVector items;
            items.reserve(json.Size());
            for (const auto& item : json.GetArray()) {
                items.push_back(toValue(item));
            }
            return Value(std::move(items));
        }
        case rapidjson::kObjectType: {
            ValueMap members;
            for (const auto& member : json.GetObject()) {
                std::string key(member.name.GetString(), member.name.GetStringLength());
                // RapidJSON keeps repeated names, so assignment makes the last one win:
                // {"a":1,"a":2} gives 2.
                members[key] = toValue(member.value);
            }
            return Value(std::move(members));
        }
    }
    return Value();
}

}  // namespace

bool parseJson(const std::string& text, Value* out, std::string* error) {
    // Both the parser and toValue recurse once per level.
    if (!jsonDepthWithin(text)) {
        // Callers may pass a null error when they do not want the message.
        if (error) {
            *error =
                "arrays and objects nest deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        }
        return false;
    }
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        if (error) {
            *error = std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                     " at offset " + std::to_string(document.GetErrorOffset());
        }
        return false;
    }
    *out = toValue(document);
    return true;
}

}  // namespace documents
}  // namespace engine
