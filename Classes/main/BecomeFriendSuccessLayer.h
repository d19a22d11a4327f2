#pragma once

#include "main/BecomeFriendFailureLayer.h"

// The pop-up of a new friend ("main/BecomeFriendSuccessLayer.csb"); it shows the friend's
// picture in its "FriendSprite".
class BecomeFriendSuccessLayer : public BecomeFriendFailureLayer {
public:
    static constexpr const char* DOCUMENT = "main/BecomeFriendSuccessLayer.csb";
    static constexpr const char* FRIEND_SPRITE_NAME = "FriendSprite";

    ENGINE_CREATE_FUNC(BecomeFriendSuccessLayer)

    void onEnter() override;

protected:
    BecomeFriendSuccessLayer() = default;
};
