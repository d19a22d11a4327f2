/*
 * Holds one locale text for the whole process, "zh_CN" until setLocaleText replaces it, and
 * derives the language from it on each query.
 */
#include "engine/base/Device.h"

namespace engine {
namespace {

std::string& localeText() {
    static std::string* text = new std::string("zh_CN");
    return *text;
}

}  // namespace

LanguageType Device::getCurrentLanguage() {
    const std::string& locale = localeText();
    // "zh_CN" and "zh-TW" both give "zh". Without a separator the search returns npos and substr
    // keeps the whole text. The comparisons below are case-sensitive, so "EN" ends up as OTHER.
    std::string language = locale.substr(0, locale.find_first_of("_-"));
    if (language == "en")
        return LanguageType::ENGLISH;
    if (language == "zh")
        return LanguageType::CHINESE;
    if (language == "ja")
        return LanguageType::JAPANESE;
    if (language == "fr")
        return LanguageType::FRENCH;
    if (language == "it")
        return LanguageType::ITALIAN;
    if (language == "de")
        return LanguageType::GERMAN;
    if (language == "es")
        return LanguageType::SPANISH;
    if (language == "ko")
        return LanguageType::KOREAN;
    return LanguageType::OTHER;
}

std::string Device::getLocaleText() {
    return localeText();
}

void Device::setLocaleText(const std::string& locale) {
    localeText() = locale;
}

}  // namespace engine
