/*
 * Builds a sprite for a visiting friend from a cached frame and keeps the friend's id beside it;
 * the id stays 0 until setFriendId is called, since neither factory sets it.
 */
#include "main/FriendSprite.h"

#include "engine/base/Log.h"
#include "engine/frames/SpriteFrameCache.h"

FriendSprite* FriendSprite::createWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        engine::log("FriendSprite: no sprite frame %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

FriendSprite* FriendSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    // A null frame makes the initialiser report failure.
    return engine::autoreleased(new FriendSprite(), [&](FriendSprite* sprite) {
        return frame && sprite->initWithSpriteFrame(frame);
    });
}

int FriendSprite::getFriendId() const {
    return _friendId;
}

void FriendSprite::setFriendId(int friendId) {
    _friendId = friendId;
}
