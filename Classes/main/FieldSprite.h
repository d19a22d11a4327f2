#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/draw/Sprite.h"

class CatSprite;
class FriendSprite;

// One garden plot: the soil picture, the whole growth state of its seed and cat, and the
// overlays that show it (dry soil, shortage sign, water gauge, markers, cat, friend).
// The plot index is the node tag, 1 to 8; every stored key of the plot uses it.
class FieldSprite : public engine::Sprite {
public:
    // (plot index, cat id) once a crop animation has finished.
    using CropCallback = std::function<void(int, int)>;

    static constexpr int WATER_MAX = 64800;
    static constexpr int WATER_PER_DROP = 3000;
    static constexpr int FRIEND_COMING_SECONDS = 300;
    static constexpr int FRIEND_LEAVING_SECONDS_MIN = 7200;
    static constexpr int FRIEND_LEAVING_SECONDS_MAX = 18000;
    static constexpr long FRIEND_WAIT_LIMIT_SECONDS = 18300;
    static constexpr float GAUGE_SLIVER = 0.058f;

    ENGINE_CREATE_FUNC(FieldSprite)
    ~FieldSprite() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int getSeedId() const;
    virtual int getCatId() const;
    virtual int getPhase() const;
    virtual int getWater() const;
    virtual long getGrowthSeconds() const;
    virtual CatSprite* getCatSprite() const;
    virtual FriendSprite* getFriendSprite() const;

    // False (nothing changes) when a seed is already planted or the cat is being pulled.
    bool plant(int seedId);
    void crop();
    bool isCropping() const { return _cropping; }
    void setCropCallback(const CropCallback& callback) { _cropCallback = callback; }

    // One tick of `dt` seconds; 0 refreshes the overlays without growing.
    void onStep(float dt);
    // Restores the stored state and catches up the time since the last save in one step.
    void loadData();
    void saveData(bool updateTime);
    // Whether an import has replaced the stored state since this plot was loaded.
    bool isStale() const;

    void onWaterDropped(int amount);
    void onWateringBegan();
    void onWateringEnded();
    void onEnterBackground();
    void onEnterForeground();

    // The friend goes away to eat, and comes back to leave.
    void onFoodGot(int foodId);
    void onFoodAte(int foodId);
    bool isFriendEating() const { return _friendEating; }
    void setFriendEating(bool eating) { _friendEating = eating; }

    void showFriend(bool animate);
    void hideFriend(bool animate);
    void updateFriend(bool animate);

    void updateDry(bool animate);
    void updateWaterGauge();
    void updateCatSprite(bool animate);

    void setPlantMarkVisible(bool visible);
    void setPhotoMarkVisible(bool visible);

    // Where the cat and the friend stand, in the plot's own space.
    engine::Vec2 getCatPosition() const;

    // Steps of the growth.
    static std::string getImageName(const engine::ValueMap& cat, int phase);
    int getRandomCat(const engine::ValueMap& seed) const;
    int getFriendId(const engine::ValueMap& cat, bool* extra) const;
    void growToCat(const engine::ValueMap& seed);
    void onSeedGrew(float dt);
    void onCatGrew(float dt);
    void onWaterEvaporated(float dt);

    // The gauge's filled width for a water amount and a texture width.
    static float gaugeWidthFor(int water, float textureWidth);

protected:
    FieldSprite() = default;

private:
    int plotIndex() const { return getTag(); }
    // After an import the plot takes up the imported state, and goes on from there, before
    // it steps, saves, plants or takes water.
    void reloadIfStale();
    // Grows at most `seconds` whole seconds on the water left, at `rate` units a second;
    // returns the seconds grown. `takeAll` lets a positive tick that runs short take the rest.
    long consumeWater(float rate, float seconds, bool takeAll);
    int friendIdForPlot(const engine::ValueMap& cat) const;
    void showShortage(bool animate);
    void hideShortage(bool animate);
    void crossFadeFrom(const std::string& frameName);
    void finishCrop();
    // Ends a running crop now, as its animation would have.
    void finishCropAtOnce();
    bool isLiveTick(float dt) const { return dt > 0 && dt < 1.01f; }

    int _seedId = 0;
    int _catId = 0;
    int _phase = 0;
    int _water = 0;
    // The store's import count when this plot was loaded: after an import the plot's
    // in-memory state is stale and is never written back.
    int _loadedImportCount = 0;
    long _growthSeconds = 0;
    CatSprite* _catSprite = nullptr;
    FriendSprite* _friendSprite = nullptr;
    bool _cropping = false;
    CropCallback _cropCallback;
    engine::Sprite* _gaugeOffSprite = nullptr;
    engine::Sprite* _gaugeOnSprite = nullptr;
    engine::Sprite* _drySprite = nullptr;
    engine::Sprite* _shortageSprite = nullptr;
    bool _dryBusy = false;
    bool _friendBusy = false;
    bool _friendEating = false;
};
