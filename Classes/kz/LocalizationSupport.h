#pragma once

#include <array>
#include <string>

#include "kz/Localization.h"

// Shared by the catalogue's source files, and by screens that choose per-language content
// by the catalogue's own language rule.
namespace localization {

// One language's texts by id; a null entry is a text the language does not have.
using TextTable = std::array<const char*, Localization::TEXT_ID_MAX + 1>;

inline std::string lookUp(const TextTable& table, int id) {
    if (id < Localization::TEXT_ID_MIN || id > Localization::TEXT_ID_MAX)
        return {};
    const char* text = table[static_cast<size_t>(id)];
    return text ? std::string(text) : std::string();
}

enum class Language { JAPANESE, TRADITIONAL_CHINESE, SIMPLIFIED_CHINESE, ENGLISH };

// From the player's language code as stored at this moment.
Language currentLanguage();

// printf-style formatting into a string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace localization
