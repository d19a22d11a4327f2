/*
 * Keeps the player's progress and settings, mostly as single entries in the engine's settings
 * store, with keys built from a format and a cat, item, friend or plot number. Getters read the
 * store on each call and setters write straight to it; a few fields, such as the selected cat and
 * the cached language code, live in memory and end with the object. Counts and balances go through
 * helpers that clamp instead of overflowing, and times are kept as decimal text. Changes that
 * belong together, such as a purchase or a plot reset, are grouped in a store batch.
 */
#include "kz/UserData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>

#include "engine/base/Device.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "Config/Config.h"
#include "kz/GameData.h"
#include "zipper/Zipper.h"

namespace kz {
namespace {

constexpr const char* APP_VERSION = "v2.3.3";
constexpr int FIRST_RUN_SILVER = 1000;
constexpr int FIRST_RUN_ITEM_1 = 1;
constexpr int FIRST_RUN_ITEM_1_COUNT = 2;
constexpr int FIRST_RUN_ITEM_13 = 13;
constexpr int FIRST_RUN_ITEM_13_COUNT = 5;
constexpr int USER_ID_RANDOM_LENGTH = 16;

UserData* s_instance = nullptr;

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

// The buffer holds 63 characters and an int takes up to 11, so a format may have at most 52
// characters of its own before the key is cut.
std::string keyFor(const char* format, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

std::string keyFor(const char* format, const std::string& text) {
    // The extra 64 bytes are room for the format's own characters and the terminator; the resize
    // below then drops the unused zero bytes, which would otherwise become part of the key.
    std::string buffer(text.size() + 64, '\0');
    int length = std::snprintf(&buffer[0], buffer.size(), format, text.c_str());
    buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return buffer;
}

int64_t deviceSeconds() {
    return engine::Clock::getInstance().nowSeconds();
}

// Values outside the int range stop at its ends instead of wrapping, so a full count stays full
// when more is added.
int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int readInt(const std::string& key, int defaultValue = 0) {
    return store()->getIntegerForKey(key, defaultValue);
}

void writeInt(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
}

// Time texts hold a 32-bit value as decimal text; reading goes through a floating-point
// number and truncates, so an absent, empty or non-numeric text is 0.
long readTimeText(const std::string& key) {
    double number = engine::Value(store()->getStringForKey(key)).asDouble();
    // Converting NaN or infinity to an integer is undefined in C++, so both become 0 before the
    // cast.
    if (!std::isfinite(number))
        return 0;
    number = std::trunc(number);
    // A stored 3000000000 reads as 2147483647. The limits also keep the cast valid where long has
    // 32 bits.
    if (number > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (number < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<long>(number);
}

void writeTimeText(const std::string& key, long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(static_cast<int32_t>(value)));
    store()->setStringForKey(key, buffer);
}

// Adds to a count or balance that never goes below zero.
void addFloored(const std::string& key, int64_t delta) {
    // The sum is made in 64 bits so that it cannot overflow before the clamp. A balance of 30 with
    // a delta of -50 ends at 0, and one at the int maximum stays there when something is added.
    int64_t value = static_cast<int64_t>(readInt(key)) + delta;
    writeInt(key, clampToInt(value < 0 ? 0 : value));
}

// Writes at most `limit` entries: "a", "b", "c" with a limit of 2 give "a,b". An entry must not
// contain a comma, since split would later read it as two.
std::string join(const std::vector<std::string>& parts, size_t limit) {
    std::string text;
    for (size_t i = 0; i < parts.size() && i < limit; ++i) {
        if (i > 0)
            text += ',';
        text += parts[i];
    }
    return text;
}

// Accepts both kinds of slash. A path that ends in one gives an empty name, which savePhotoData
// refuses.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The record for one place in the house, built alike for a decoded and a newly drawn arrangement.
// A cat id of 0 stands for an empty spot.
engine::ValueMap houseSpot(int catId, int spot) {
    return engine::ValueMap{{"cat_id", engine::Value(catId)}, {"spot", engine::Value(spot)}};
}

}  // namespace

UserData* UserData::getInstance() {
    // Created on first use. The pointer is set before init runs, so a getInstance call made during
    // init gets this same object instead of creating another. If init failed, the result would be
    // null and the next call would try again.
    if (s_instance == nullptr) {
        s_instance = new UserData();
        if (!s_instance->init()) {
            s_instance->release();
            s_instance = nullptr;
        }
    }
    return s_instance;
}

void UserData::destroyInstance() {
    if (s_instance != nullptr) {
        s_instance->release();
        // Cleared so that the next getInstance builds a new object; the in-memory fields start
        // over, while the stored entries remain.
        s_instance = nullptr;
    }
}

UserData::~UserData() = default;

bool UserData::init() {
    // The starting silver and items are given on the first run; the flag written after them keeps
    // later starts from adding them again.
    if (!store()->getBoolForKey(USER_DEFAULT_KEY_FOR_INIT, false)) {
        addSilver(FIRST_RUN_SILVER);
        addItemNumber(FIRST_RUN_ITEM_1, FIRST_RUN_ITEM_1_COUNT);
        addItemNumber(FIRST_RUN_ITEM_13, FIRST_RUN_ITEM_13_COUNT);
        store()->setBoolForKey(USER_DEFAULT_KEY_FOR_INIT, true);
    }
    // Written when the stored text differs, so an unchanged version costs no write at each start.
    if (getAppVersion() != APP_VERSION) {
        setAppVersion(APP_VERSION);
    }
    recoverRestore();
    return true;
}

// In-memory fields.

int UserData::getSelectedAlbumCatId() const {
    return _selectedAlbumCatId;
}
void UserData::setSelectedAlbumCatId(int catId) {
    _selectedAlbumCatId = catId;
}
int UserData::getSelectedEcologyCatId() const {
    return _selectedEcologyCatId;
}
void UserData::setSelectedEcologyCatId(int catId) {
    _selectedEcologyCatId = catId;
}
int UserData::getSelectedEcologyFriendId() const {
    return _selectedEcologyFriendId;
}
void UserData::setSelectedEcologyFriendId(int friendId) {
    _selectedEcologyFriendId = friendId;
}
bool UserData::getNeedFood() const {
    return _needFood;
}
void UserData::setNeedFood(bool needFood) {
    _needFood = needFood;
}
bool UserData::getShowHouseAd() const {
    return _showHouseAd;
}
void UserData::setShowHouseAd(bool show) {
    _showHouseAd = show;
}
bool UserData::getLogin() const {
    return _login;
}
void UserData::setLogin(bool checked) {
    _login = checked;
}
int UserData::getDataRestoreState() const {
    return _dataRestoreState;
}
void UserData::setDataRestoreState(int state) {
    _dataRestoreState = state;
}

// Owned seeds and foods.

engine::ValueVector UserData::ownedItems(const engine::ValueVector& records) const {
    // Keeps the order of the given records and skips items the player has none of. The results
    // carry just the id and the number, so other details must be looked up in GameData.
    engine::ValueVector owned;
    for (const engine::Value& record : records) {
        int itemId = KZMapAt(record.asValueMap(), "id").asInt();
        int number = getItemNumber(itemId);
        if (number > 0) {
            owned.emplace_back(
                engine::ValueMap{{"id", engine::Value(itemId)}, {"number", engine::Value(number)}});
        }
    }
    return owned;
}

engine::ValueVector UserData::getSeeds() const {
    return ownedItems(GameData::getInstance()->getSeeds());
}

engine::ValueVector UserData::getFoods() const {
    return ownedItems(GameData::getInstance()->getFoods());
}

// Language.

int UserData::getLanguageCode() {
    // A code below 1 means that none has been determined yet. After the first successful reading
    // the member answers without the device or the store.
    if (_languageCode >= 1)
        return _languageCode;
    int deviceCode = 4;
    switch (engine::Device::getCurrentLanguage()) {
        case engine::LanguageType::JAPANESE:
            deviceCode = 1;
            break;
        case engine::LanguageType::CHINESE:
            // Chinese splits by region: a locale text containing "TW" gives 2, the traditional
            // texts, and any other, such as "zh_HK", gives 3, the simplified ones.
            deviceCode = engine::Device::getLocaleText().find("TW") != std::string::npos ? 2 : 3;
            break;
        default:
            break;
    }
    // A stored choice wins over the device's language. The device's code is not written here, so
    // until setLanguageCode is called a new start follows the device again.
    _languageCode = readInt(USER_DEFAULT_KEY_FOR_LANGUAGE_CODE, deviceCode);
    return _languageCode;
}

void UserData::setLanguageCode(int code) {
    // Codes below 1 are ignored because getLanguageCode takes them for "not determined yet".
    if (code < 1)
        return;
    _languageCode = code;
    writeInt(USER_DEFAULT_KEY_FOR_LANGUAGE_CODE, code);
}

// Versions and identity.

std::string UserData::getAppVersion() const {
    return store()->getStringForKey(USER_DEFAULT_KEY_FOR_APP_VERSION);
}

void UserData::setAppVersion(const std::string& version) {
    store()->setStringForKey(USER_DEFAULT_KEY_FOR_APP_VERSION, version);
}

std::string UserData::getUserId() {
    std::string stored = store()->getStringForKey(USER_DEFAULT_KEY_FOR_USER_ID);
    // The id is made on the first request from the device's seconds, an underscore and a random
    // text, and is stored encrypted. The first call and later ones both return it by decrypting
    // the stored form, so they give the same id.
    if (stored.empty()) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%ld_", static_cast<long>(deviceSeconds()));
        stored = GameData::encrypt(prefix + GameData::randomString(USER_ID_RANDOM_LENGTH));
        store()->setStringForKey(USER_DEFAULT_KEY_FOR_USER_ID, stored);
    }
    return GameData::decrypt(stored);
}

// Currencies.

int UserData::getSilver() const {
    return readInt(KEY_SILVER);
}
void UserData::addSilver(int delta) {
    // A negative delta spends. The balance stops at zero without reporting a shortfall, so a
    // spender has to compare balance and price first, as buyItem does.
    addFloored(KEY_SILVER, delta);
}
int UserData::getGold() const {
    return readInt(KEY_GOLD_FISH);
}
void UserData::addGold(int delta) {
    addFloored(KEY_GOLD_FISH, delta);
}

// Items.

int UserData::getItemNumber(int itemId) const {
    // Ids below 1 name no item and count as 0; addItemNumber ignores them in the same way.
    if (itemId < 1)
        return 0;
    return readInt(keyFor(KEY_FORMAT_ITEM_NUMBER, itemId));
}

void UserData::addItemNumber(int itemId, int delta) {
    if (itemId <= 0)
        return;
    addFloored(keyFor(KEY_FORMAT_ITEM_NUMBER, itemId), delta);
}

void UserData::ADGiveFood(int itemId) {
    addItemNumber(itemId, 1);
}

bool UserData::didItemCheck(int itemId) const {
    return store()->getBoolForKey(keyFor(KEY_FORMAT_ITEM_CHECKED, itemId), false);
}

void UserData::setItemChecked(int itemId) {
    // Checked first so that an item already marked causes no further write.
    if (!didItemCheck(itemId)) {
        store()->setBoolForKey(keyFor(KEY_FORMAT_ITEM_CHECKED, itemId), true);
    }
}

bool UserData::buyItem(engine::ValueMap itemRecord, int count) {
    int itemId = KZMapAt(itemRecord, "id").asInt();
    int price = KZMapAt(itemRecord, "price").asInt();
    bool paidInGold = KZMapAt(itemRecord, "need_purchase").asBool();
    // Multiplied in 64 bits, so a large count times the price cannot overflow and slip under the
    // balance.
    int64_t total = static_cast<int64_t>(count) * price;
    const char* balanceKey = paidInGold ? KEY_GOLD_FISH : KEY_SILVER;
    if (readInt(balanceKey) < total)
        return false;
    // What is bought must fit in full, else nothing is paid: near the top of a balance the
    // clamp would keep the price and drop part of the goods.
    const bool silverPack = itemId == SILVER_PACK_ITEM_ID;
    // A silver pack is credited to the silver balance and has no item count of its own; any other
    // item raises its own count.
    const std::string goodsKey =
        silverPack ? std::string(KEY_SILVER) : keyFor(KEY_FORMAT_ITEM_NUMBER, itemId);
    const int64_t goods = static_cast<int64_t>(count) * (silverPack ? SILVER_PACK_AMOUNT : 1);
    // What the goods will be added to. If price and goods share a balance, the price comes off
    // first: 500 silver less a total of 100 leaves 400. Otherwise it is the present count of the
    // goods.
    const int64_t left = goodsKey == balanceKey ? readInt(balanceKey) - total : readInt(goodsKey);
    if (left + goods > std::numeric_limits<int>::max())
        return false;
    // Paid and received in one commit.
    engine::SettingsStore::Batch purchase;
    // The balance was found to cover the total above, so the floor at zero does not cut the
    // payment short.
    addFloored(balanceKey, -total);
    if (silverPack) {
        addFloored(KEY_SILVER, goods);
    } else {
        addItemNumber(itemId, count);
    }
    return true;
}

// Plots.

int UserData::getSeedIdForField(int field) const {
    // Plot values default to 0 when absent, and a seed or cat id of 0 means that there is none.
    // The loops in this class number the plots from 1 to FIELD_COUNT.
    return readInt(keyFor(KEY_FORMAT_FIELD_SEED, field));
}
void UserData::setSeedIdForField(int field, int seedId) {
    writeInt(keyFor(KEY_FORMAT_FIELD_SEED, field), seedId);
}
int UserData::getCatIdForField(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_CAT, field));
}
void UserData::setCatIdForField(int field, int catId) {
    writeInt(keyFor(KEY_FORMAT_FIELD_CAT, field), catId);
}
int UserData::getCatPhaseForField(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_CAT_PHASE, field));
}
void UserData::setCatPhaseForField(int field, int phase) {
    writeInt(keyFor(KEY_FORMAT_FIELD_CAT_PHASE, field), phase);
}
long UserData::getGrowthSecondsForField(int field) const {
    return readTimeText(keyFor(KEY_FORMAT_FIELD_GROW_TIME, field));
}
void UserData::setGrowthSecondsForField(int field, long seconds) {
    writeTimeText(keyFor(KEY_FORMAT_FIELD_GROW_TIME, field), seconds);
}
int UserData::getWaterForField(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_WATER, field));
}
void UserData::setWaterForField(int field, int water) {
    writeInt(keyFor(KEY_FORMAT_FIELD_WATER, field), water);
}
long UserData::getUpdateTimeForField(int field) const {
    return readTimeText(keyFor(KEY_FORMAT_FIELD_UPDATE_TIME, field));
}
void UserData::setUpdateTimeForField(int field, long time) {
    writeTimeText(keyFor(KEY_FORMAT_FIELD_UPDATE_TIME, field), time);
}
long UserData::getGrowthFinishedTime(int field) const {
    return readTimeText(keyFor(KEY_FORMAT_FIELD_FINISHED_TIME, field));
}
void UserData::setGrowthFinishedTime(int field, long time) {
    writeTimeText(keyFor(KEY_FORMAT_FIELD_FINISHED_TIME, field), time);
}
int UserData::getHasFriend(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_HAS_FRIEND, field));
}
void UserData::setHasFriend(int field, int state) {
    writeInt(keyFor(KEY_FORMAT_FIELD_HAS_FRIEND, field), state);
}
bool UserData::hasFriend(int field) const {
    // The stored state has more than two values: resetFieldData writes -1 and an absent entry
    // reads as 0, and neither counts as a friend.
    return getHasFriend(field) == 1;
}
long UserData::getFriendDryTime(int field) const {
    return readTimeText(keyFor(KEY_FORMAT_FIELD_FRIEND_DRY, field));
}
void UserData::setFriendDryTime(int field, long time) {
    writeTimeText(keyFor(KEY_FORMAT_FIELD_FRIEND_DRY, field), time);
}
int UserData::getExtraFriend(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_EXTRA_FRIEND, field));
}
void UserData::setExtraFriend(int field, int friendId) {
    writeInt(keyFor(KEY_FORMAT_FIELD_EXTRA_FRIEND, field), friendId);
}
int UserData::getFriendComingSeconds(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_FRIEND_COMING, field));
}
void UserData::setFriendComingSeconds(int field, int seconds) {
    writeInt(keyFor(KEY_FORMAT_FIELD_FRIEND_COMING, field), seconds);
}
int UserData::getFriendLeavingSeconds(int field) const {
    return readInt(keyFor(KEY_FORMAT_FIELD_FRIEND_LEAVING, field));
}
void UserData::setFriendLeavingSeconds(int field, int seconds) {
    writeInt(keyFor(KEY_FORMAT_FIELD_FRIEND_LEAVING, field), seconds);
}

bool UserData::isSeedExist() const {
    for (int field = 1; field <= FIELD_COUNT; ++field) {
        if (getSeedIdForField(field) > 0)
            return true;
    }
    return false;
}

bool UserData::isSeedWillGrow() const {
    for (int field = 1; field <= FIELD_COUNT; ++field) {
        int seedId = getSeedIdForField(field);
        // Plots without a seed are skipped, and so are those where a cat has already appeared.
        if (seedId <= 0 || getCatIdForField(field) > 0)
            continue;
        engine::ValueMap seed = GameData::getInstance()->getItemData(seedId);
        // A seed the table does not know cannot be judged; such a plot does not count.
        if (seed.empty())
            continue;
        int64_t phase = KZMapAt(seed, "phase1").asInt();
        // A first phase of zero or less is treated as one second long.
        if (phase <= 0)
            phase = 1;
        int64_t waterPerSecond = KZMapAt(seed, "water").asInt();
        // Water for the rest of the first phase: with 600 seconds, 200 of them grown and 2 water
        // per second, 2 * 400 = 800 is needed, and exactly 800 is enough. Once the phase has
        // passed, the need is zero or negative.
        int64_t needed = waterPerSecond * (phase - getGrowthSecondsForField(field));
        if (getWaterForField(field) >= needed)
            return true;
    }
    return false;
}

void UserData::resetFieldData(int field) {
    // Plots save themselves during the current frame; the reset must land after them.
    engine::performInMainThread([field]() {
        engine::SettingsStore::Batch reset;
        // Fetched when the task runs instead of capturing `this`, because the object may have been
        // destroyed or replaced by then.
        UserData* userData = UserData::getInstance();
        userData->setSeedIdForField(field, 0);
        userData->setCatIdForField(field, 0);
        userData->setCatPhaseForField(field, 0);
        userData->setGrowthFinishedTime(field, 0);
        userData->setGrowthSecondsForField(field, 0);
        // -1 sets a reset plot apart from the 0 of an absent entry; hasFriend is false for both.
        userData->setHasFriend(field, -1);
        userData->setExtraFriend(field, 0);
        userData->setFriendDryTime(field, 0);
        userData->setFriendComingSeconds(field, 0);
        userData->setFriendLeavingSeconds(field, 0);
        // The plot's time starts again from the reset, not from whatever was saved before. Its
        // water is not among the values cleared.
        userData->setUpdateTimeForField(field, static_cast<long>(deviceSeconds()));
    });
}

// Cats.

int UserData::getCatLevel(int catId) {
    std::string key = keyFor(KEY_FORMAT_CAT_LEVEL, catId);
    int level = readInt(key);
    // Levels start at 1. An absent or lower value is corrected in the store as well, which is why
    // this getter is not const.
    if (level < 1) {
        writeInt(key, 1);
        return 1;
    }
    return level;
}
void UserData::setCatLevel(int catId, int level) {
    writeInt(keyFor(KEY_FORMAT_CAT_LEVEL, catId), level);
}
int UserData::getCatExp(int catId) const {
    return readInt(keyFor(KEY_FORMAT_CAT_EXP, catId));
}
void UserData::setCatExp(int catId, int exp) {
    writeInt(keyFor(KEY_FORMAT_CAT_EXP, catId), exp);
}
long UserData::getCatAteTime(int catId) const {
    return readTimeText(keyFor(KEY_FORMAT_CAT_ATE_TIME, catId));
}
void UserData::setCatAteTime(int catId, long time) {
    writeTimeText(keyFor(KEY_FORMAT_CAT_ATE_TIME, catId), time);
}
int UserData::getCatCropNumber(int catId) const {
    return readInt(keyFor(KEY_FORMAT_CROP_NUMBER, catId));
}
void UserData::addCatCropNumber(int catId) {
    std::string key = keyFor(KEY_FORMAT_CROP_NUMBER, catId);
    // Added in 64 bits and clamped, so a count at the int maximum stays there instead of turning
    // negative, which drawHouseCats would read as never cropped.
    writeInt(key, clampToInt(static_cast<int64_t>(readInt(key)) + 1));
}
std::string UserData::getBestShot(int catId) const {
    // Empty when no best shot is set; deletePhoto writes the empty text to clear it.
    return store()->getStringForKey(keyFor(KEY_FORMAT_CAT_BEST, catId));
}
void UserData::setBestShot(int catId, const std::string& fileName) {
    store()->setStringForKey(keyFor(KEY_FORMAT_CAT_BEST, catId), fileName);
}

// Friends.

int UserData::getFriendNumber(int friendId) const {
    // A count below zero can only be damage; it would lock the themes that need none.
    return std::max(0, readInt(keyFor(KEY_FORMAT_FRIEND_NUMBER, friendId)));
}
void UserData::setFriendNumber(int friendId, int number) {
    writeInt(keyFor(KEY_FORMAT_FRIEND_NUMBER, friendId), number);
}
void UserData::addFriend(int friendId) {
    // Starts from the corrected count, so a damaged -3 becomes 1 after one new friend, not -2.
    writeInt(keyFor(KEY_FORMAT_FRIEND_NUMBER, friendId),
             clampToInt(static_cast<int64_t>(getFriendNumber(friendId)) + 1));
}

// Flags and settings.

bool UserData::hasTutorialDone() const {
    return store()->getBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL, false);
}
void UserData::setTutorialDone() {
    store()->setBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL, true);
}
bool UserData::hasHouseTutorialDone() const {
    return store()->getBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL_HOUSE, false);
}
void UserData::setHouseTutorialDone() {
    store()->setBoolForKey(USER_DEFAULT_KEY_FOR_TUTORIAL_HOUSE, true);
}
bool UserData::isSilence() const {
    // A stored true means silent, although the key speaks of sound; with no entry the sound is on.
    return store()->getBoolForKey(USER_DEFAULT_KEY_FOR_SOUND, false);
}
void UserData::setSilence(bool silence) {
    store()->setBoolForKey(USER_DEFAULT_KEY_FOR_SOUND, silence);
}
bool UserData::isNotificationDisable() const {
    // True means switched off, so notifications are on until the player disables them.
    return store()->getBoolForKey(USER_DEFAULT_KEY_FOR_NOTIFICATION, false);
}
void UserData::setNotificationDisable(bool disable) {
    store()->setBoolForKey(USER_DEFAULT_KEY_FOR_NOTIFICATION, disable);
}
bool UserData::hasReviewDone() const {
    return store()->getBoolForKey(USER_DEFAULT_KEY_FOR_REVIEW, false);
}
void UserData::setReviewDone() {
    store()->setBoolForKey(USER_DEFAULT_KEY_FOR_REVIEW, true);
}
int UserData::getThemeId() const {
    // An absent entry reads as 0, the id that getSpecialFieldThemeInfo describes as the default
    // background.
    return readInt(USER_DEFAULT_KEY_FOR_THEME);
}
void UserData::setThemeId(int themeId) {
    writeInt(USER_DEFAULT_KEY_FOR_THEME, themeId);
}
int UserData::getHouseThemeId() const {
    return readInt(USER_DEFAULT_KEY_FOR_HOUSE_THEME);
}
void UserData::setHouseThemeId(int themeId) {
    writeInt(USER_DEFAULT_KEY_FOR_HOUSE_THEME, themeId);
}
int UserData::getNewsVersion() const {
    return readInt(USER_DEFAULT_KEY_FOR_NEWS_VERSION);
}
void UserData::setNewsVersion(int version) {
    writeInt(USER_DEFAULT_KEY_FOR_NEWS_VERSION, version);
}

// Login bonus.

bool UserData::hasLoginBonusGot(const std::string& date) const {
    // Each date has an entry of its own, so one day's bonus does not overwrite another's. Getter
    // and setter must be given the date in the same spelling.
    return store()->getBoolForKey(keyFor(KEY_FORMAT_BONUS_GOT, date), false);
}
void UserData::setLoginBonusGot(const std::string& date) {
    store()->setBoolForKey(keyFor(KEY_FORMAT_BONUS_GOT, date), true);
}
int UserData::getLoginDays() const {
    // A count below zero can only be damage; the cycle then starts over.
    return std::max(0, readInt(USER_DEFAULT_KEY_FOR_LOGIN_DAY));
}
void UserData::setLoginDays(int days) {
    writeInt(USER_DEFAULT_KEY_FOR_LOGIN_DAY, days);
}

// Timers.

long UserData::getTimeForShopVideoAd() const {
    // 0 when the time has never been set, as with the other stored times.
    return readTimeText(USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME);
}
void UserData::setTimeForShopVideoAd(long time) {
    writeTimeText(USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME, time);
}
long UserData::getUpdateTimeForHouse() const {
    return readTimeText(USER_DEFAULT_KEY_FOR_HOUSE_TIME);
}
void UserData::setUpdateTimeForHouse(long time) {
    writeTimeText(USER_DEFAULT_KEY_FOR_HOUSE_TIME, time);
}

// Data transfer.

std::string UserData::getDataTransferId() const {
    return store()->getStringForKey(KEY_TRANSFER_ID);
}
void UserData::setDataTransferId(const std::string& transferId) {
    store()->setStringForKey(KEY_TRANSFER_ID, transferId);
}
std::string UserData::getDataTransferCode() const {
    return store()->getStringForKey(KEY_TRANSFER_CODE);
}
void UserData::setDataTransferCode(const std::string& code) {
    store()->setStringForKey(KEY_TRANSFER_CODE, code);
}

// Albums.

bool UserData::isPhotoName(const std::string& name) {
    // Backup and restore use these names, so no photo may carry one: deletePhoto relies on this
    // check before it removes a file.
    static const char* const TRANSFER_NAMES[] = {
        BACKUP_FOLDER,   BACKUP_ARCHIVE,   BACKUP_STAGING_FOLDER, BACKUP_STAGING_ARCHIVE,
        RESTORE_ARCHIVE, RESTORE_DOCUMENT, RESTORE_STAGING_FOLDER};
    if (!zipper::isPlainFileName(name) || engine::SettingsStore::isStoreFile(name))
        return false;
    return std::none_of(std::begin(TRANSFER_NAMES), std::end(TRANSFER_NAMES),
                        [&name](const char* own) { return name == own; });
}

bool UserData::isPhotoNameTaken(const std::string& name) const {
    // A name is taken if it was given out earlier by this object, if its file exists, or if an
    // album lists it. The album counts even when the file is gone, or that old entry would show
    // the new picture.
    if (_photoNamesGiven.count(name) != 0 ||
        engine::FileUtils::getInstance()->isFileExist(
            engine::FileUtils::getInstance()->getWritablePath() + name))
        return true;
    for (const engine::SettingsStore::Entry& entry : store()->entries()) {
        if (!isGroupKey(entry.key, KEY_FORMAT_ALBUM))
            continue;
        // Split before comparing so that whole names are matched: a plain text search would find
        // "12.png" inside "112.png".
        const std::vector<std::string> names = split(entry.value, ',');
        if (std::find(names.begin(), names.end(), name) != names.end())
            return true;
    }
    return false;
}

std::string UserData::newPhotoName(int64_t seconds) {
    const std::string stem = std::to_string(seconds);
    std::string name = stem + ".png";
    // Tries the plain name first, then numbers from 2: for second 100 these are "100.png",
    // "100-2.png" and "100-3.png". The names contain no comma, as the album text requires.
    for (int suffix = 2; !isPhotoName(name) || isPhotoNameTaken(name); ++suffix)
        name = stem + "-" + std::to_string(suffix) + ".png";
    // Its file is written later: a second photo in the meantime must not get it too.
    _photoNamesGiven.insert(name);
    return name;
}

bool UserData::savePhotos(int catId, const std::vector<std::string>& names) {
    // Replaces the whole album and drops names beyond ALBUM_LIMIT from its end. The result is true
    // in every case, so it says nothing about dropped names.
    store()->setStringForKey(keyFor(KEY_FORMAT_ALBUM, catId), join(names, ALBUM_LIMIT));
    return true;
}

std::vector<std::string> UserData::getPhotos(int catId) const {
    return split(store()->getStringForKey(keyFor(KEY_FORMAT_ALBUM, catId)), ',');
}

bool UserData::savePhotoData(int catId, const std::string& path) {
    // Albums hold bare file names, so a folder in the path is dropped here and getPhotoName puts
    // the current writable folder in front again.
    std::string name = baseName(path);
    if (name.empty())
        return false;
    std::string key = keyFor(KEY_FORMAT_ALBUM, catId);
    std::string album = store()->getStringForKey(key);
    // A full album refuses the new photo and stays as it is, unlike savePhotos, which cuts a list
    // that is too long.
    if (split(album, ',').size() >= static_cast<size_t>(ALBUM_LIMIT))
        return false;
    // No comma goes before the first name, since split would turn it into an empty entry.
    if (!album.empty())
        album += ',';
    album += name;
    store()->setStringForKey(key, album);
    return true;
}

std::string UserData::getPhotoName(int catId) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string folder = files->getWritablePath();
    // Names come from the store and from restored backups: only a plain file name is ever
    // joined to the writable folder.
    std::string best = getBestShot(catId);
    if (isPhotoName(best) && files->isFileExist(folder + best))
        return folder + best;
    // Without a usable best shot, the first album photo whose file exists is taken, in stored
    // order. The result is a full path, or empty when no entry has a file.
    for (const std::string& name : getPhotos(catId)) {
        if (isPhotoName(name) && files->isFileExist(folder + name))
            return folder + name;
    }
    return "";
}

void UserData::deletePhoto(int catId, const std::string& fileName) {
    std::vector<std::string> photos = getPhotos(catId);
    for (auto it = photos.begin(); it != photos.end(); ++it) {
        // Just the first match goes; the break is also needed because erase invalidates the
        // iterator.
        if (*it == fileName) {
            photos.erase(it);
            break;
        }
    }
    savePhotos(catId, photos);
    // The best shot is stored apart from the album, so it must be cleared too or it would go on
    // naming the deleted photo.
    if (getBestShot(catId) == fileName)
        setBestShot(catId, "");
    // A name that is no photo's (the store's, a transfer file) only leaves the album.
    if (!isPhotoName(fileName))
        return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->removeFile(files->getWritablePath() + fileName);
}

// House arrangement.

engine::ValueVector UserData::getHouseCats() {
    std::string stored = store()->getStringForKey(USER_DEFAULT_KEY_FOR_HOUSE_CATS);
    if (!stored.empty()) {
        // The stored arrangement holds up to and including HOUSE_ARRANGEMENT_SECONDS. A negative
        // age, as after the device clock was set back, leads to a new draw instead of keeping the
        // cats until the clock catches up.
        int64_t elapsed = deviceSeconds() - getUpdateTimeForHouse();
        engine::ValueVector cats;
        if (elapsed >= 0 && elapsed <= HOUSE_ARRANGEMENT_SECONDS &&
            decodeHouseCats(stored, &cats)) {
            return cats;
        }
    }
    return drawHouseCats();
}

bool UserData::decodeHouseCats(const std::string& text, engine::ValueVector* cats) const {
    // The text has one "cat,spot" line per spot, such as "7,2". Any other number of lines, a line
    // without exactly two parts or a spot out of range rejects the whole text, and getHouseCats
    // then draws anew.
    std::vector<std::string> lines = split(text, '\n');
    if (lines.size() != static_cast<size_t>(HOUSE_SPOT_COUNT))
        return false;
    // Collected apart from the output, so `cats` stays untouched when a later line fails.
    engine::ValueVector decoded;
    for (const std::string& line : lines) {
        std::vector<std::string> parts = split(line, ',');
        if (parts.size() != 2)
            return false;
        int spot = engine::Value(parts[1]).asInt();
        if (spot < 1 || spot > HOUSE_SPOT_COUNT)
            return false;
        decoded.emplace_back(houseSpot(engine::Value(parts[0]).asInt(), spot));
    }
    *cats = std::move(decoded);
    return true;
}

engine::ValueVector UserData::drawHouseCats() {
    std::vector<int> candidates;
    for (const engine::Value& cat : GameData::getInstance()->getCats()) {
        int catId = KZMapAt(cat.asValueMap(), "id").asInt();
        // Cats cropped at least once are the ones that may appear in the house.
        if (getCatCropNumber(catId) > 0)
            candidates.push_back(catId);
    }
    std::vector<int> freeSpots;
    for (int spot = 1; spot <= HOUSE_SPOT_COUNT; ++spot)
        freeSpots.push_back(spot);

    engine::ValueVector cats;
    std::string text;
    for (int i = 1; i <= HOUSE_SPOT_COUNT; ++i) {
        // 0 remains when the draw leaves the spot empty or the candidates have run out.
        int catId = 0;
        // One spot in five stays empty while cropped cats remain.
        if (!candidates.empty() && engine::Random::uniformInt(0, 4) != 0) {
            int index = engine::Random::uniformInt(0, static_cast<int>(candidates.size()) - 1);
            catId = candidates[static_cast<size_t>(index)];
            // Removed after being drawn, so one cat does not take two spots.
            candidates.erase(candidates.begin() + index);
        }
        // The spot is drawn as well, so cats and spots come in random order. One spot leaves the
        // list per round and there are as many rounds as spots, so the list still has an entry
        // here.
        int spotIndex = engine::Random::uniformInt(0, static_cast<int>(freeSpots.size()) - 1);
        int spot = freeSpots[static_cast<size_t>(spotIndex)];
        freeSpots.erase(freeSpots.begin() + spotIndex);

        // Two ints of up to 11 characters, a comma and the terminator take 24 bytes, so a line is
        // never cut.
        char line[32];
        std::snprintf(line, sizeof line, "%d,%d", catId, spot);
        text += line;
        // The last line gets no line break: split would return an empty extra line, and
        // decodeHouseCats would reject the text for its line count.
        if (i < HOUSE_SPOT_COUNT)
            text += '\n';
        cats.emplace_back(houseSpot(catId, spot));
    }
    store()->setStringForKey(USER_DEFAULT_KEY_FOR_HOUSE_CATS, text);
    // The age checked by getHouseCats counts from this draw, so the time has to be renewed
    // together with the text.
    setUpdateTimeForHouse(static_cast<long>(deviceSeconds()));
    return cats;
}

// Present field themes.

std::vector<int> UserData::getPresentFieldThemeIds() const {
    std::vector<int> ids;
    for (const std::string& part :
         split(store()->getStringForKey(USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS), ',')) {
        ids.push_back(engine::Value(part).asInt());
    }
    return ids;
}

bool UserData::isPresentFieldThemeVisible(int themeId) const {
    for (int id : getPresentFieldThemeIds()) {
        if (id == themeId)
            return true;
    }
    return false;
}

void UserData::addPresentFieldThemeIds(int themeId) {
    std::vector<int> ids = getPresentFieldThemeIds();
    // The id goes to the end without a search for an earlier one. An id added twice is stored
    // twice, which does not change what isPresentFieldThemeVisible answers.
    ids.push_back(themeId);
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(ids[i]);
    }
    store()->setStringForKey(USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS, text);
}

// Splitting: a stream read up to each delimiter while the stream is good, so a trailing
// delimiter yields a trailing empty element.
std::vector<std::string> UserData::split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    // Handled apart because the loop would return one empty element for an empty text, and an
    // empty album would seem to hold a photo.
    if (text.empty())
        return parts;
    std::istringstream stream(text);
    // Reading the last part reaches the end of the text and stops the loop: "a,b" gives two parts
    // and "a,b," three, the last one empty.
    while (stream.good()) {
        std::string part;
        std::getline(stream, part, delimiter);
        parts.push_back(part);
    }
    return parts;
}

bool UserData::isGroupKey(const std::string& key, const char* keyFormat) {
    const std::string format = keyFormat;
    // Tells whether a key could have come from this format, which must contain "%d". With a format
    // "x_%d_y", the key "x_12_y" matches and "x_a_y" does not.
    const size_t hole = format.find("%d");
    const std::string prefix = format.substr(0, hole);
    const std::string suffix = format.substr(hole + 2);
    // A key must be longer than prefix and suffix together, which leaves at least one character
    // for the number and keeps the two from overlapping.
    if (key.size() <= prefix.size() + suffix.size() || key.compare(0, prefix.size(), prefix) != 0 ||
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string digits =
        key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    // Nine digits at most, so the number fits an int; a sign or any other character rules the key
    // out.
    return digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace kz
