#pragma once

#include <string>

#include "engine/base/JsonDepth.h"
#include "engine/base/Value.h"

namespace engine {
namespace documents {

// Parses JSON text into a Value tree (objects as maps, arrays as vectors). False, with the
// parser's message and offset in *error, for text that is not one JSON value, and for text
// nested deeper than MAX_JSON_DEPTH.
bool parseJson(const std::string& text, Value* out, std::string* error);

}  // namespace documents
}  // namespace engine
