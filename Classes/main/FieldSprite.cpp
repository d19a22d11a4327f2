/*
 * Runs one garden plot: its soil, water, growing seed or cat, and visiting friend. loadData reads
 * the state from the user store and catches up the time since the last save; saveData writes it
 * back with a new update time. In between, onStep spends water and adds growth first, then brings
 * the gauge, dry overlays and friend into line with the result. A seed becomes a cat through
 * onSeedGrew and growToCat, and onCatGrew then moves it up to phase 3. The flags _cropping,
 * _dryBusy, _friendBusy and _friendEating keep ticks from disturbing an animation in progress.
 */
#include "main/FieldSprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include "Config/Config.h"
#include "kz/GameData.h"
#include "kz/UserData.h"
#include "main/CatSprite.h"
#include "main/FieldLayer.h"
#include "main/FriendSprite.h"

namespace {

constexpr const char* SOIL_IMAGE = "main/home_hatake.png";
constexpr const char* DRY_IMAGE = "main/home_hatake_kawaki.png";
constexpr const char* SHORTAGE_FRAME = "water_shortage1.png";
constexpr const char* GAUGE_OFF_IMAGE = "main/water_gauge_off.png";
constexpr const char* GAUGE_ON_IMAGE = "main/water_gauge_on.png";
constexpr const char* BLANK_IMAGE = "main/hatake_blank.png";
constexpr const char* MOUND_IMAGE = "main/hatake_moco.png";
constexpr const char* MOUND_FRAME = "hatake_moco.png";
constexpr const char* PLANT_MARKER_IMAGE = "main/marker_taneue.png";
constexpr const char* PHOTO_MARKER_IMAGE = "common/marker_shooting.png";
constexpr const char* PLANT_MARKER_NAME = "PlantMarker";
constexpr const char* PHOTO_MARKER_NAME = "PhotoMarker";
constexpr const char* DRY_ANIMATION = "ANIMETION_DRY";
constexpr const char* DEFAULT_CAT_FILENAME = "chara1";

// Child order from the soil upwards: the friend stands in front of the cat, and the shortage sign,
// gauge and photo marker lie over both.
constexpr int Z_DRY = 1;
constexpr int Z_PLANT_MARKER = 2;
constexpr int Z_CAT = 3;
constexpr int Z_FRIEND = 4;
constexpr int Z_SHORTAGE = 5;
constexpr int Z_GAUGE = 6;
constexpr int Z_PHOTO_MARKER = 7;

constexpr float OVERLAY_FADE_SECONDS = 0.5f;
constexpr float PICTURE_FADE_SECONDS = 0.3f;
constexpr float FRIEND_FRAME_SECONDS = 0.1f;
constexpr int SEASONAL_SEED_ID = 21;
constexpr int SEASONAL_MONTH = 6;          // July, months counted from 0
constexpr int SEASONAL_MONTH_CHINESE = 7;  // August
constexpr const engine::Vec2 GAUGE_POSITION{10, 24};

kz::UserData* user() {
    return kz::UserData::getInstance();
}
kz::GameData* tables() {
    return kz::GameData::getInstance();
}
long now() {
    return static_cast<long>(engine::Clock::getInstance().nowSeconds());
}

int intAt(const engine::ValueMap& record, const std::string& key) {
    return KZMapAt(record, key).asInt();
}

// A stage length below one second counts as one second.
long stageSeconds(const engine::ValueMap& record, const std::string& key) {
    return std::max(1, intAt(record, key));
}

// The key is built from the phase, so phase 2 reads "phase2_frame_number".
int frameNumberFor(const engine::ValueMap& cat, int phase) {
    char key[32];
    std::snprintf(key, sizeof key, "phase%d_frame_number", phase);
    return intAt(cat, key);
}

// A picture that may be missing from the assets still gives a (blank) sprite, so that the
// plot's overlays always exist.
engine::Sprite* spriteFromFile(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* spriteFromFrame(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : engine::Sprite::create();
}

bool isChineseLanguage(int languageCode) {
    return languageCode == 2 || languageCode == 3;
}

}  // namespace

FieldSprite::~FieldSprite() = default;

bool FieldSprite::init() {
    if (!engine::Sprite::init())
        return false;
    setTexture(SOIL_IMAGE);
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    // The overlays start hidden and at opacity 0: updateDry reads visibility as their current
    // state, and a fade-in has to begin from transparent.
    _drySprite = spriteFromFile(DRY_IMAGE);
    _drySprite->setPosition(centre);
    _drySprite->setVisible(false);
    _drySprite->setOpacity(0);
    addChild(_drySprite, Z_DRY);

    _shortageSprite = spriteFromFrame(SHORTAGE_FRAME);
    _shortageSprite->setPosition(centre);
    _shortageSprite->setVisible(false);
    _shortageSprite->setOpacity(0);
    addChild(_shortageSprite, Z_SHORTAGE);

    _gaugeOffSprite = spriteFromFile(GAUGE_OFF_IMAGE);
    _gaugeOnSprite = spriteFromFile(GAUGE_ON_IMAGE);
    for (engine::Sprite* gauge : {_gaugeOffSprite, _gaugeOnSprite}) {
        // Anchored at the left edge, the full gauge keeps its left end in place when
        // updateWaterGauge narrows its texture rectangle.
        gauge->setAnchorPoint(engine::Vec2(0, 0.5f));
        gauge->setPosition(GAUGE_POSITION);
        addChild(gauge, Z_GAUGE);
    }
    return true;
}

void FieldSprite::onEnter() {
    engine::Sprite::onEnter();
    loadData();
    // The gauges are hidden again on entering, so a plot that left the scene during watering does
    // not come back with them showing.
    _gaugeOffSprite->setVisible(false);
    _gaugeOnSprite->setVisible(false);
}

void FieldSprite::onExit() {
    // Leaving stops the crop animation; the crop it began still finishes.
    finishCropAtOnce();
    saveData(true);
    engine::Sprite::onExit();
}

int FieldSprite::getSeedId() const {
    return _seedId;
}
int FieldSprite::getCatId() const {
    return _catId;
}
int FieldSprite::getPhase() const {
    return _phase;
}
int FieldSprite::getWater() const {
    return _water;
}
long FieldSprite::getGrowthSeconds() const {
    return _growthSeconds;
}
CatSprite* FieldSprite::getCatSprite() const {
    return _catSprite;
}
FriendSprite* FieldSprite::getFriendSprite() const {
    return _friendSprite;
}

// --- planting and cropping ---------------------------------------------------------------

bool FieldSprite::plant(int seedId) {
    // An import may have replaced the stored data since the last load, so the checks below must
    // see the reloaded state.
    reloadIfStale();
    if (_seedId > 0 || _cropping)
        return false;
    setPlantMarkVisible(false);
    _seedId = seedId;
    user()->setSeedIdForField(plotIndex(), seedId);
    // loadData counts elapsed time from this stamp; without it, the time before planting would
    // count as growth.
    user()->setUpdateTimeForField(plotIndex(), now());
    updateCatSprite(false);
    // A step of zero seconds adds no growth but refreshes the gauge, the dry overlays and the
    // friend without fades.
    onStep(0);
    return true;
}

void FieldSprite::crop() {
    if (_cropping)
        return;
    // The flag and the cleared seed take effect before the animation starts: ticks now treat the
    // plot as bare soil, updateFriend stays out, and plant refuses a new seed. _catId is kept
    // because finishCrop still has to report it.
    _cropping = true;
    _seedId = 0;
    if (_catSprite) {
        _catSprite->stopAnimation();
        CatSprite* cat = _catSprite;
        // The lift equals the stretched height. A cat 100 high standing at y 6 reaches up to 156;
        // moved up by 150 and anchored at its top it looks unchanged, and shrinking back to 100
        // then pulls its feet up to 56.
        const float lift = cat->getContentSize().height * 1.5f;
        // Stretched and re-anchored at its top, the cat springs back up out of the soil.
        auto* liftOut = engine::CallFunc::create([cat, lift]() {
            cat->setPosition(cat->getPosition() + engine::Vec2(0, lift));
            cat->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        });
        cat->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1, 1.5f), liftOut,
            engine::EaseBounceOut::create(engine::ScaleTo::create(0.25f, 1)),
            engine::FadeOut::create(0.05f), engine::CallFunc::create([this]() { finishCrop(); })));
    } else {
        finishCrop();
    }
    if (_shortageSprite->isVisible()) {
        // Holds updateDry off while the sign fades, so that a tick does not start another fade on
        // it.
        _dryBusy = true;
        engine::Sprite* sign = _shortageSprite;
        sign->runAction(engine::Sequence::create(engine::FadeOut::create(OVERLAY_FADE_SECONDS),
                                                 engine::CallFunc::create([this, sign]() {
                                                     // The sign's frame animation repeats forever and has
                                                     // to be stopped explicitly.
                                                     sign->stopAllActions();
                                                     sign->setVisible(false);
                                                     _dryBusy = false;
                                                 })));
    }
}

void FieldSprite::finishCropAtOnce() {
    if (!_cropping)
        return;
    // This also discards the pending finishCrop at the end of the sequence, which would otherwise
    // run a second time.
    if (_catSprite)
        _catSprite->stopAllActions();
    finishCrop();
}

// Reports the crop while the cat id is still set, then removes the sprite and clears the growth
// members. Only this object's members are cleared here; the stored field data is not reset by this
// method. _cropping falls last, which allows planting again.
void FieldSprite::finishCrop() {
    const int catId = _catId;
    if (_cropCallback)
        _cropCallback(plotIndex(), catId);
    if (_catSprite) {
        _catSprite->removeFromParent();
        _catSprite = nullptr;
    }
    _catId = 0;
    _phase = 0;
    _growthSeconds = 0;
    _cropping = false;
}

// --- ticking and growth ------------------------------------------------------------------

void FieldSprite::onStep(float dt) {
    reloadIfStale();
    // Without a seed the soil just dries; with a seed, a positive cat id decides which table
    // record sets the water rate and the stage lengths.
    if (_seedId <= 0) {
        onWaterEvaporated(dt);
    } else if (_catId > 0) {
        onCatGrew(dt);
    } else {
        onSeedGrew(dt);
    }
    // The updates below read the water and phase the growth step has just left, so they must
    // follow it. A dt of 0 means a refresh, which switches pictures without fading.
    updateWaterGauge();
    updateDry(dt != 0);
    updateFriend(dt != 0);
}

void FieldSprite::onWaterEvaporated(float dt) {
    // Bare soil loses one unit of water per second and the fraction is cut off: 10 units after 2.5
    // seconds become 7. The result stops at 0.
    const int water = static_cast<int>(static_cast<float>(_water) - dt);
    _water = std::max(0, water);
}

// Turns water into whole seconds of growth, takes the water used and returns the seconds. With a
// rate of 2, 10 seconds and 15 units, the need is 20, the 15 units cover 7.5 seconds, and 7 are
// returned for 14 units. A rate of zero or less gives no growth and uses nothing.
long FieldSprite::consumeWater(float rate, float seconds, bool takeAll) {
    if (rate <= 0)
        return 0;
    // 64-bit, so that a catch-up of years cannot overflow the need.
    const long long need = static_cast<long long>(static_cast<double>(rate) * seconds);
    const long long have = std::min<long long>(_water, need);
    const double wholeSeconds = static_cast<double>(have) / rate;
    // Negative seconds, which onSeedGrew passes when stored growth already exceeds the stage,
    // count as no growth.
    const long grown = wholeSeconds < 0 ? 0 : static_cast<long>(wholeSeconds);
    long long used = static_cast<long long>(rate * grown);
    // Takes the remainder too small for a whole second. In the example the last unit goes as well;
    // left in place at a rate of 2, a single unit would never be used up and the plot would never
    // count as dry.
    if (takeAll && _water < need)
        used = _water;
    _water = static_cast<int>(std::max<long long>(0, _water - used));
    return grown;
}

void FieldSprite::onSeedGrew(float dt) {
    const engine::ValueMap seed = tables()->getItemData(_seedId);
    if (seed.empty())
        return;
    const float rate = KZMapAt(seed, "water").asFloat();
    const long phase1 = stageSeconds(seed, "phase1");
    const long left = phase1 - _growthSeconds;
    // The step is cut at the end of the seed stage. With a phase1 of 100, 90 grown and a dt of 25,
    // the seed gets 10 seconds and the cat the other 15.
    const float seconds = std::min(dt, static_cast<float>(left));
    // Leftover water is taken only when the whole step lies within the seed stage; otherwise it
    // stays for the cat's share of the step.
    const long grown = consumeWater(rate, seconds, dt > 0 && dt <= left);
    if (_growthSeconds + grown < phase1) {
        _growthSeconds += grown;
        return;
    }
    // growToCat sets the cat id and phase that the picture update and onCatGrew rely on, so it has
    // to come first.
    growToCat(seed);
    updateCatSprite(isLiveTick(dt));
    // Cat growth counts from zero, and onCatGrew adds to this value, so the reset must come before
    // that call.
    _growthSeconds = 0;
    const long rest = static_cast<long>(dt - static_cast<float>(left));
    onCatGrew(static_cast<float>(std::max(0L, rest)));
}

void FieldSprite::onCatGrew(float dt) {
    const engine::ValueMap cat = tables()->getCatData(_catId);
    if (cat.empty())
        return;
    const int oldPhase = _phase;
    const float rate = KZMapAt(cat, "water").asFloat();
    // Water is also spent, and seconds counted, after the last phase is reached: a grown cat keeps
    // drinking.
    _growthSeconds += consumeWater(rate, dt, dt > 0);
    // The two phase checks follow one another so that a long catch-up can pass both. With a phase2
    // of 100 and a phase3 of 200, 350 seconds take a phase 1 cat to phase 3 with 50 left over, and
    // its finish time is set 50 seconds before now.
    if (_phase <= 1) {
        const long phase2 = stageSeconds(cat, "phase2");
        if (_growthSeconds >= phase2) {
            _growthSeconds -= phase2;
            _phase = 2;
        }
    }
    if (_phase == 2) {
        const long phase3 = stageSeconds(cat, "phase3");
        if (_growthSeconds >= phase3) {
            _growthSeconds -= phase3;
            _phase = 3;
            // The moment the cat really finished, which a catch-up puts in the past.
            if (user()->getGrowthFinishedTime(plotIndex()) == 0) {
                user()->setGrowthFinishedTime(plotIndex(), now() - _growthSeconds);
            }
        }
    }
    if (_phase != oldPhase) {
        // Phase and growth are stored together on a change, because the growth seconds only have
        // meaning relative to their phase. Ticks without a change leave storing to saveData.
        user()->setCatPhaseForField(plotIndex(), _phase);
        user()->setGrowthSecondsForField(plotIndex(), _growthSeconds);
        updateCatSprite(isLiveTick(dt));
    }
}

int FieldSprite::getRandomCat(const engine::ValueMap& seed) const {
    const int normalCat = intAt(seed, "normal_cat_id");
    const int rareCat = intAt(seed, "rare_cat_id");
    const int specialCat = intAt(seed, "special_cat_id");

    kz::GameData* gameData = tables();
    auto id = seed.find("id");
    const bool seasonalSeed =
        _seedId == SEASONAL_SEED_ID || (id != seed.end() && id->second.asInt() == SEASONAL_SEED_ID);
    // In the seasonal month this seed gives its special cat without a draw. The shortcut needs a
    // date string from the game data and a special cat in the record.
    if (!gameData->getDateString().empty() && seasonalSeed && specialCat > 0) {
        // The month comes from the device clock corrected by the game data's time difference, then
        // read in local time.
        const std::time_t corrected = static_cast<std::time_t>(now() + gameData->getTimeDiff());
        std::tm local{};
        localtime_r(&corrected, &local);
        const bool chinese = isChineseLanguage(user()->getLanguageCode());
        if (local.tm_mon == (chinese ? SEASONAL_MONTH_CHINESE : SEASONAL_MONTH))
            return specialCat;
    }

    const int rarePercentage = intAt(seed, "rare_percentage");
    int specialPercentage = intAt(seed, "special_percentage");
    // One draw decides between the special, rare and normal cat, with the rare range lying above
    // the special one. With a special percentage of 5 and a rare one of 10, a draw of 4 gives the
    // special cat, 8 the rare one and 60 the normal one.
    const int draw = engine::Random::uniformInt(1, 100);
    if (specialCat > 0 && specialPercentage > 0) {
        if (draw <= specialPercentage)
            return specialCat;
    } else {
        // A special percentage without a special cat must not widen the rare range below.
        specialPercentage = 0;
    }
    if (rareCat > 0 && rarePercentage > 0 && draw < specialPercentage + rarePercentage) {
        return rareCat;
    }
    if (normalCat > 0)
        return normalCat;

    // A seed without a normal cat grows any one of the one-star cats.
    engine::ValueVector oneStar;
    for (const engine::Value& cat : gameData->getCats()) {
        if (intAt(cat.asValueMap(), "rare") == 1)
            oneStar.push_back(cat);
    }
    const int index =
        oneStar.empty() ? 0 : engine::Random::uniformInt(0, static_cast<int>(oneStar.size()) - 1);
    return intAt(KZVectorAt(oneStar, index).asValueMap(), "id");
}

// During an event, a draw may replace the cat's own friend with the event friend. The result can
// differ from call to call, so growToCat stores an event friend for friendIdForPlot to read later.
// The extra pointer may be null; otherwise it is set on both paths.
int FieldSprite::getFriendId(const engine::ValueMap& cat, bool* extra) const {
    kz::GameData* gameData = tables();
    const int eventFriend = gameData->getEventFriendId();
    if (eventFriend > 0 && gameData->isInEvent()) {
        if (engine::Random::uniformInt(1, 100) <= gameData->getEventFriendAppearancePercentage()) {
            if (extra)
                *extra = true;
            return eventFriend;
        }
    }
    if (extra)
        *extra = false;
    return intAt(cat, "friend_id");
}

void FieldSprite::growToCat(const engine::ValueMap& seed) {
    _catId = getRandomCat(seed);
    const engine::ValueMap cat = tables()->getCatData(_catId);
    if (cat.empty())
        return;
    _phase = 1;
    const int plot = plotIndex();
    user()->setCatIdForField(plot, _catId);
    user()->setCatPhaseForField(plot, _phase);

    bool extra = false;
    const int friendId = getFriendId(cat, &extra);
    // The cat's usual friend needs no storing, since friendIdForPlot can look it up in the cat
    // record.
    if (extra)
        user()->setExtraFriend(plot, friendId);
    const engine::ValueMap friendRecord = tables()->getFriendData(friendId);
    bool willCome = false;
    if (!friendRecord.empty()) {
        const bool drawn =
            engine::Random::uniformInt(1, 100) < intAt(friendRecord, "appearance_percentage");
        // An event friend has already won its draw in getFriendId and comes whatever this second
        // draw says, provided its record exists.
        willCome = drawn || extra;
    }
    if (willCome) {
        user()->setFriendComingSeconds(plot, FRIEND_COMING_SECONDS);
        user()->setFriendLeavingSeconds(
            plot,
            engine::Random::uniformInt(FRIEND_LEAVING_SECONDS_MIN, FRIEND_LEAVING_SECONDS_MAX));
        // The stored friend state is 0 while a friend is still expected, 1 once it has come, and
        // -1 when none will come or it has left.
        user()->setHasFriend(plot, 0);
    } else {
        user()->setHasFriend(plot, -1);
    }
}

// --- stored state ------------------------------------------------------------------------

void FieldSprite::loadData() {
    // Reloading replaces the pictures and would stop the crop animation halfway.
    finishCropAtOnce();
    const int plot = plotIndex();
    kz::UserData* store = user();
    // Must be recorded before the onStep call at the end: onStep reloads while the counts differ,
    // and the two would call each other without end.
    _loadedImportCount = store->getImportCount();
    _seedId = store->getSeedIdForField(plot);
    _catId = store->getCatIdForField(plot);
    _phase = store->getCatPhaseForField(plot);
    _growthSeconds = store->getGrowthSecondsForField(plot);
    _water = store->getWaterForField(plot);

    // The time since the last save is caught up as one single step further down.
    const long elapsed = now() - store->getUpdateTimeForField(plot);
    if (elapsed < 0) {
        // The device clock went back: whatever grew here is lost; the stored water stays.
        _seedId = 0;
        _catId = 0;
        _phase = 0;
        _water = 0;
        _growthSeconds = 0;
        if (_friendSprite) {
            _friendSprite->removeFromParent();
            _friendSprite = nullptr;
        }
        // The cat id is already 0 here, so hiding the sign does not restart the old cat's
        // animation.
        hideShortage(false);
        updateCatSprite(false);
        store->resetFieldData(plot);
        return;
    }
    const bool grownPhase = _phase >= 1 && _phase <= 3;
    if (_catId > 0 && (!grownPhase || tables()->getCatData(_catId).empty())) {
        // A cat the tables do not know, or one stored without a growth phase (a cat is
        // always stored with one), can never grow, be cropped or pay: the plot is given
        // back as soil that keeps its water.
        _seedId = 0;
        _catId = 0;
        _phase = 0;
        _growthSeconds = 0;
        store->resetFieldData(plot);
    }
    const float seconds = static_cast<float>(elapsed);
    if (_seedId <= 0) {
        onWaterEvaporated(seconds);
    } else if (_catId <= 0) {
        onSeedGrew(seconds);
    } else {
        onCatGrew(seconds);
    }
    // The growth methods update the picture only when a stage changes, so an unchanged plot still
    // needs its picture set after loading.
    updateCatSprite(false);
    onStep(0);
}

bool FieldSprite::isStale() const {
    return user()->getImportCount() != _loadedImportCount;
}

void FieldSprite::reloadIfStale() {
    if (isStale())
        loadData();
}

void FieldSprite::saveData(bool updateTime) {
    // Reloading comes first; otherwise the old state in memory would overwrite freshly imported
    // data.
    reloadIfStale();
    const int plot = plotIndex();
    if (_seedId > 0)
        user()->setGrowthSecondsForField(plot, _growthSeconds);
    user()->setWaterForField(plot, _water);
    // The next loadData counts from this time, so it has to belong to the same moment as the water
    // and growth stored above.
    if (updateTime)
        user()->setUpdateTimeForField(plot, now());
}

// --- water -------------------------------------------------------------------------------

void FieldSprite::onWaterDropped(int amount) {
    reloadIfStale();
    const int before = _water;
    _water = std::min(_water + amount, WATER_MAX);
    // Full soil, or a drop that adds nothing, leaves the gauge, overlays and friend times
    // untouched.
    if (_water == before)
        return;
    updateWaterGauge();
    updateDry(true);
    // The friend's times need adjusting only when this drop ended a dry spell.
    if (before > 0)
        return;
    const int plot = plotIndex();
    // Zero means no dry spell is running; updateFriend sets a new start when the soil dries out
    // again.
    if (user()->getFriendDryTime(plot) != 0)
        user()->setFriendDryTime(plot, 0);
    // A grown cat still waiting for its friend starts the wait again from the watering.
    if (user()->getHasFriend(plot) == 0 && _phase >= 3) {
        user()->setGrowthFinishedTime(plot, now());
    }
}

void FieldSprite::onWateringBegan() {
    if (_seedId <= 0 || _cropping)
        return;
    _gaugeOffSprite->setVisible(true);
    _gaugeOnSprite->setVisible(true);
    // Called after the gauges are shown, because updateWaterGauge skips a hidden gauge.
    updateWaterGauge();
}

void FieldSprite::onWateringEnded() {
    if (_seedId <= 0 || _cropping)
        return;
    _gaugeOffSprite->setVisible(false);
    _gaugeOnSprite->setVisible(false);
    // Stores the new water level as soon as the watering ends, without waiting for the plot to
    // leave the scene.
    saveData(true);
}

void FieldSprite::onEnterBackground() {
    saveData(true);
}

void FieldSprite::onEnterForeground() {
    // onEnterBackground stored the state with its time, so reloading counts the whole pause as
    // elapsed seconds.
    loadData();
}

// Scales the width with the share of WATER_MAX. No water gives 0, but any positive amount gives at
// least the GAUGE_SLIVER share, so a nearly dry plot still shows a trace.
float FieldSprite::gaugeWidthFor(int water, float textureWidth) {
    if (water < 1)
        return 0;
    const float percent = std::min(100.0f, std::max(0.0f, water * 100.0f / WATER_MAX));
    return textureWidth * std::max(GAUGE_SLIVER, percent / 100);
}

void FieldSprite::updateWaterGauge() {
    if (!_gaugeOnSprite->isVisible())
        return;
    engine::Texture2D* texture = _gaugeOnSprite->getTexture();
    if (!texture)
        return;
    const engine::Size textureSize = texture->getContentSize();
    const float width = gaugeWidthFor(_water, textureSize.width);
    // The rectangle is set again only when the width really changes; the small tolerance absorbs
    // float rounding.
    if (std::abs(width - _gaugeOnSprite->getTextureRect().size.width) > 0.0001f) {
        _gaugeOnSprite->setTextureRect(engine::Rect(0, 0, width, textureSize.height));
    }
}

// --- overlays ----------------------------------------------------------------------------

void FieldSprite::updateDry(bool animate) {
    // While a soil fade is running the call is dropped; a later tick compares water and overlays
    // again and catches up.
    if (_dryBusy)
        return;
    // Each branch below must end in ready(), directly or at the end of its fade, or the overlays
    // would stay frozen from then on.
    _dryBusy = true;
    // The shortage sign belongs to planted plots, while the dry soil picture further down also
    // applies to bare ones.
    if (_seedId > 0) {
        if (_water < 1 && !_shortageSprite->isVisible()) {
            showShortage(animate);
        } else if (_water > 0 && _shortageSprite->isVisible()) {
            hideShortage(animate);
        }
    }
    auto ready = [this]() { _dryBusy = false; };
    if (_water <= 0 && !_drySprite->isVisible()) {
        _drySprite->setVisible(true);
        if (animate) {
            _drySprite->runAction(engine::Sequence::create(
                engine::FadeIn::create(OVERLAY_FADE_SECONDS), engine::CallFunc::create(ready)));
        } else {
            _drySprite->setOpacity(255);
            ready();
        }
    } else if (_water > 0 && _drySprite->isVisible()) {
        if (animate) {
            // Hide follows the fade because visibility, not opacity, tells the next call whether
            // the dry picture is showing.
            _drySprite->runAction(
                engine::Sequence::create(engine::FadeOut::create(OVERLAY_FADE_SECONDS),
                                         engine::Hide::create(), engine::CallFunc::create(ready)));
        } else {
            _drySprite->setOpacity(0);
            _drySprite->setVisible(false);
            ready();
        }
    } else {
        ready();
    }
}

void FieldSprite::showShortage(bool animate) {
    _shortageSprite->setVisible(true);
    if (animate) {
        _shortageSprite->runAction(engine::FadeIn::create(OVERLAY_FADE_SECONDS));
    } else {
        _shortageSprite->setOpacity(255);
    }
    engine::Animation* animation =
        engine::AnimationCache::getInstance()->getAnimation(DRY_ANIMATION);
    // Without the cached animation the sign still appears as a still picture.
    if (animation) {
        _shortageSprite->runAction(
            engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    // A thirsty cat stops moving.
    if (_catId > 0 && _catSprite) {
        const engine::ValueMap cat = tables()->getCatData(_catId);
        if (!cat.empty() && frameNumberFor(cat, _phase) >= 1)
            _catSprite->stopAnimation();
    }
}

void FieldSprite::hideShortage(bool animate) {
    engine::Sprite* sign = _shortageSprite;
    if (animate) {
        // The sequence fades the sign to opacity 0 before stopping its endless frame animation,
        // which also leaves it ready for the next fade-in.
        sign->runAction(engine::Sequence::create(engine::FadeOut::create(OVERLAY_FADE_SECONDS),
                                                 engine::CallFunc::create([sign]() {
                                                     sign->stopAllActions();
                                                     sign->setVisible(false);
                                                 })));
    } else {
        sign->stopAllActions();
        sign->setOpacity(0);
        sign->setVisible(false);
    }
    // Counterpart of showShortage: the cat stopped for thirst starts moving again.
    if (_catId > 0 && _catSprite) {
        const engine::ValueMap cat = tables()->getCatData(_catId);
        if (!cat.empty() && frameNumberFor(cat, _phase) > 0)
            _catSprite->startAnimation();
    }
}

std::string FieldSprite::getImageName(const engine::ValueMap& cat, int phase) {
    std::string file = KZMapAt(cat, "filename").asString();
    // The number is read from the sixth character on, so the filename must have at least five
    // characters. "chara12" gives 12 and is kept, with "chara12_b1.png" as its phase 2 picture; a
    // name without a positive number there falls back to the default.
    if (std::atoi(file.substr(5).c_str()) < 1)
        file = DEFAULT_CAT_FILENAME;
    switch (phase) {
        case 1:
            return file + "_a1.png";
        case 2:
            return file + "_b1.png";
        case 3:
            return file + "_c1.png";
        default:
            return MOUND_FRAME;
    }
}

void FieldSprite::updateCatSprite(bool animate) {
    // Created on first use, and again after finishCrop has removed the sprite and cleared the
    // pointer.
    if (!_catSprite) {
        _catSprite = CatSprite::create();
        _catSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        addChild(_catSprite, Z_CAT);
    }
    if (_seedId <= 0 || _catId <= 0) {
        // Soil or mound: nothing of an earlier cat keeps animating here.
        _catSprite->stopAnimation();
        _catSprite->setCatId(0);
        _catSprite->setPhase(0);
        _catSprite->setTexture(_seedId <= 0 ? BLANK_IMAGE : MOUND_IMAGE);
    } else {
        const engine::ValueMap cat = tables()->getCatData(_catId);
        if (cat.empty())
            return;
        _catSprite->setSpriteFrame(getImageName(cat, _phase));
        _catSprite->setCatId(_catId);
        _catSprite->setPhase(_phase);
        // The cat moves only if its phase has more than one frame and there is water, matching the
        // way showShortage stops a thirsty cat.
        if (frameNumberFor(cat, _phase) > 1 && _water > 0)
            _catSprite->startAnimation();
        else
            _catSprite->stopAnimation();
        // The cross-fade comes after startAnimation or stopAnimation, since both stop every action
        // on the sprite and would end the fade. A cat in phase 1 fades from the mound, a later
        // phase from the picture before it.
        if (animate)
            crossFadeFrom(_phase >= 2 ? getImageName(cat, _phase - 1) : MOUND_FRAME);
    }
    _catSprite->setPosition(getCatPosition());
}

// A temporary sprite with the old picture fades out and removes itself while the cat sprite fades
// in at the same spot. If the old frame is not found, the cat simply fades in.
void FieldSprite::crossFadeFrom(const std::string& frameName) {
    engine::Sprite* previous = engine::Sprite::createWithSpriteFrameName(frameName);
    if (previous) {
        previous->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        previous->setPosition(getCatPosition());
        addChild(previous, Z_CAT);
        previous->runAction(engine::Sequence::create(engine::FadeOut::create(PICTURE_FADE_SECONDS),
                                                     engine::RemoveSelf::create()));
    }
    _catSprite->setOpacity(0);
    _catSprite->runAction(engine::FadeIn::create(PICTURE_FADE_SECONDS));
}

// --- friends -----------------------------------------------------------------------------

int FieldSprite::friendIdForPlot(const engine::ValueMap& cat) const {
    // A stored event friend takes precedence over the cat's own; 0 means none was stored.
    const int extraFriend = user()->getExtraFriend(plotIndex());
    return extraFriend != 0 ? extraFriend : intAt(cat, "friend_id");
}

void FieldSprite::updateFriend(bool animate) {
    // Friends visit only fully grown cats, and are left alone while one is eating or the cat is
    // being cropped.
    if (_catId <= 0 || _phase <= 2 || _friendEating || _cropping)
        return;
    const int plot = plotIndex();
    kz::UserData* store = user();
    const int state = store->getHasFriend(plot);
    if (state == -1)
        return;
    const long current = now();
    if (_water < 1) {
        long dryTime = store->getFriendDryTime(plot);
        // The first call on dry soil starts the dry clock, which onWaterDropped sets back to 0.
        if (dryTime == 0) {
            store->setFriendDryTime(plot, current);
            dryTime = current;
        }
        if (state == 1) {
            const long away = current - dryTime;
            // A friend that has come stays until the dry spell exceeds its leaving time: with 600
            // seconds it is kept at 600 and leaves at 601. A negative span means the clock went
            // back, and the friend leaves too.
            if (away < 0 || away > store->getFriendLeavingSeconds(plot)) {
                hideFriend(animate);
            } else {
                showFriend(animate);
            }
            return;
        }
    } else if (state == 1) {
        showFriend(animate);
        return;
    }
    // The friend is due.
    const engine::ValueMap cat = tables()->getCatData(_catId);
    if (cat.empty())
        return;
    if (tables()->getFriendData(friendIdForPlot(cat)).empty())
        return;
    // With a coming time of 300, a friend is still awaited at 300 seconds and appears at 301. Past
    // the wait limit, or with a finish time in the future, hideFriend marks the visit as over.
    const long waited = current - store->getGrowthFinishedTime(plot);
    if (waited >= 0 && waited <= FRIEND_WAIT_LIMIT_SECONDS) {
        if (waited > store->getFriendComingSeconds(plot))
            showFriend(animate);
    } else {
        hideFriend(animate);
    }
}

void FieldSprite::showFriend(bool animate) {
    if (_friendBusy)
        return;
    const int plot = plotIndex();
    // Stored only on a change, because updateFriend calls this on each tick while the friend is
    // present.
    if (user()->getHasFriend(plot) != 1)
        user()->setHasFriend(plot, 1);
    // After a reload the stored state can be 1 with no sprite yet; in that case the rest of the
    // method creates it.
    if (_friendSprite)
        return;
    const engine::ValueMap cat = tables()->getCatData(_catId);
    if (cat.empty())
        return;
    const int friendId = friendIdForPlot(cat);
    const engine::ValueMap friendRecord = tables()->getFriendData(friendId);
    if (friendRecord.empty())
        return;

    const std::string file = KZMapAt(friendRecord, "filename").asString();
    _friendSprite = FriendSprite::createWithSpriteFrameName(file + "_a1.png");
    if (!_friendSprite)
        return;
    _friendSprite->setFriendId(friendId);
    _friendSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    _friendSprite->setPosition(getCatPosition());
    if (animate)
        _friendSprite->setOpacity(0);
    addChild(_friendSprite, Z_FRIEND);

    const int frames = intAt(friendRecord, "frame_number");
    if (frames > 1) {
        char name[32];
        // The animation is cached under the friend id, for example "anim_friend_7", so another
        // plot with the same friend reuses it.
        std::snprintf(name, sizeof name, "anim_friend_%d", friendId);
        engine::AnimationCache* cache = engine::AnimationCache::getInstance();
        engine::Animation* animation =
            cache->hasAnimation(name) ? cache->getAnimation(name) : nullptr;
        if (!animation) {
            std::vector<engine::SpriteFrame*> pictures;
            for (int i = 1; i <= frames; ++i) {
                char frame[128];
                std::snprintf(frame, sizeof frame, "%s_a%d.png", file.c_str(), i);
                engine::SpriteFrame* picture =
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
                // A missing frame is skipped, so the animation is built from the pictures that do
                // exist.
                if (picture)
                    pictures.push_back(picture);
            }
            if (!pictures.empty()) {
                animation =
                    engine::Animation::createWithSpriteFrames(pictures, FRIEND_FRAME_SECONDS);
                cache->addAnimation(animation, name);
            }
        }
        if (animation) {
            _friendSprite->runAction(
                engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    }
    if (animate) {
        // Blocks hideFriend until the fade-in is done; otherwise two opposite fades would run on
        // the same sprite.
        _friendBusy = true;
        _friendSprite->runAction(
            engine::Sequence::create(engine::FadeIn::create(OVERLAY_FADE_SECONDS),
                                     engine::CallFunc::create([this]() { _friendBusy = false; })));
    }
}

void FieldSprite::hideFriend(bool animate) {
    if (_friendBusy)
        return;
    const int plot = plotIndex();
    // The value -1 ends the visit for this cat: updateFriend returns early on it until growToCat
    // sets a new state for the next one.
    if (user()->getHasFriend(plot) != -1)
        user()->setHasFriend(plot, -1);
    // In food mode the plot also loses its plant marker together with its friend.
    auto* layer = dynamic_cast<FieldLayer*>(getParent());
    if (layer && layer->getMode() == FIELD_MODE_FOOD)
        setPlantMarkVisible(false);
    if (!_friendSprite)
        return;
    if (!animate) {
        _friendSprite->removeFromParent();
        _friendSprite = nullptr;
        return;
    }
    // The sprite pointer stays valid during the fade; the flag keeps showFriend and a second
    // hideFriend away until the callback has cleared it.
    _friendBusy = true;
    _friendSprite->runAction(engine::Sequence::create(engine::FadeOut::create(OVERLAY_FADE_SECONDS),
                                                      engine::CallFunc::create([this]() {
                                                          _friendSprite->removeFromParent();
                                                          _friendSprite = nullptr;
                                                          _friendBusy = false;
                                                      })));
}

void FieldSprite::onFoodGot(int) {
    if (_friendEating || !_friendSprite)
        return;
    // Pauses updateFriend while the friend eats. Its sprite is hidden but kept, so that onFoodAte
    // can show it again.
    _friendEating = true;
    _friendSprite->setVisible(false);
}

void FieldSprite::onFoodAte(int) {
    if (!_friendEating)
        return;
    if (_friendSprite)
        _friendSprite->setVisible(true);
    // The friend leaves after its meal: it reappears only to fade out.
    hideFriend(true);
    _friendEating = false;
}

// --- markers -----------------------------------------------------------------------------

void FieldSprite::setPlantMarkVisible(bool visible) {
    if (!visible) {
        removeChildByName(PLANT_MARKER_NAME);
        return;
    }
    // Keeps at most one marker per plot. FieldLayer::getHighLightField looks for it by this child
    // name.
    if (getChildByName(PLANT_MARKER_NAME))
        return;
    engine::Sprite* marker = engine::Sprite::create(PLANT_MARKER_IMAGE);
    if (!marker)
        return;
    const engine::Size size = getContentSize();
    marker->setPosition(size.width / 2 + 8, size.height / 2);
    addChild(marker, Z_PLANT_MARKER, PLANT_MARKER_NAME);
}

void FieldSprite::setPhotoMarkVisible(bool visible) {
    // A plot without a cat ignores the call, whether the marker is to be shown or hidden.
    if (_catId < 1)
        return;
    if (!visible) {
        removeChildByName(PHOTO_MARKER_NAME);
        return;
    }
    if (getChildByName(PHOTO_MARKER_NAME))
        return;
    engine::Sprite* marker = engine::Sprite::create(PHOTO_MARKER_IMAGE);
    if (!marker)
        return;
    const engine::Size size = getContentSize();
    marker->setPosition(size.width / 2 + 2, size.height / 2 + 4);
    addChild(marker, Z_PHOTO_MARKER, PHOTO_MARKER_NAME);
}

// The shared foot point of the cat, the fading old picture and the friend, all anchored at their
// bottom centre, so they stand on the same spot whatever their heights.
engine::Vec2 FieldSprite::getCatPosition() const {
    return engine::Vec2(getContentSize().width / 2 + 6, 6);
}
