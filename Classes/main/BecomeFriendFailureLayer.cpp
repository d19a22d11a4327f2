#include "main/BecomeFriendFailureLayer.h"

BecomeFriendFailureLayer* BecomeFriendFailureLayer::create() {
    auto* layer = new BecomeFriendFailureLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

int BecomeFriendFailureLayer::getFriendId() const {
    return _friendId;
}

void BecomeFriendFailureLayer::setFriendId(int friendId) {
    _friendId = friendId;
}
