/*
 * Creates a fish through the engine's autorelease helper and keeps its gold flag and amount as
 * plain values; changing the flag leaves the picture as it is.
 */
#include "main/FishSprite.h"

FishSprite* FishSprite::createWithSpriteFrameName(const std::string& frameName) {
    return engine::autoreleased(new FishSprite(), [&](FishSprite* fish) {
        return fish->initWithSpriteFrameName(frameName);
    });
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
