#include "main/CatSprite.h"

#include "engine/Animation.h"

CatSprite* CatSprite::create() {
    CatSprite* sprite = new CatSprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

CatSprite* CatSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    CatSprite* sprite = new CatSprite();
    if (frame && sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

CatSprite* CatSprite::createWithSpriteFrameName(const std::string& frameName) {
    CatSprite* sprite = new CatSprite();
    if (sprite->initWithSpriteFrameName(frameName)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

int CatSprite::getCatId() const { return _catId; }
void CatSprite::setCatId(int catId) { _catId = catId; }
int CatSprite::getPhase() const { return _phase; }
void CatSprite::setPhase(int phase) { _phase = phase; }

void CatSprite::startAnimation() {}
engine::Animation* CatSprite::loadAnimation() { return nullptr; }
engine::Animation* CatSprite::loadAnimation(int, int, bool) { return nullptr; }
engine::Animation* CatSprite::loadReverseAnimation() { return nullptr; }
engine::Animation* CatSprite::loadReverseAnimation(int, int) { return nullptr; }
engine::Animation* CatSprite::loadAnimationSpecial1() { return nullptr; }
void CatSprite::animate() {}
void CatSprite::loopAnimate() {}
void CatSprite::onceAnimate() {}
void CatSprite::reverseAnimate() {}
void CatSprite::randomTimesLoopAnimate() {}
void CatSprite::randomActionAnimate() {}
void CatSprite::haveTeaAnimate() {}
void CatSprite::bootsAnimate() {}
