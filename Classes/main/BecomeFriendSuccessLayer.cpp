/*
 * Puts the new friend's picture into the pop-up each time it enters the scene, so the friend id
 * must be set before then.
 */
#include "main/BecomeFriendSuccessLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"

#include "Config/Config.h"
#include "kz/GameData.h"

void BecomeFriendSuccessLayer::onEnter() {
    BecomeFriendFailureLayer::onEnter();
    engine::ValueMap record = kz::GameData::getInstance()->getFriendData(_friendId);
    if (record.empty())
        return;
    auto* picture = getChildByName<engine::Sprite*>(FRIEND_SPRITE_NAME);
    if (!picture) {
        // Failing a direct child, each child is asked in turn until one has the sprite.
        for (engine::Node* child : getChildren()) {
            picture = child->getChildByName<engine::Sprite*>(FRIEND_SPRITE_NAME);
            if (picture)
                break;
        }
    }
    if (picture)
        picture->setSpriteFrame(KZMapAt(record, "filename").asString() + "_pop.png");
}
