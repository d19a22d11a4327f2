#pragma once

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

// The pop-up telling that the fed friend did not become a friend
// ("main/BecomeFriendFailureLayer.csb").
class BecomeFriendFailureLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "main/BecomeFriendFailureLayer.csb";

    ENGINE_CREATE_FUNC(BecomeFriendFailureLayer)

    virtual int getFriendId() const;
    virtual void setFriendId(int friendId);

protected:
    BecomeFriendFailureLayer() = default;

    int _friendId = 0;
};
