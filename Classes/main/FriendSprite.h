#pragma once

#include <string>

#include "engine/draw/Sprite.h"

namespace engine {
class SpriteFrame;
}

// A visiting friend standing on a plot: a sprite that knows which friend it shows.
class FriendSprite : public engine::Sprite {
public:
    ENGINE_CREATE_FUNC(FriendSprite)
    // Null (one log line) when the sprite-frame cache has no such frame.
    static FriendSprite* createWithSpriteFrameName(const std::string& frameName);
    static FriendSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    virtual int getFriendId() const;
    virtual void setFriendId(int friendId);

protected:
    FriendSprite() = default;

private:
    int _friendId = 0;
};
