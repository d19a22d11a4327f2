#pragma once

#include "GameTestFixture.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

// A fresh device on which each test chooses the language the catalogue reads.
class LocalizationTest : public GameTestFixture {
protected:
    static constexpr int JA = 1;
    static constexpr int TC = 2;
    static constexpr int SC = 3;
    static constexpr int EN = 4;

    static void useLanguage(int code) { kz::UserData::getInstance()->setLanguageCode(code); }
};
