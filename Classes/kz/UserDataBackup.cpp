// The backup document and archive of a data transfer.
#include <fcntl.h>
#include <picojson.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "engine/base/JsonDepth.h"
#include "engine/core/Clock.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "kz/GameData.h"
#include "kz/UserData.h"
#include "zipper/Zipper.h"

namespace kz {
namespace {

// The document a restore reads back.
constexpr const char* BACKUP_DOCUMENT = UserData::RESTORE_DOCUMENT;
constexpr int LOGIN_BONUS_DAYS = 30;
constexpr long SECONDS_PER_DAY = 86400;

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

std::string keyFor(const char* format, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// A JSON number as a 32-bit integer: truncated, and held at the ends of the range.
int toInt(const picojson::value& value) {
    const double number = std::trunc(value.get<double>());
    if (!(number > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (number >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

picojson::value number(int value) {
    return picojson::value(static_cast<double>(value));
}

enum class Kind { NUMBER, BOOLEAN, TEXT };

bool hasKind(const picojson::value& value, Kind kind) {
    switch (kind) {
        case Kind::NUMBER:
            return value.is<double>();
        case Kind::BOOLEAN:
            return value.is<bool>();
        case Kind::TEXT:
            return value.is<std::string>();
    }
    return false;
}

// The eighteen plain members, in the order an import applies them.
struct PlainMember {
    const char* name;
    Kind kind;
    picojson::value (*read)(UserData& user);
    void (*apply)(UserData& user, const picojson::value& value);
};

picojson::value storedText(const char* key) {
    return picojson::value(store()->getStringForKey(key));
}

void storeText(const char* key, const picojson::value& value) {
    store()->setStringForKey(key, value.get<std::string>());
}

const PlainMember PLAIN_MEMBERS[] = {
    {USER_DEFAULT_KEY_FOR_APP_VERSION, Kind::TEXT,
     [](UserData& u) { return picojson::value(u.getAppVersion()); },
     [](UserData& u, const picojson::value& v) { u.setAppVersion(v.get<std::string>()); }},
    {USER_DEFAULT_KEY_FOR_NEWS_VERSION, Kind::NUMBER,
     [](UserData& u) { return number(u.getNewsVersion()); },
     [](UserData& u, const picojson::value& v) { u.setNewsVersion(toInt(v)); }},
    {USER_DEFAULT_KEY_FOR_USER_ID, Kind::TEXT,
     [](UserData& u) { return picojson::value(u.getUserId()); },
     [](UserData&, const picojson::value& v) {
         // An empty identifier would stick as an identity of nothing; the device keeps its own.
         const std::string& id = v.get<std::string>();
         if (!id.empty())
             store()->setStringForKey(USER_DEFAULT_KEY_FOR_USER_ID, GameData::encrypt(id));
     }},
    {USER_DEFAULT_KEY_FOR_LANGUAGE_CODE, Kind::NUMBER,
     [](UserData& u) { return number(u.getLanguageCode()); },
     [](UserData& u, const picojson::value& v) { u.setLanguageCode(toInt(v)); }},
    {USER_DEFAULT_KEY_FOR_SILVER, Kind::NUMBER, [](UserData& u) { return number(u.getSilver()); },
     [](UserData& u, const picojson::value& v) {
         u.addSilver(std::max(toInt(v), 0) - u.getSilver());
     }},
    {USER_DEFAULT_KEY_FOR_GOLD, Kind::NUMBER, [](UserData& u) { return number(u.getGold()); },
     [](UserData& u, const picojson::value& v) { u.addGold(std::max(toInt(v), 0) - u.getGold()); }},
    {USER_DEFAULT_KEY_FOR_TUTORIAL, Kind::BOOLEAN,
     [](UserData& u) { return picojson::value(u.hasTutorialDone()); },
     [](UserData& u, const picojson::value& v) {
         if (v.get<bool>())
             u.setTutorialDone();
     }},
    {USER_DEFAULT_KEY_FOR_TUTORIAL_HOUSE, Kind::BOOLEAN,
     [](UserData& u) { return picojson::value(u.hasHouseTutorialDone()); },
     [](UserData& u, const picojson::value& v) {
         if (v.get<bool>())
             u.setHouseTutorialDone();
     }},
    {USER_DEFAULT_KEY_FOR_SOUND, Kind::BOOLEAN,
     [](UserData& u) { return picojson::value(u.isSilence()); },
     [](UserData& u, const picojson::value& v) { u.setSilence(v.get<bool>()); }},
    {USER_DEFAULT_KEY_FOR_NOTIFICATION, Kind::BOOLEAN,
     [](UserData& u) { return picojson::value(u.isNotificationDisable()); },
     [](UserData& u, const picojson::value& v) { u.setNotificationDisable(v.get<bool>()); }},
    {USER_DEFAULT_KEY_FOR_THEME, Kind::NUMBER, [](UserData& u) { return number(u.getThemeId()); },
     [](UserData& u, const picojson::value& v) { u.setThemeId(toInt(v)); }},
    {USER_DEFAULT_KEY_FOR_REVIEW, Kind::BOOLEAN,
     [](UserData& u) { return picojson::value(u.hasReviewDone()); },
     [](UserData& u, const picojson::value& v) {
         if (v.get<bool>())
             u.setReviewDone();
     }},
    {USER_DEFAULT_KEY_FOR_LOGIN_DAY, Kind::NUMBER,
     [](UserData& u) { return number(u.getLoginDays()); },
     [](UserData& u, const picojson::value& v) { u.setLoginDays(toInt(v)); }},
    {USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME, Kind::TEXT,
     [](UserData&) { return storedText(USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME); },
     [](UserData&, const picojson::value& v) {
         storeText(USER_DEFAULT_KEY_FOR_SHOP_VIDEO_AD_TIME, v);
     }},
    {USER_DEFAULT_KEY_FOR_HOUSE_THEME, Kind::NUMBER,
     [](UserData& u) { return number(u.getHouseThemeId()); },
     [](UserData& u, const picojson::value& v) { u.setHouseThemeId(toInt(v)); }},
    {USER_DEFAULT_KEY_FOR_HOUSE_CATS, Kind::TEXT,
     [](UserData&) { return storedText(USER_DEFAULT_KEY_FOR_HOUSE_CATS); },
     [](UserData&, const picojson::value& v) { storeText(USER_DEFAULT_KEY_FOR_HOUSE_CATS, v); }},
    {USER_DEFAULT_KEY_FOR_HOUSE_TIME, Kind::TEXT,
     [](UserData&) { return storedText(USER_DEFAULT_KEY_FOR_HOUSE_TIME); },
     [](UserData&, const picojson::value& v) { storeText(USER_DEFAULT_KEY_FOR_HOUSE_TIME, v); }},
    {USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS, Kind::TEXT,
     [](UserData&) { return storedText(USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS); },
     [](UserData&, const picojson::value& v) {
         storeText(USER_DEFAULT_KEY_FOR_PRESENT_FIELD_THEME_IDS, v);
     }},
};

// The object members: one stored key per plot, cat, item or friend, named by its key.
enum class Range { PLOTS, CATS, ITEMS, FRIENDS };

struct GroupMember {
    const char* name;
    const char* keyFormat;
    Range range;
    Kind kind;
};

// In the order an import applies them; "login_bonus" follows them.
const GroupMember GROUP_MEMBERS[] = {
    {"items", KEY_FORMAT_ITEM_NUMBER, Range::ITEMS, Kind::NUMBER},
    {"friends", KEY_FORMAT_FRIEND_NUMBER, Range::FRIENDS, Kind::NUMBER},
    {"field_time", KEY_FORMAT_FIELD_UPDATE_TIME, Range::PLOTS, Kind::TEXT},
    {"growth_time", KEY_FORMAT_FIELD_GROW_TIME, Range::PLOTS, Kind::TEXT},
    {"growth_finish_time", KEY_FORMAT_FIELD_FINISHED_TIME, Range::PLOTS, Kind::TEXT},
    {"field_water", KEY_FORMAT_FIELD_WATER, Range::PLOTS, Kind::NUMBER},
    {"field_seed", KEY_FORMAT_FIELD_SEED, Range::PLOTS, Kind::NUMBER},
    {"field_cat", KEY_FORMAT_FIELD_CAT, Range::PLOTS, Kind::NUMBER},
    {"field_cat_phase", KEY_FORMAT_FIELD_CAT_PHASE, Range::PLOTS, Kind::NUMBER},
    {"has_friend", KEY_FORMAT_FIELD_HAS_FRIEND, Range::PLOTS, Kind::NUMBER},
    {"extra_friend", KEY_FORMAT_FIELD_EXTRA_FRIEND, Range::PLOTS, Kind::NUMBER},
    {"friend_dry_time", KEY_FORMAT_FIELD_FRIEND_DRY, Range::PLOTS, Kind::TEXT},
    {"albums", KEY_FORMAT_ALBUM, Range::CATS, Kind::TEXT},
    {"best_shot", KEY_FORMAT_CAT_BEST, Range::CATS, Kind::TEXT},
    {"crop_number", KEY_FORMAT_CROP_NUMBER, Range::CATS, Kind::NUMBER},
    {"friend_coming_time", KEY_FORMAT_FIELD_FRIEND_COMING, Range::PLOTS, Kind::NUMBER},
    {"friend_leaving_time", KEY_FORMAT_FIELD_FRIEND_LEAVING, Range::PLOTS, Kind::NUMBER},
    {"item_check", KEY_FORMAT_ITEM_CHECKED, Range::ITEMS, Kind::BOOLEAN},
    {"cat_level", KEY_FORMAT_CAT_LEVEL, Range::CATS, Kind::NUMBER},
    {"cat_exp", KEY_FORMAT_CAT_EXP, Range::CATS, Kind::NUMBER},
    {"cat_ate_time", KEY_FORMAT_CAT_ATE_TIME, Range::CATS, Kind::TEXT},
};
constexpr const char* LOGIN_BONUS = "login_bonus";

std::vector<int> idsOf(Range range) {
    std::vector<int> ids;
    if (range == Range::PLOTS) {
        for (int field = 1; field <= FIELD_COUNT; ++field)
            ids.push_back(field);
        return ids;
    }
    GameData* data = GameData::getInstance();
    const engine::ValueVector records = range == Range::CATS    ? data->getCats()
                                        : range == Range::ITEMS ? data->getItems()
                                                                : data->getFriends();
    for (const engine::Value& record : records) {
        const engine::ValueMap& fields = record.asValueMap();
        auto id = fields.find("id");
        if (id != fields.end())
            ids.push_back(id->second.asInt());
    }
    return ids;
}

picojson::value exportedValue(UserData& user, const GroupMember& group, const std::string& key,
                              int id) {
    if (group.range == Range::ITEMS && group.kind == Kind::NUMBER)
        return number(user.getItemNumber(id));
    switch (group.kind) {
        case Kind::NUMBER:
            return number(store()->getIntegerForKey(key));
        case Kind::BOOLEAN:
            return picojson::value(store()->getBoolForKey(key));
        case Kind::TEXT:
            break;
    }
    return picojson::value(store()->getStringForKey(key));
}

// An album text as it may be stored: its names that may be photos', in their order.
std::string photoNamesOf(const std::string& album) {
    std::string kept;
    for (const std::string& name : UserData::split(album, ',')) {
        if (!UserData::isPhotoName(name))
            continue;
        if (!kept.empty())
            kept += ',';
        kept += name;
    }
    return kept;
}

void importGroup(const GroupMember& group, const picojson::object& members) {
    for (const auto& [name, value] : members) {
        // Other names are not written, so a document cannot reach the balances, the
        // identifier or the transfer keys around their own rules.
        if (!hasKind(value, group.kind) || !UserData::isGroupKey(name, group.keyFormat))
            continue;
        switch (group.kind) {
            case Kind::NUMBER: {
                int stored = toInt(value);
                // Counts of things owned or befriended never go below zero.
                if (group.range == Range::ITEMS || group.range == Range::FRIENDS)
                    stored = std::max(stored, 0);
                store()->setIntegerForKey(name, stored);
                break;
            }
            case Kind::BOOLEAN:
                store()->setBoolForKey(name, value.get<bool>());
                break;
            case Kind::TEXT:
                // An album never names a file that is not a photo, such as the store.
                store()->setStringForKey(name, group.keyFormat == KEY_FORMAT_ALBUM
                                                   ? photoNamesOf(value.get<std::string>())
                                                   : value.get<std::string>());
                break;
        }
    }
}

bool isDateText(const std::string& name) {
    return !name.empty() && name.size() <= 16 &&
           name.find_first_not_of("0123456789") == std::string::npos;
}

// The dates of the 30 days ending with the corrected now, in local calendar time.
picojson::object loginBonusDays(const UserData& user) {
    const int64_t now =
        engine::Clock::getInstance().nowSeconds() + GameData::getInstance()->getTimeDiff();
    picojson::object days;
    for (int step = 0; step < LOGIN_BONUS_DAYS; ++step) {
        const time_t moment = static_cast<time_t>(now - step * SECONDS_PER_DAY);
        struct tm local {};
        localtime_r(&moment, &local);
        char date[32];
        std::snprintf(date, sizeof date, "%d%.2d%.2d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday);
        days[date] = picojson::value(user.hasLoginBonusGot(date));
    }
    return days;
}

// A file of the staging folder, written without syncing it: a killed export is made again
// from the start, and only the finished archive needs to be durable.
bool writeStaged(const std::string& bytes, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

// A photo in the staging folder: a second name for the file where the folder allows it (photos
// are only ever replaced by a rename, never written in place), else a copy.
bool stagePhoto(const std::string& source, const std::string& target) {
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    std::string bytes;
    if (!files()->getContents(source, &bytes))
        bytes.clear();
    return writeStaged(bytes, target);
}

// Makes a finished rename in the folder durable.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the album photos into the export folder; a missing photo becomes an empty file. A
// name that is not a bare file name is neither read nor copied.
bool copyPhotos(const std::string& album, const std::string& writable, const std::string& folder) {
    for (const std::string& name : UserData::split(album, ',')) {
        // The stored settings share the writable folder with the photos.
        if (!UserData::isPhotoName(name))
            continue;
        if (!stagePhoto(writable + name, folder + name))
            return false;
    }
    return true;
}

// The document, with the photos copied as "albums" is read.
bool buildDocument(UserData& user, const std::string& writable, const std::string& folder,
                   picojson::object* document) {
    for (const PlainMember& member : PLAIN_MEMBERS)
        (*document)[member.name] = member.read(user);
    for (const GroupMember& group : GROUP_MEMBERS) {
        picojson::object members;
        for (int id : idsOf(group.range)) {
            const std::string key = keyFor(group.keyFormat, id);
            members[key] = exportedValue(user, group, key, id);
            if (group.keyFormat == KEY_FORMAT_ALBUM &&
                !copyPhotos(members[key].get<std::string>(), writable, folder))
                return false;
        }
        (*document)[group.name] = picojson::value(std::move(members));
    }
    (*document)[LOGIN_BONUS] = picojson::value(loginBonusDays(user));
    return true;
}

// Builds the document as picojson's own context does, except that a number beyond the range
// of a double (valid JSON, "1e400") is held at the largest finite value, where picojson's
// context would throw. Depth is bounded by jsonDepthWithin beforehand.
class DocumentContext {
public:
    explicit DocumentContext(picojson::value* out) : _out(out) {}
    bool set_null() {
        *_out = picojson::value();
        return true;
    }
    bool set_bool(bool flag) {
        *_out = picojson::value(flag);
        return true;
    }
    bool set_number(double number) {
        const double largest = std::numeric_limits<double>::max();
        *_out = picojson::value(std::isnan(number) ? 0.0 : std::clamp(number, -largest, largest));
        return true;
    }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in) {
        *_out = picojson::value(picojson::string_type, false);
        return picojson::_parse_string(_out->get<std::string>(), in);
    }
    bool parse_array_start() {
        *_out = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t) {
        picojson::array& items = _out->get<picojson::array>();
        items.push_back(picojson::value());
        DocumentContext item(&items.back());
        return picojson::_parse(item, in);
    }
    bool parse_array_stop(size_t) { return true; }
    bool parse_object_start() {
        *_out = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        DocumentContext member(&_out->get<picojson::object>()[key]);
        return picojson::_parse(member, in);
    }
    bool parse_object_stop() { return true; }

private:
    picojson::value* _out;
};

bool parseObject(const std::string& text, picojson::value* root) {
    if (!engine::documents::jsonDepthWithin(text, UserData::BACKUP_JSON_DEPTH_LIMIT))
        return false;
    std::string error;
    DocumentContext context(root);
    auto end = picojson::_parse(context, text.begin(), text.end(), &error);
    if (!error.empty())
        return false;
    // Only white space may follow the value.
    if (std::any_of(end, text.end(),
                    [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; }))
        return false;
    return root->is<picojson::object>();
}

}  // namespace

std::string UserData::exportData() {
    if (GameData::getInstance()->getDateString().empty())
        return "";
    const std::string writable = files()->getWritablePath();
    const std::string folder = writable + BACKUP_FOLDER + "/";
    const std::string archive = writable + BACKUP_ARCHIVE;
    // Built beside the real names and renamed into place once complete, so a half-done export
    // never leaves a folder or an archive that looks finished.
    const std::string staging = writable + BACKUP_STAGING_FOLDER + "/";
    const std::string stagingArchive = writable + BACKUP_STAGING_ARCHIVE;
    removeBackup();
    // Leftovers of an export that stopped half way.
    files()->removeDirectory(staging);
    files()->removeFile(stagingArchive);
    if (!files()->createDirectory(staging))
        return "";

    picojson::object document;
    const bool built =
        buildDocument(*this, writable, staging, &document) &&
        writeStaged(picojson::value(document).serialize(), staging + BACKUP_DOCUMENT) &&
        files()->renameFile(staging, folder);
    if (!built) {
        files()->removeDirectory(staging);
        return "";
    }
    if (!zip(folder, stagingArchive) || !files()->renameFile(stagingArchive, archive)) {
        files()->removeFile(stagingArchive);
        return "";
    }
    // The archive was synced when packed; this makes its name durable.
    syncFolder(writable);
    return archive;
}

int UserData::removeBackup() {
    const std::string writable = files()->getWritablePath();
    int removed = 0;
    const std::string folder = writable + BACKUP_FOLDER + "/";
    if (files()->isDirectoryExist(folder) && files()->removeDirectory(folder))
        ++removed;
    if (files()->isFileExist(writable + BACKUP_ARCHIVE) &&
        files()->removeFile(writable + BACKUP_ARCHIVE))
        ++removed;
    return removed;
}

bool UserData::importData(const std::string& json) {
    picojson::value root;
    if (!parseObject(json, &root))
        return false;
    const picojson::object& document = root.get<picojson::object>();
    engine::SettingsStore::Batch oneCommit;
    for (const PlainMember& member : PLAIN_MEMBERS) {
        auto found = document.find(member.name);
        if (found != document.end() && hasKind(found->second, member.kind))
            member.apply(*this, found->second);
    }
    for (const GroupMember& group : GROUP_MEMBERS) {
        auto found = document.find(group.name);
        if (found != document.end() && found->second.is<picojson::object>())
            importGroup(group, found->second.get<picojson::object>());
    }
    auto bonus = document.find(LOGIN_BONUS);
    if (bonus != document.end() && bonus->second.is<picojson::object>()) {
        for (const auto& [date, got] : bonus->second.get<picojson::object>()) {
            if (got.is<bool>() && got.get<bool>() && isDateText(date))
                setLoginBonusGot(date);
        }
    }
    ++_importCount;
    return true;
}

bool UserData::zip(const std::string& folder, const std::string& archive) {
    return zipper::packFolder(folder, archive);
}

bool UserData::unzip(const std::string& archive, const std::string& destination,
                     const std::string& password) {
    zipper::UnpackLimits limits;
    limits.maxEntryBytes = BACKUP_ENTRY_BYTES_LIMIT;
    limits.maxTotalBytes = BACKUP_TOTAL_BYTES_LIMIT;
    limits.maxEntries = BACKUP_ENTRY_COUNT_LIMIT;
    // The restore unpacks into the writable folder: the stored settings there (with their
    // journal files) are not the archive's to replace.
    limits.reservedPrefixes = {engine::SettingsStore::FILE_NAME};
    return zipper::unpackArchive(archive, destination, password, limits);
}

}  // namespace kz
