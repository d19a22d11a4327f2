#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include "kz/UserDataKeys.h"

namespace kz {

// The player's state. Nearly nothing is held in memory: every getter reads the stored
// settings and every setter writes them at once, so all screens see one state and it
// survives a kill of the process.
class UserData : public engine::Ref {
public:
    static UserData* getInstance();
    // Drops the singleton (in-memory fields included); the next getInstance() starts over
    // on the stored settings as they are. For tests that need a fresh launch.
    static void destroyInstance();

    ~UserData() override;

    // Virtual operations, in their slot order.
    virtual bool init();
    virtual int getSelectedAlbumCatId() const;
    virtual void setSelectedAlbumCatId(int catId);
    virtual int getSelectedEcologyCatId() const;
    virtual void setSelectedEcologyCatId(int catId);
    virtual int getSelectedEcologyFriendId() const;
    virtual void setSelectedEcologyFriendId(int friendId);
    virtual bool getNeedFood() const;
    virtual void setNeedFood(bool needFood);
    virtual bool getShowHouseAd() const;
    virtual void setShowHouseAd(bool show);
    virtual engine::ValueVector getSeeds() const;
    virtual engine::ValueVector getFoods() const;
    virtual int getLanguageCode();
    virtual void setLanguageCode(int code);
    virtual bool getLogin() const;
    virtual void setLogin(bool checked);
    // What the garden reports once after a data transfer: nothing, the restore completed on
    // this device, or the pending transfer was cancelled here.
    static constexpr int RESTORE_STATE_NONE = 0;
    static constexpr int RESTORE_STATE_DONE = 1;
    static constexpr int RESTORE_STATE_CANCELLED = 2;
    virtual int getDataRestoreState() const;
    virtual void setDataRestoreState(int state);

    // Versions and identity.
    std::string getAppVersion() const;
    void setAppVersion(const std::string& version);
    // The plain identifier; created and stored enciphered on first call.
    std::string getUserId();

    // Currencies; a balance never goes below 0.
    int getSilver() const;
    void addSilver(int delta);
    int getGold() const;
    void addGold(int delta);

    // Items.
    int getItemNumber(int itemId) const;
    void addItemNumber(int itemId, int delta);
    void ADGiveFood(int itemId);
    bool didItemCheck(int itemId) const;
    void setItemChecked(int itemId);
    bool buyItem(engine::ValueMap itemRecord, int count);

    // Plots 1..8.
    int getSeedIdForField(int field) const;
    void setSeedIdForField(int field, int seedId);
    int getCatIdForField(int field) const;
    void setCatIdForField(int field, int catId);
    int getCatPhaseForField(int field) const;
    void setCatPhaseForField(int field, int phase);
    long getGrowthSecondsForField(int field) const;
    void setGrowthSecondsForField(int field, long seconds);
    int getWaterForField(int field) const;
    void setWaterForField(int field, int water);
    long getUpdateTimeForField(int field) const;
    void setUpdateTimeForField(int field, long time);
    long getGrowthFinishedTime(int field) const;
    void setGrowthFinishedTime(int field, long time);
    int getHasFriend(int field) const;
    void setHasFriend(int field, int state);
    bool hasFriend(int field) const;
    long getFriendDryTime(int field) const;
    void setFriendDryTime(int field, long time);
    int getExtraFriend(int field) const;
    void setExtraFriend(int field, int friendId);
    int getFriendComingSeconds(int field) const;
    void setFriendComingSeconds(int field, int seconds);
    int getFriendLeavingSeconds(int field) const;
    void setFriendLeavingSeconds(int field, int seconds);
    bool isSeedExist() const;
    bool isSeedWillGrow() const;
    // Queued: the plot's keys change when the main-thread task queue next runs.
    void resetFieldData(int field);

    // Cats.
    int getCatLevel(int catId);
    void setCatLevel(int catId, int level);
    int getCatExp(int catId) const;
    void setCatExp(int catId, int exp);
    long getCatAteTime(int catId) const;
    void setCatAteTime(int catId, long time);
    int getCatCropNumber(int catId) const;
    void addCatCropNumber(int catId);
    std::string getBestShot(int catId) const;
    void setBestShot(int catId, const std::string& fileName);

    // Friends.
    int getFriendNumber(int friendId) const;
    void setFriendNumber(int friendId, int number);
    void addFriend(int friendId);

    // Flags and settings ("sound" true means muted, "notification" true means off).
    bool hasTutorialDone() const;
    void setTutorialDone();
    bool hasHouseTutorialDone() const;
    void setHouseTutorialDone();
    bool isSilence() const;
    void setSilence(bool silence);
    bool isNotificationDisable() const;
    void setNotificationDisable(bool disable);
    bool hasReviewDone() const;
    void setReviewDone();
    int getThemeId() const;
    void setThemeId(int themeId);
    int getHouseThemeId() const;
    void setHouseThemeId(int themeId);
    int getNewsVersion() const;
    void setNewsVersion(int version);

    // Login bonus; `date` is eight digits, year, month and day.
    bool hasLoginBonusGot(const std::string& date) const;
    void setLoginBonusGot(const std::string& date);
    int getLoginDays() const;
    void setLoginDays(int days);

    // Timers.
    long getTimeForShopVideoAd() const;
    void setTimeForShopVideoAd(long time);
    long getUpdateTimeForHouse() const;
    void setUpdateTimeForHouse(long time);

    // Pending data transfer: "transfer_id" holds the transfer code, "transfer_code" the
    // auth code.
    std::string getDataTransferId() const;
    void setDataTransferId(const std::string& transferId);
    std::string getDataTransferCode() const;
    void setDataTransferCode(const std::string& code);

    // Whether a name may be a photo's: a plain file name that is neither the stored
    // settings' nor one of the data transfer's own. Albums, deletion, restores and the
    // camera go by it; the writable folder holds all of these side by side.
    static bool isPhotoName(const std::string& name);
    // The file name for a photo taken at `seconds`: "<seconds>.png", or "<seconds>-2.png",
    // "-3", ... when a file, an album or an earlier call of this launch has taken it.
    std::string newPhotoName(int64_t seconds);
    // Albums: photo file names relative to the writable folder, oldest first.
    bool savePhotos(int catId, const std::vector<std::string>& names);
    std::vector<std::string> getPhotos(int catId) const;
    bool savePhotoData(int catId, const std::string& path);
    std::string getPhotoName(int catId) const;
    void deletePhoto(int catId, const std::string& fileName);

    // House arrangement: twelve {"cat_id", "spot"} maps, redrawn after ten minutes.
    engine::ValueVector getHouseCats();

    // Field themes given by a present code.
    std::vector<int> getPresentFieldThemeIds() const;
    bool isPresentFieldThemeVisible(int themeId) const;
    void addPresentFieldThemeIds(int themeId);

    static std::vector<std::string> split(const std::string& text, char delimiter);
    // Whether a key is one of a group's own: its format ("album%d") with a decimal id.
    static bool isGroupKey(const std::string& key, const char* keyFormat);

    // Backup for a data transfer: the JSON document "data.json" and the album photos in
    // writable + "backup/", packed flat into writable + "backup.zip". exportData gives the
    // archive's full path, or the empty text before a server date is known and on failure.
    std::string exportData();
    // Removes the last export's folder and archive; how many of the two were there. The upload
    // lets each removal settle BACKUP_SETTLE_SECONDS before it exports.
    static int removeBackup();
    static constexpr float BACKUP_SETTLE_SECONDS = 0.5f;
    // Merges a backup document into the stored state; false, changing nothing, when the text
    // is not a JSON object (or nests deeper than BACKUP_JSON_DEPTH_LIMIT).
    bool importData(const std::string& json);
    // How many imports have been applied since launch. A screen that holds the state in
    // memory compares it with the count it loaded under before writing that state back, so
    // that nothing from before an import overwrites what the import brought.
    int getImportCount() const { return _importCount; }
    // A restore in two steps that changes nothing of the device until its commit.
    // stageRestore unpacks `archive` into RESTORE_STAGING_FOLDER of the writable folder (false
    // when it is refused; nothing stays). commitRestore checks what was staged (the document
    // and nothing but photo names) and imports the document in one settings group with
    // KEY_RESTORE_COMMITTED, then puts the photos in place; false, the staging removed and
    // nothing changed, when anything is refused.
    static bool stageRestore(const std::string& archive, const std::string& password);
    bool commitRestore();
    static void discardRestore();
    // Moves the committed restore's photos over the device's and clears the mark.
    void placeRestoredPhotos();
    // At launch: finishes a committed restore a kill interrupted, or removes what an
    // uncommitted one left.
    void recoverRestore();
    // Removes a downloaded archive or a document a restore left in the writable folder.
    static void removeRestoreLeftovers();
    static constexpr const char* RESTORE_STAGING_FOLDER = "restore.staging";
    static constexpr const char* RESTORE_ARCHIVE = "restore.zip";
    static constexpr const char* RESTORE_DOCUMENT = "data.json";
    // The export's own names in the writable folder, and those it builds them under.
    static constexpr const char* BACKUP_FOLDER = "backup";
    static constexpr const char* BACKUP_ARCHIVE = "backup.zip";
    static constexpr const char* BACKUP_STAGING_FOLDER = "backup.part";
    static constexpr const char* BACKUP_STAGING_ARCHIVE = "backup.zip.part";

    // Packs every file below `folder` (ends with "/") into `archive` under its bare name.
    static bool zip(const std::string& folder, const std::string& archive);
    // Unpacks `archive` into `destination` (no trailing "/"). Entries that are not plain
    // files with plain names, that would replace the stored settings, or that inflate past
    // the limits below, refuse it with false.
    static bool unzip(const std::string& archive, const std::string& destination,
                      const std::string& password);

    static constexpr int ALBUM_LIMIT = 30;
    static constexpr int HOUSE_SPOT_COUNT = 12;
    static constexpr long HOUSE_ARRANGEMENT_SECONDS = 600;
    static constexpr int SILVER_PACK_ITEM_ID = 17;
    static constexpr int SILVER_PACK_AMOUNT = 3000;
    static constexpr int BACKUP_JSON_DEPTH_LIMIT = 8;
    static constexpr unsigned long long BACKUP_ENTRY_BYTES_LIMIT = 32ull << 20;
    static constexpr unsigned long long BACKUP_TOTAL_BYTES_LIMIT = 1ull << 30;
    static constexpr unsigned long long BACKUP_ENTRY_COUNT_LIMIT = 4096;

protected:
    UserData() = default;

private:
    engine::ValueVector ownedItems(const engine::ValueVector& records) const;
    bool decodeHouseCats(const std::string& text, engine::ValueVector* cats) const;
    engine::ValueVector drawHouseCats();
    bool isPhotoNameTaken(const std::string& name) const;

    int _selectedAlbumCatId = 0;
    int _selectedEcologyCatId = 0;
    int _selectedEcologyFriendId = 0;
    bool _needFood = false;
    bool _showHouseAd = false;
    bool _login = false;
    int _dataRestoreState = 0;
    int _languageCode = 0;
    int _importCount = 0;
    std::set<std::string> _photoNamesGiven;
};

}  // namespace kz
