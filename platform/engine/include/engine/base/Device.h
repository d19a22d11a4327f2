#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    JAPANESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    KOREAN,
    OTHER
};

// The device's language setting, settable by the front ends ("zh_CN", "zh_TW", "ja_JP").
class Device {
public:
    static LanguageType getCurrentLanguage();
    // The locale text as the device reports it ("zh_TW").
    static std::string getLocaleText();
    static void setLocaleText(const std::string& locale);
};

}  // namespace engine
