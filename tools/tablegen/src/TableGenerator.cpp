/*
 * Turns one JSON master description into game tables per language and writes them out as property
 * lists. Loading runs as a pipeline: the language list is read first, then each table is checked
 * against its key list and held as records, then ids that point from one table to another are
 * resolved, and last the records are flattened into one vector per language. The first failure
 * stops the pipeline and leaves a message in the error string. Later stages index and dereference
 * without checks of their own, relying on what earlier stages have refused, so the order of the
 * stages matters. Writing is a separate step that reads only the finished tables.
 */
#include "TableGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

namespace tablegen {
namespace {

// Decides both what JSON is accepted and where the value is stored: TEXT fills Field::texts, the
// other three fill Field::common.
enum class Kind { INT, BOOL, STRING, TEXT };

// Describes one permitted key of a record. defaultValue is used only for an INT key that is not
// required; a missing optional key of another kind gets no entry in the record.
struct KeySpec {
    const char* key;
    Kind kind;
    bool required;
    int defaultValue;
};

// The three cat ids default to 0, which checkReferences takes as "no cat", so an item that is not
// a seed can simply leave them out.
const std::vector<KeySpec> ITEM_KEYS = {
    {"id", Kind::INT, true, 0},
    {"type", Kind::INT, true, 0},
    {"name", Kind::TEXT, true, 0},
    {"detail", Kind::TEXT, true, 0},
    {"filename", Kind::STRING, true, 0},
    {"price", Kind::INT, true, 0},
    {"need_purchase", Kind::BOOL, true, 0},
    // Seeds and foods only; every item carries them so that no reader finds a key missing.
    {"phase1", Kind::INT, false, 0},
    {"water", Kind::INT, false, 0},
    {"normal_cat_id", Kind::INT, false, 0},
    {"rare_cat_id", Kind::INT, false, 0},
    {"special_cat_id", Kind::INT, false, 0},
    {"rare_percentage", Kind::INT, false, 0},
    {"special_percentage", Kind::INT, false, 0},
    {"be_friend_percentage", Kind::INT, false, 0},
};

// The "kitty" member is not listed here because it is a nested object; readTables lets it through
// as an extra key and reads it with KITTY_KEYS.
const std::vector<KeySpec> CAT_KEYS = {
    {"id", Kind::INT, true, 0},
    {"name", Kind::TEXT, true, 0},
    {"filename", Kind::STRING, true, 0},
    {"no_picture_filename", Kind::STRING, true, 0},
    {"rare", Kind::INT, true, 0},
    {"character", Kind::TEXT, true, 0},
    {"phase2", Kind::INT, true, 0},
    {"phase3", Kind::INT, true, 0},
    {"water", Kind::INT, true, 0},
    {"phase1_frame_number", Kind::INT, true, 0},
    {"phase2_frame_number", Kind::INT, true, 0},
    {"phase3_frame_number", Kind::INT, true, 0},
    {"reverse_frame_number", Kind::INT, false, 0},
    {"animation_pattern", Kind::INT, false, 0},
    {"crop_min", Kind::INT, true, 0},
    {"crop_max", Kind::INT, true, 0},
    {"need_exp", Kind::INT, true, 0},
    {"friend_id", Kind::INT, true, 0},
};

// There is no "id" here: readTables copies it from the cat, and a kitty that brings its own is
// refused as having an unknown key.
const std::vector<KeySpec> KITTY_KEYS = {
    {"name", Kind::TEXT, true, 0},
    {"character", Kind::TEXT, true, 0},
    {"filename", Kind::STRING, true, 0},
};

const std::vector<KeySpec> FRIEND_KEYS = {
    {"id", Kind::INT, true, 0},
    {"name", Kind::TEXT, true, 0},
    {"character", Kind::TEXT, true, 0},
    {"filename", Kind::STRING, true, 0},
    {"frame_number", Kind::INT, true, 0},
    {"appearance_percentage", Kind::INT, true, 0},
    {"catch_percentage", Kind::INT, true, 0},
};

// An absent "item_id" is stored as 0.
const std::vector<KeySpec> THEME_KEYS = {
    {"id", Kind::INT, true, 0},          {"name", Kind::TEXT, true, 0},
    {"filename", Kind::STRING, true, 0}, {"friend_id", Kind::INT, true, 0},
    {"need_number", Kind::INT, true, 0}, {"item_id", Kind::INT, false, 0},
};

// "name" is optional TEXT, so its absence leaves the record without that entry; nameHouseThemes
// tests for exactly this.
const std::vector<KeySpec> HOUSE_THEME_KEYS = {
    {"id", Kind::INT, true, 0},
    {"filename", Kind::STRING, true, 0},
    {"item_id", Kind::INT, true, 0},
    {"name", Kind::TEXT, false, 0},  // only for a room that no item gives
};

// The tables read directly from the master. "kitties" is missing because its records are built
// while the cats are read. A name added here also needs a branch in keysOf.
const char* const MASTER_TABLES[] = {"items", "cats", "friends", "themes", "house_themes"};
// Compared as a sorted set, so the order here carries no meaning; text arrays follow the order of
// the master's own list.
const char* const KNOWN_LANGUAGES[] = {"ja", "tc", "sc", "en"};
const char NAME_BREAK = '|';
const int SEED_TYPE = 1;
const int ROOM_TYPE = 3;

// One value of a master record: the same in every language, or one text per language.
struct Field {
    // Tells which of the two members below holds the value; languageTables picks by it.
    Kind kind = Kind::INT;
    engine::Value common;
    // Filled only for Kind::TEXT, with one entry per language at the same index as the tag in the
    // language list.
    std::vector<std::string> texts;
};
using Record = std::map<std::string, Field>;

// Any name not tested here falls through to the house theme keys, so it should be called only with
// names from MASTER_TABLES.
const std::vector<KeySpec>& keysOf(const std::string& table) {
    if (table == "items")
        return ITEM_KEYS;
    if (table == "cats")
        return CAT_KEYS;
    if (table == "friends")
        return FRIEND_KEYS;
    if (table == "themes")
        return THEME_KEYS;
    return HOUSE_THEME_KEYS;
}

// The wording completes the "must be ..." message of readRecord.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::INT:
            return "an integer";
        case Kind::BOOL:
            return "true or false";
        case Kind::STRING:
            return "a string";
        case Kind::TEXT:
            return "an array of one text per language";
    }
    return "";
}

// The key must be present, since at() throws otherwise. That holds for every INT key of a table's
// list, because readRecord either demands the key or stores its default.
int intOf(const Record& record, const char* key) {
    return record.at(key).common.asInt();
}

// Gives the zero-based position for messages, such as "items[3]" for the fourth item.
std::string where(const std::string& table, size_t index) {
    return table + "[" + std::to_string(index) + "]";
}

// Checks JSON objects against a key list and converts them to records. It keeps only the language
// count, which every TEXT array has to match.
class Reader {
public:
    explicit Reader(size_t languageCount) : _languageCount(languageCount) {}

    // Returns false at the first problem with the reason in error; the record may then be partly
    // filled and is to be dropped. extraKeys names members that are tolerated but not stored,
    // which the caller reads itself.
    bool readRecord(const rapidjson::Value& json, const std::vector<KeySpec>& keys,
                    const std::string& context, Record* record, std::string* error,
                    const std::set<std::string>& extraKeys = {}) const {
        if (!json.IsObject()) {
            *error = context + " is not an object";
            return false;
        }
        // Unknown keys are refused before anything is read, so a misspelt optional key is reported
        // instead of silently getting its default.
        for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member) {
            const std::string key = member->name.GetString();
            if (!isKnown(keys, key) && extraKeys.count(key) == 0) {
                *error = context + " has the unknown key \"" + key + "\"";
                return false;
            }
        }
        for (const KeySpec& spec : keys) {
            auto member = json.FindMember(spec.key);
            if (member == json.MemberEnd()) {
                if (spec.required) {
                    *error = context + " lacks \"" + spec.key + "\"";
                    return false;
                }
                // Storing the default gives each record the full set of INT keys, which intOf
                // depends on and which puts those keys in the output as well.
                if (spec.kind == Kind::INT) {
                    (*record)[spec.key] = Field{Kind::INT, engine::Value(spec.defaultValue), {}};
                }
                continue;
            }
            Field field;
            // The value goes into a local field first, so one that fails halfway through its texts
            // never reaches the record.
            if (!readField(member->value, spec.kind, &field)) {
                *error = context + " \"" + spec.key + "\" must be " + kindName(spec.kind);
                return false;
            }
            (*record)[spec.key] = std::move(field);
        }
        return true;
    }

private:
    static bool isKnown(const std::vector<KeySpec>& keys, const std::string& key) {
        for (const KeySpec& spec : keys) {
            if (key == spec.key)
                return true;
        }
        return false;
    }

    bool readField(const rapidjson::Value& json, Kind kind, Field* field) const {
        field->kind = kind;
        switch (kind) {
            case Kind::INT:
                // IsInt accepts only whole numbers that fit in an int; 5.0 or 3000000000 fails.
                if (!json.IsInt())
                    return false;
                field->common = engine::Value(json.GetInt());
                return true;
            case Kind::BOOL:
                if (!json.IsBool())
                    return false;
                field->common = engine::Value(json.GetBool());
                return true;
            case Kind::STRING:
                // An empty string counts as a mistake, just like a wrong type.
                if (!json.IsString() || json.GetStringLength() == 0)
                    return false;
                field->common = engine::Value(std::string(json.GetString()));
                return true;
            case Kind::TEXT:
                // The length must match exactly, because languageTables later indexes texts by
                // language without a bounds check. With four languages, an array of three texts is
                // refused.
                if (!json.IsArray() || json.Size() != _languageCount)
                    return false;
                for (const auto& text : json.GetArray()) {
                    if (!text.IsString() || text.GetStringLength() == 0)
                        return false;
                    field->texts.emplace_back(text.GetString());
                }
                return true;
        }
        return false;
    }

    size_t _languageCount;
};

// "about 8 minutes" and its kin; whole minutes below an hour and a half, else whole hours.
std::string durationText(const std::string& language, int seconds) {
    char buffer[64];
    // 5399 seconds still reads as 90 minutes, while 5400 is 1.5 hours and rounds to 2. The hour
    // branch therefore never yields 1 and needs no English singular.
    if (seconds < 5400) {
        // Rounds to the nearest minute but never shows zero: 480 seconds give 8, and 20 seconds
        // round to 0 and are raised to 1.
        const int minutes = std::max(1, static_cast<int>(std::lround(seconds / 60.0)));
        if (language == "ja")
            std::snprintf(buffer, sizeof buffer, "約%d分", minutes);
        else if (language == "tc")
            std::snprintf(buffer, sizeof buffer, "大約%d分鐘", minutes);
        else if (language == "sc")
            std::snprintf(buffer, sizeof buffer, "大约%d分钟", minutes);
        else
            std::snprintf(buffer, sizeof buffer,
                          minutes == 1 ? "about %d minute" : "about %d minutes", minutes);
    } else {
        const int hours = static_cast<int>(std::lround(seconds / 3600.0));
        if (language == "ja")
            std::snprintf(buffer, sizeof buffer, "約%d時間", hours);
        else if (language == "tc")
            std::snprintf(buffer, sizeof buffer, "大約%d個小時", hours);
        else if (language == "sc")
            std::snprintf(buffer, sizeof buffer, "大约%d个小时", hours);
        else
            std::snprintf(buffer, sizeof buffer, "about %d hours", hours);
    }
    return buffer;
}

// Builds the whole sentence per language, because word order differs. In English, a seed named
// "Bean" and 480 seconds give "Grows from the Bean in about 8 minutes." Any tag other than ja, tc
// or sc gets English.
std::string growthText(const std::string& language, const std::string& seedName, int seconds) {
    const std::string duration = durationText(language, seconds);
    if (language == "ja")
        return seedName + "から" + duration + "で育つよ。";
    if (language == "tc")
        return "從" + seedName + "長出來，需要" + duration + "。";
    if (language == "sc")
        return "从" + seedName + "长出来，需要" + duration + "。";
    return "Grows from the " + seedName + " in " + duration + ".";
}

// Produces the one-line form: "Snow|Cat" becomes "Snow Cat" in English and loses the mark without
// a space elsewhere. Going byte by byte works for UTF-8, since an ASCII character never occurs
// inside a multibyte sequence.
std::string withoutBreaks(const std::string& name, const std::string& language) {
    std::string result;
    for (char c : name) {
        if (c != NAME_BREAK)
            result += c;
        else if (language == "en")
            result += ' ';
    }
    return result;
}

// Keeps the break but writes it as one backslash character, so the length is unchanged;
// languageTables stores the result as "name2".
std::string withBackslashBreaks(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        if (c == NAME_BREAK)
            c = '\\';
    }
    return result;
}

// The first seed in table order that grows the cat: as its normal cat, else as its rare cat,
// else as its special cat; a rare-1 cat also comes from a seed without a normal cat.
const Record* seedFor(const Record& cat, const std::vector<Record>& items) {
    const int catId = intOf(cat, "id");
    // The key loop is outside the item loop, so the role outranks table order: a later seed with
    // this cat as its normal cat wins over an earlier one that has it as its rare cat.
    for (const char* key : {"normal_cat_id", "rare_cat_id", "special_cat_id"}) {
        for (const Record& item : items) {
            if (intOf(item, "type") == SEED_TYPE && intOf(item, key) == catId)
                return &item;
        }
    }
    // Reached only when no seed names the cat. The pointer returned here and above refers into
    // items and stays valid only while that vector is unchanged.
    if (intOf(cat, "rare") == 1) {
        for (const Record& item : items) {
            if (intOf(item, "type") == SEED_TYPE && intOf(item, "normal_cat_id") == 0)
                return &item;
        }
    }
    return nullptr;
}

// Returns the first match or null. readTables refuses repeated ids within a table, so there is at
// most one match there.
const Record* findById(const std::vector<Record>& records, int id) {
    for (const Record& record : records) {
        if (intOf(record, "id") == id)
            return &record;
    }
    return nullptr;
}

using Master = std::map<std::string, std::vector<Record>>;

// Every language of the game exactly once.
bool readLanguages(const rapidjson::Document& document, std::vector<std::string>* languages,
                   std::string* error) {
    // Starts afresh so that a second load does not append to the tags of the first.
    languages->clear();
    if (document.HasMember("languages") && document["languages"].IsArray()) {
        for (const auto& tag : document["languages"].GetArray()) {
            if (tag.IsString())
                languages->emplace_back(tag.GetString());
        }
    }
    // Sorting copies lets the master list its languages in any order, while the caller's list
    // keeps that order for indexing texts. A missing or repeated tag makes the sorted lists
    // differ, and so does an absent "languages", which leaves the list empty.
    std::vector<std::string> sorted = *languages;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> known(std::begin(KNOWN_LANGUAGES), std::end(KNOWN_LANGUAGES));
    std::sort(known.begin(), known.end());
    if (sorted != known) {
        *error = "\"languages\" must name ja, tc, sc and en once each";
        return false;
    }
    return true;
}

// The master tables with their keys checked; each cat's kitten goes to "kitties".
bool readTables(const rapidjson::Document& document, size_t languageCount, Master* master,
                std::string* error) {
    const Reader reader(languageCount);
    // This reference stays valid while the loop adds other tables, because inserting into a
    // std::map does not move existing elements.
    std::vector<Record>& kitties = (*master)["kitties"];
    for (const char* name : MASTER_TABLES) {
        if (!document.HasMember(name) || !document[name].IsArray()) {
            *error = std::string("master lacks the table \"") + name + "\"";
            return false;
        }
        const bool isCats = std::string(name) == "cats";
        const std::set<std::string> extraKeys =
            isCats ? std::set<std::string>{"kitty"} : std::set<std::string>{};
        std::vector<Record>& records = (*master)[name];
        std::set<int> ids;
        for (const auto& json : document[name].GetArray()) {
            // Each accepted record is appended before the next is read, so the current size is the
            // index of this one.
            const std::string context = where(name, records.size());
            Record record;
            if (!reader.readRecord(json, keysOf(name), context, &record, error, extraKeys)) {
                return false;
            }
            // Uniqueness is checked per table; the same id may appear in two different tables.
            // insert reports false in second when the id was already there.
            if (!ids.insert(intOf(record, "id")).second) {
                *error = context + " repeats the id " + std::to_string(intOf(record, "id"));
                return false;
            }
            if (isCats) {
                Record kitty;
                if (!json.HasMember("kitty")) {
                    *error = context + " lacks its \"kitty\"";
                    return false;
                }
                if (!reader.readRecord(json["kitty"], KITTY_KEYS, context + ".kitty", &kitty,
                                       error)) {
                    return false;
                }
                // Gives the kitten its cat's id, so the two tables can be matched by id as well as
                // by position.
                kitty["id"] = record.at("id");
                kitties.push_back(std::move(kitty));
            }
            records.push_back(std::move(record));
        }
    }
    return true;
}

// Seeds name existing cats, cats existing friends and some seed, themes existing friends.
bool checkReferences(const Master& master, std::string* error) {
    const std::vector<Record>& items = master.at("items");
    const std::vector<Record>& cats = master.at("cats");
    const std::vector<Record>& friends = master.at("friends");
    for (size_t i = 0; i < items.size(); ++i) {
        for (const char* key : {"normal_cat_id", "rare_cat_id", "special_cat_id"}) {
            const int catId = intOf(items[i], key);
            // 0 means the seed has no cat in this role. The check covers every item, whatever its
            // type.
            if (catId != 0 && findById(cats, catId) == nullptr) {
                *error = where("items", i) + " \"" + key + "\" names the missing cat " +
                         std::to_string(catId);
                return false;
            }
        }
    }
    for (size_t i = 0; i < cats.size(); ++i) {
        // Unlike a theme, a cat has no "none" value: even a friend_id of 0 must match a friend.
        if (findById(friends, intOf(cats[i], "friend_id")) == nullptr) {
            *error = where("cats", i) + " \"friend_id\" names a missing friend";
            return false;
        }
        // Asks the same function that later supplies the growth text, so a cat that passes here
        // will find its seed there too.
        if (seedFor(cats[i], items) == nullptr) {
            *error = where("cats", i) + " grows from no seed";
            return false;
        }
    }
    const std::vector<Record>& themes = master.at("themes");
    for (size_t i = 0; i < themes.size(); ++i) {
        const int friendId = intOf(themes[i], "friend_id");
        // Zero and negative ids are let through as themes without a friend.
        if (friendId > 0 && findById(friends, friendId) == nullptr) {
            *error = where("themes", i) + " \"friend_id\" names a missing friend";
            return false;
        }
    }
    return true;
}

// A room's house theme takes the room item's name; only the theme without an item has its own.
bool nameHouseThemes(Master* master, std::string* error) {
    const std::vector<Record>& items = master->at("items");
    std::vector<Record>& houseThemes = master->at("house_themes");
    for (size_t i = 0; i < houseThemes.size(); ++i) {
        Record& theme = houseThemes[i];
        const int itemId = intOf(theme, "item_id");
        // Taken before any name is filled in, so it tells whether the master itself gave one.
        const bool named = theme.count("name") > 0;
        if (itemId == 0) {
            if (!named) {
                *error = where("house_themes", i) + " has no item and needs its own \"name\"";
                return false;
            }
            continue;
        }
        const Record* item = findById(items, itemId);
        // A theme with an item may not carry its own name as well, which leaves the item as the
        // single source of the text.
        if (item == nullptr || intOf(*item, "type") != ROOM_TYPE || named) {
            *error = where("house_themes", i) + " must name a room item and take its name";
            return false;
        }
        // Copies the whole field, so the theme receives the name in every language at once.
        theme["name"] = item->at("name");
    }
    return true;
}

// One table in every language, with the cats' derived texts.
std::vector<engine::ValueVector> languageTables(const std::string& name, const Master& master,
                                                const std::vector<std::string>& languages) {
    const std::vector<Record>& items = master.at("items");
    std::vector<engine::ValueVector> perLanguage(languages.size());
    for (size_t language = 0; language < languages.size(); ++language) {
        const std::string& tag = languages[language];
        for (const Record& record : master.at(name)) {
            engine::ValueMap out;
            for (const auto& [key, field] : record) {
                // Flattens each field to one plain value: the text for this language, or the
                // common value that is repeated in all of them.
                out[key] =
                    field.kind == Kind::TEXT ? engine::Value(field.texts[language]) : field.common;
            }
            if (name == "cats") {
                const std::string& shown = record.at("name").texts[language];
                // Replaces the raw name copied by the loop above, which still holds the break
                // marks; both forms are made from the untouched record.
                out["name"] = engine::Value(withoutBreaks(shown, tag));
                out["name2"] = engine::Value(withBackslashBreaks(shown));
                const Record& seed = *seedFor(record, items);
                // The first phase belongs to the seed and the other two to the cat. For example,
                // 60 + 120 + 300 gives 480 seconds, shown as about 8 minutes.
                const int seconds =
                    intOf(seed, "phase1") + intOf(record, "phase2") + intOf(record, "phase3");
                out["growth"] =
                    engine::Value(growthText(tag, seed.at("name").texts[language], seconds));
            }
            perLanguage[language].emplace_back(std::move(out));
        }
    }
    return perLanguage;
}

}  // namespace

// Sets which tables load builds and writeAll writes: the five of the master plus the derived
// "kitties". Each name must be a key of the master map, as languageTables looks it up with at().
const std::vector<std::string>& TableGenerator::tableNames() {
    static const std::vector<std::string> names = {"items",  "cats",    "friends",
                                                   "themes", "kitties", "house_themes"};
    return names;
}

// An unknown name or a language index out of range gives a shared empty table instead of an error.
// A reference to a real table lasts only until the next successful load.
const engine::ValueVector& TableGenerator::table(const std::string& name, size_t language) const {
    static const engine::ValueVector empty;
    auto found = _tables.find(name);
    if (found == _tables.end() || language >= found->second.size())
        return empty;
    return found->second[language];
}

bool TableGenerator::load(const std::string& masterJson, std::string* error) {
    rapidjson::Document document;
    document.Parse(masterJson.c_str(), masterJson.size());
    if (document.HasParseError()) {
        *error = std::string("master is not JSON: ") +
                 rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                 std::to_string(document.GetErrorOffset());
        return false;
    }
    if (!document.IsObject()) {
        *error = "master is not an object";
        return false;
    }
    Master master;
    // The order is needed: readLanguages fills _languages, whose size readTables uses to check the
    // text arrays, and the last two steps need the tables. Short-circuiting keeps the first error
    // message.
    if (!readLanguages(document, &_languages, error) ||
        !readTables(document, _languages.size(), &master, error) ||
        !checkReferences(master, error) || !nameHouseThemes(&master, error)) {
        return false;
    }
    // The old tables are dropped only now that every check has passed, so a failed load does not
    // touch _tables.
    _tables.clear();
    for (const std::string& name : tableNames()) {
        _tables[name] = languageTables(name, master, _languages);
    }
    return true;
}

// Uses what load has stored; before any load there are no languages, so it writes nothing and
// returns true. It stops at the first failure, and files written up to then remain.
bool TableGenerator::writeAll(const std::string& root, std::string* error) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (size_t language = 0; language < _languages.size(); ++language) {
        // The trailing slash matters because the file name is appended directly, giving for
        // instance root/data-en/cats.plist.
        const std::string folder = root + "/data-" + _languages[language] + "/";
        if (!files->createDirectory(folder)) {
            *error = "cannot create " + folder;
            return false;
        }
        for (const std::string& name : tableNames()) {
            const std::string path = folder + name + ".plist";
            if (!engine::PropertyList::writeFile(engine::Value(table(name, language)), path)) {
                *error = "cannot write " + path;
                return false;
            }
        }
    }
    return true;
}

}  // namespace tablegen
