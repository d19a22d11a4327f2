#pragma once

#include <ctime>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include "kz/SceneID.h"

namespace kz {

// The game's static tables in the language in force, the server clock and the event settings
// of the news file, the last scene, and the small helpers around them (number and time texts,
// random identifiers, the transfer token, the text cipher).
class GameData : public engine::Ref {
public:
    // Created and initialised on first use, then kept for the life of the process.
    static GameData* getInstance();
    // Drops the singleton, so that the next getInstance() starts afresh (tests that need a
    // fresh launch use it; the game itself never does).
    static void destroyInstance();

    // Sets the search paths for the stored language and reads the six tables anew. Runs again
    // after a data restore; the clock, event and scene fields are left as they are.
    bool init();

    // Whole tables, as copies.
    engine::ValueVector getItems() const { return _items; }
    engine::ValueVector getCats() const { return _cats; }
    engine::ValueVector getFriends() const { return _friends; }
    engine::ValueVector getThemes() const { return _themes; }
    engine::ValueVector getKitties() const { return _kitties; }
    engine::ValueVector getHouseThemes() const { return _houseThemes; }

    // The first record with that id, or an empty map.
    engine::ValueMap getItemData(int id) const;
    engine::ValueMap getCatData(int id) const;
    engine::ValueMap getFriendData(int id) const;
    engine::ValueMap getThemeData(int id) const;
    engine::ValueMap getKittyData(int id) const;
    engine::ValueMap getHouseThemeData(int id) const;
    // The first cat, or field theme, whose "friend_id" is friendId, or an empty map.
    engine::ValueMap getCatDataForFriend(int friendId) const;
    engine::ValueMap getThemeDataForFriend(int friendId) const;
    // 0-based position of the first record with that id, or -1.
    int getCatOrder(int id) const;
    int getFriendOrder(int id) const;
    int getThemeOrder(int id) const;
    int getHouseThemeOrder(int id) const;
    // Item records of type 1 (seeds) and 2 (foods), in table order.
    engine::ValueVector getSeeds() const;
    engine::ValueVector getFoods() const;

    static bool isNewItem(int id);
    // The header's short form of a count ("1.50K", "1.2万").
    static std::string convertNumToStr(long n);

    SceneID getLastSceneID() const { return _lastScene; }
    void setLastSceneID(SceneID scene) { _lastScene = scene; }

    // Server date ("20171225"; empty while unknown) and server time minus device time.
    const std::string& getDateString() const { return _dateString; }
    void setDateString(const std::string& date) { _dateString = date; }
    long getTimeDiff() const { return _timeDiff; }
    void setTimeDiff(long seconds) { _timeDiff = seconds; }
    // Device time corrected by the server clock, in Unix seconds.
    long getCorrectedTime() const;

    // News and event settings of the news file.
    int getNewsVersion() const { return _newsVersion; }
    void setNewsVersion(int version) { _newsVersion = version; }
    bool getHasNews() const { return _hasNews; }
    void setHasNews(bool hasNews) { _hasNews = hasNews; }
    bool getForceEventLabel() const { return _forceEventLabel; }
    void setForceEventLabel(bool force) { _forceEventLabel = force; }
    long getEventBeginTime() const { return _eventBeginTime; }
    void setEventBeginTime(long time) { _eventBeginTime = time; }
    long getEventEndTime() const { return _eventEndTime; }
    void setEventEndTime(long time) { _eventEndTime = time; }
    int getEventFriendId() const { return _eventFriendId; }
    void setEventFriendId(int friendId) { _eventFriendId = friendId; }
    int getEventFriendAppearancePercentage() const { return _eventFriendAppearancePercentage; }
    void setEventFriendAppearancePercentage(int percentage) {
        _eventFriendAppearancePercentage = percentage;
    }
    int getEventFriendCatchPercentage() const { return _eventFriendCatchPercentage; }
    void setEventFriendCatchPercentage(int percentage) { _eventFriendCatchPercentage = percentage; }

    // The server clock from the reply headers of the news request.
    bool parseHttpHeader(const std::string& headers);
    // The first "Date" header line, as it stands (a trailing CR included), or empty. The name
    // matches in any case: over HTTP/2 every name arrives in lower case.
    static std::string getHttpHeaderDate(const std::string& headers);
    // Reads "Date: Mon, 25 Dec 2017 12:00:00 GMT" (the name in any case); on failure the clock
    // falls back.
    bool parseDate(const std::string& line);
    // Seconds since 1970 of a UTC calendar time, whatever the device's time zone; a month
    // outside 0..11 carries into the year.
    static long my_timegm(struct tm* time);

    // Whether the corrected time lies in the event period, both ends included.
    bool isInEvent() const;
    static bool isIn2017FanEvent() { return false; }

    // Remaining-time text of the plot details.
    static std::string getTextFromSeconds(int seconds);

    // Random texts from the shared random engine.
    static std::string randomHexadecimal(unsigned n);
    static std::string randomString(unsigned n);
    // A fresh token for a data-transfer request.
    static std::string getAppToken();

    // The text cipher of the news file and stored values: XXTEA, then Base64. decrypt gives
    // the empty text for anything that is not this cipher's output.
    static std::string encrypt(const std::string& text);
    static std::string decrypt(const std::string& text);

    // The field theme a present code gives, or 0.
    static int getPresentFieldThemeId(const std::string& code);

private:
    GameData() = default;

    std::string _dateString;
    int _newsVersion = 0;
    bool _hasNews = false;
    bool _forceEventLabel = false;
    long _eventBeginTime = 0;
    long _eventEndTime = 0;
    long _timeDiff = 0;
    int _eventFriendId = 0;
    int _eventFriendAppearancePercentage = 0;
    int _eventFriendCatchPercentage = 0;
    engine::ValueVector _items;
    engine::ValueVector _cats;
    engine::ValueVector _friends;
    engine::ValueVector _themes;
    engine::ValueVector _kitties;
    engine::ValueVector _houseThemes;
    SceneID _lastScene = SceneID::MAIN;
};

}  // namespace kz
