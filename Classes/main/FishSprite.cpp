#include "main/FishSprite.h"

FishSprite* FishSprite::createWithSpriteFrameName(const std::string& frameName) {
    FishSprite* fish = new FishSprite();
    if (fish->initWithSpriteFrameName(frameName)) {
        fish->autorelease();
        return fish;
    }
    delete fish;
    return nullptr;
}

bool FishSprite::getIsGold() const {
    return _isGold;
}
void FishSprite::setIsGold(bool isGold) {
    _isGold = isGold;
}
int FishSprite::getAmount() const {
    return _amount;
}
void FishSprite::setAmount(int amount) {
    _amount = amount;
}
