#include "kz/GameData.h"

#include <locale.h>
#include <strings.h>

#include <cstdio>
#include <random>
#include <vector>

#include <openssl/evp.h>

#include "engine/base/Random.h"
#include "engine/base/Xxtea.h"
#include "engine/core/Clock.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include "Config/BuildSettings.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace kz {
namespace {

GameData* s_instance = nullptr;

constexpr int LANGUAGE_JAPANESE = 1;
constexpr int LANGUAGE_TRADITIONAL_CHINESE = 2;
constexpr int LANGUAGE_SIMPLIFIED_CHINESE = 3;
constexpr int LANGUAGE_ENGLISH = 4;

constexpr int TEXT_UNIT_SMALL = 29;  // "K", "万"
constexpr int TEXT_UNIT_LARGE = 30;  // "M", "億"
constexpr int TEXT_ABOUT_ONE_HOUR = 11;
constexpr int TEXT_ABOUT_ONE_MINUTE = 12;

constexpr int SEED_TYPE = 1;
constexpr int FOOD_TYPE = 2;
constexpr int PRESENT_FIELD_THEME_ID = 37;

const char* const HEX_ALPHABET = "0123456789abcdef";
const char* const STRING_ALPHABET =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr unsigned TOKEN_NONCE_LENGTH = 8;
constexpr size_t TOKEN_DIGEST_DIGITS = 56;

// The cipher is handed the key with its terminating zero, as the servers do; only the first
// 16 bytes take part.
static_assert(sizeof(SPRIG_TEXT_KEY) == 17, "the text key is 16 characters");
constexpr size_t TEXT_KEY_LENGTH = sizeof(SPRIG_TEXT_KEY);

struct LanguageFolders {
    const char* data;
    const char* resources;
};

LanguageFolders foldersFor(int languageCode) {
    switch (languageCode) {
        case LANGUAGE_JAPANESE:
            return {"data-ja", "res-ja"};
        case LANGUAGE_TRADITIONAL_CHINESE:
            return {"data-tc", "res-tc"};
        case LANGUAGE_SIMPLIFIED_CHINESE:
            return {"data-sc", "res-sc"};
        default:
            return {"data-en", "res-en"};
    }
}

int languageCode() {
    return UserData::getInstance()->getLanguageCode();
}

// A missing or damaged file reads as an empty table.
engine::ValueVector readTable(const std::string& folder, const char* name) {
    return engine::PropertyList::readFile(folder + "/" + name + ".plist").asValueVector();
}

bool hasIntValue(const engine::Value& record, const char* key, int value) {
    const engine::ValueMap& map = record.asValueMap();
    auto found = map.find(key);
    return found != map.end() && found->second.asInt() == value;
}

int orderOf(const engine::ValueVector& table, const char* key, int value) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (hasIntValue(table[i], key, value)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::ValueMap findRecord(const engine::ValueVector& table, const char* key, int value) {
    const int order = orderOf(table, key, value);
    return order < 0 ? engine::ValueMap() : table[static_cast<size_t>(order)].asValueMap();
}

engine::ValueVector recordsOfType(const engine::ValueVector& items, int type) {
    engine::ValueVector result;
    for (const engine::Value& item : items) {
        if (hasIntValue(item, "type", type)) {
            result.push_back(item);
        }
    }
    return result;
}

std::string formatted(const char* format, double value, const std::string& unit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value, unit.c_str());
    return buffer;
}

std::string randomText(unsigned n, const char* alphabet, int alphabetSize) {
    std::uniform_int_distribution<int> pick(0, alphabetSize - 1);
    std::string text;
    text.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        text += alphabet[pick(engine::Random::engine())];
    }
    return text;
}

// Floor division: a negative month borrows whole years, and years before 1 AD still count
// their leap days.
long floorDiv(long a, long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool isLeapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Base64 without line breaks; only the standard alphabet and trailing padding are accepted.
std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&text[0]), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool decodeBase64(const std::string& text, std::vector<uint8_t>* bytes) {
    if (text.empty() || text.size() % 4 != 0) {
        return false;
    }
    size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Character(text[i])) {
            return false;
        }
    }
    bytes->assign(text.size() / 4 * 3, 0);
    const int length =
        EVP_DecodeBlock(bytes->data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0 || static_cast<size_t>(length) < padding) {
        return false;
    }
    // The decoder counts the padding as zero bytes.
    bytes->resize(static_cast<size_t>(length) - padding);
    return true;
}

std::string sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return std::string();
    }
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += HEX_ALPHABET[digest[i] >> 4];
        hex += HEX_ALPHABET[digest[i] & 0x0f];
    }
    return hex;
}

// Month and day names are read in the C locale whatever the process's locale is.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Where the value of a "Date" header line starts, or npos for any other line. Field names
// compare without case (an HTTP/2 peer sends "date:"), and a longer name such as "X-Date"
// is another field.
size_t dateValueStart(const std::string& line) {
    static const char NAME[] = "date:";
    const size_t length = sizeof NAME - 1;
    if (line.size() < length || strncasecmp(line.c_str(), NAME, length) != 0) {
        return std::string::npos;
    }
    return length;
}

}  // namespace

GameData* GameData::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new GameData();
        s_instance->init();
    }
    return s_instance;
}

void GameData::destroyInstance() {
    if (s_instance != nullptr) {
        s_instance->release();
        s_instance = nullptr;
    }
}

bool GameData::init() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"res", "sounds", "csb"});
    const LanguageFolders folders = foldersFor(languageCode());
    files->addSearchPath(folders.resources);

    _items = readTable(folders.data, "items");
    _cats = readTable(folders.data, "cats");
    _friends = readTable(folders.data, "friends");
    _themes = readTable(folders.data, "themes");
    _kitties = readTable(folders.data, "kitties");
    _houseThemes = readTable(folders.data, "house_themes");
    return true;
}

// Tables.

engine::ValueMap GameData::getItemData(int id) const {
    return findRecord(_items, "id", id);
}
engine::ValueMap GameData::getCatData(int id) const {
    return findRecord(_cats, "id", id);
}
engine::ValueMap GameData::getFriendData(int id) const {
    return findRecord(_friends, "id", id);
}
engine::ValueMap GameData::getThemeData(int id) const {
    return findRecord(_themes, "id", id);
}
engine::ValueMap GameData::getKittyData(int id) const {
    return findRecord(_kitties, "id", id);
}

engine::ValueMap GameData::getHouseThemeData(int id) const {
    return findRecord(_houseThemes, "id", id);
}

engine::ValueMap GameData::getCatDataForFriend(int friendId) const {
    return findRecord(_cats, "friend_id", friendId);
}

engine::ValueMap GameData::getThemeDataForFriend(int friendId) const {
    return findRecord(_themes, "friend_id", friendId);
}

int GameData::getCatOrder(int id) const {
    return orderOf(_cats, "id", id);
}
int GameData::getFriendOrder(int id) const {
    return orderOf(_friends, "id", id);
}
int GameData::getThemeOrder(int id) const {
    return orderOf(_themes, "id", id);
}
int GameData::getHouseThemeOrder(int id) const {
    return orderOf(_houseThemes, "id", id);
}

engine::ValueVector GameData::getSeeds() const {
    return recordsOfType(_items, SEED_TYPE);
}
engine::ValueVector GameData::getFoods() const {
    return recordsOfType(_items, FOOD_TYPE);
}

bool GameData::isNewItem(int id) {
    return id == 47 || id == 48 || id == 49;
}

std::string GameData::convertNumToStr(long n) {
    if (languageCode() == LANGUAGE_ENGLISH) {
        if (n <= 998) {
            return std::to_string(n);
        }
        if (n <= 999998) {
            return formatted("%.2f%s", n / 1000.0, Localization::getText(TEXT_UNIT_SMALL));
        }
        return formatted("%.2f%s", n / 1000000.0, Localization::getText(TEXT_UNIT_LARGE));
    }
    if (n <= 9998) {
        return std::to_string(n);
    }
    if (n <= 99999998) {
        return formatted("%.1f%s", n / 10000.0, Localization::getText(TEXT_UNIT_SMALL));
    }
    return formatted("%.1f%s", n / 100000000.0, Localization::getText(TEXT_UNIT_LARGE));
}

// Clock.

long GameData::getCorrectedTime() const {
    return static_cast<long>(engine::Clock::getInstance().nowSeconds()) + _timeDiff;
}

bool GameData::parseHttpHeader(const std::string& headers) {
    return parseDate(getHttpHeaderDate(headers));
}

std::string GameData::getHttpHeaderDate(const std::string& headers) {
    size_t start = 0;
    while (start < headers.size()) {
        size_t end = headers.find('\n', start);
        if (end == std::string::npos) {
            end = headers.size();
        }
        const std::string line = headers.substr(start, end - start);
        if (line.size() >= 5 && dateValueStart(line) != std::string::npos) {
            return line;
        }
        start = end + 1;
    }
    return std::string();
}

bool GameData::parseDate(const std::string& line) {
    if (line.empty()) {
        return false;
    }
    struct tm time = {};
    const size_t value = dateValueStart(line);
    if (value == std::string::npos || strptime_l(line.c_str() + value, " %a, %d %b %Y %H:%M:%S GMT",
                                                 &time, cLocale()) == nullptr) {
        _dateString.clear();
        _timeDiff = 0;
        return false;
    }
    char date[32];
    std::snprintf(date, sizeof date, "%d%.2d%.2d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday);
    _dateString = date;
    _timeDiff = my_timegm(&time) - static_cast<long>(engine::Clock::getInstance().nowSeconds());
    return true;
}

long GameData::my_timegm(struct tm* time) {
    static const int DAYS_BEFORE_MONTH[12] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
    long year = 1900L + time->tm_year + floorDiv(time->tm_mon, 12);
    const long month = time->tm_mon - 12 * floorDiv(time->tm_mon, 12);

    // Days from 1 January of year 1, then from 1 January 1970.
    const long yearsBefore = year - 1;
    long days = yearsBefore * 365 + floorDiv(yearsBefore, 4) - floorDiv(yearsBefore, 100) +
                floorDiv(yearsBefore, 400);
    days += DAYS_BEFORE_MONTH[month] + (month > 1 && isLeapYear(year) ? 1 : 0);
    days += time->tm_mday - 1;
    days -= 719162;
    return ((days * 24 + time->tm_hour) * 60 + time->tm_min) * 60 + time->tm_sec;
}

bool GameData::isInEvent() const {
    if (_dateString.empty()) {
        return false;
    }
    const long now = getCorrectedTime();
    return _eventBeginTime <= now && now <= _eventEndTime;
}

std::string GameData::getTextFromSeconds(int seconds) {
    if (seconds <= 50) {
        return Localization::getLeftSeconds(seconds);
    }
    if (seconds <= 3300) {
        const float minutes = seconds / 60.0f;
        const int whole = static_cast<int>(minutes);
        if (whole <= 0) {
            return Localization::getText(TEXT_ABOUT_ONE_MINUTE);
        }
        return Localization::getLeftMinutes(minutes - whole > 0.1f ? whole + 1 : whole);
    }
    const float hours = seconds / 3600.0f;
    const int whole = static_cast<int>(hours);
    if (whole < 1) {
        return Localization::getText(TEXT_ABOUT_ONE_HOUR);
    }
    const float fraction = hours - whole;
    if (fraction <= 0.1f) {
        return Localization::getLeftHours(whole);
    }
    if (fraction <= 0.6f) {
        return Localization::getLeftHalfHours(whole);
    }
    return Localization::getLeftHours(whole + 1);
}

// Identifiers.

std::string GameData::randomHexadecimal(unsigned n) {
    return randomText(n, HEX_ALPHABET, 16);
}

std::string GameData::randomString(unsigned n) {
    return randomText(n, STRING_ALPHABET, 62);
}

std::string GameData::getAppToken() {
    const std::string nonce = randomHexadecimal(TOKEN_NONCE_LENGTH);
    const std::string digest = sha256Hex(std::string(SPRIG_APP_SECRET) + nonce);
    return digest.substr(0, TOKEN_DIGEST_DIGITS) + nonce;
}

std::string GameData::encrypt(const std::string& text) {
    // The terminating zero goes along, so the reader finds the text's end inside the data.
    const std::vector<uint8_t> cipher =
        engine::xxtea::encrypt(reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1,
                               reinterpret_cast<const uint8_t*>(SPRIG_TEXT_KEY), TEXT_KEY_LENGTH);
    if (cipher.empty()) {
        return std::string();
    }
    return encodeBase64(cipher);
}

std::string GameData::decrypt(const std::string& text) {
    std::vector<uint8_t> cipher;
    if (!decodeBase64(text, &cipher)) {
        return std::string();
    }
    const std::vector<uint8_t> plain =
        engine::xxtea::decrypt(cipher.data(), cipher.size(),
                               reinterpret_cast<const uint8_t*>(SPRIG_TEXT_KEY), TEXT_KEY_LENGTH);
    std::string result(plain.begin(), plain.end());
    result.resize(result.find('\0') == std::string::npos ? result.size() : result.find('\0'));
    return result;
}

int GameData::getPresentFieldThemeId(const std::string& code) {
    return code == SPRIG_PRESENT_CODE ? PRESENT_FIELD_THEME_ID : 0;
}

}  // namespace kz
