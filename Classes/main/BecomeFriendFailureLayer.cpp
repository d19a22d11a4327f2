/*
 * Holds the friend id that the pop-up is about, unchecked.
 */
#include "main/BecomeFriendFailureLayer.h"

int BecomeFriendFailureLayer::getFriendId() const {
    return _friendId;
}

void BecomeFriendFailureLayer::setFriendId(int friendId) {
    _friendId = friendId;
}
