#include "main/FieldSprite.h"

FieldSprite* FieldSprite::create()
{
    auto* plot = new FieldSprite();
    if (plot->init()) {
        plot->autorelease();
        return plot;
    }
    delete plot;
    return nullptr;
}

FieldSprite::~FieldSprite() = default;

bool FieldSprite::init() { return engine::Sprite::init(); }
void FieldSprite::onEnter() { engine::Sprite::onEnter(); }
void FieldSprite::onExit() { engine::Sprite::onExit(); }

int FieldSprite::getSeedId() const { return _seedId; }
int FieldSprite::getCatId() const { return _catId; }
int FieldSprite::getPhase() const { return _phase; }
int FieldSprite::getWater() const { return _water; }
long FieldSprite::getGrowthSeconds() const { return _growthSeconds; }
CatSprite* FieldSprite::getCatSprite() const { return _catSprite; }
FriendSprite* FieldSprite::getFriendSprite() const { return _friendSprite; }

bool FieldSprite::plant(int) { return false; }
void FieldSprite::crop() {}
void FieldSprite::onStep(float) {}
void FieldSprite::loadData() {}
void FieldSprite::saveData(bool) {}
void FieldSprite::onWaterDropped(int) {}
void FieldSprite::onWateringBegan() {}
void FieldSprite::onWateringEnded() {}
void FieldSprite::onEnterBackground() {}
void FieldSprite::onEnterForeground() {}
void FieldSprite::onFoodGot(int) {}
void FieldSprite::onFoodAte(int) {}
void FieldSprite::showFriend(bool) {}
void FieldSprite::hideFriend(bool) {}
void FieldSprite::updateFriend(bool) {}
void FieldSprite::updateDry(bool) {}
void FieldSprite::updateWaterGauge() {}
void FieldSprite::updateCatSprite(bool) {}
void FieldSprite::setPlantMarkVisible(bool) {}
void FieldSprite::setPhotoMarkVisible(bool) {}
engine::Vec2 FieldSprite::getCatPosition() const
{
    return engine::Vec2(getContentSize().width / 2 + 6, 6);
}
std::string FieldSprite::getImageName(const engine::ValueMap&, int) { return "hatake_moco.png"; }
int FieldSprite::getRandomCat(const engine::ValueMap&) const { return 0; }
int FieldSprite::getFriendId(const engine::ValueMap&, bool* extra) const
{
    if (extra) *extra = false;
    return 0;
}
void FieldSprite::growToCat(const engine::ValueMap&) {}
void FieldSprite::onSeedGrew(float) {}
void FieldSprite::onCatGrew(float) {}
void FieldSprite::onWaterEvaporated(float) {}
float FieldSprite::gaugeWidthFor(int, float) { return 0; }
