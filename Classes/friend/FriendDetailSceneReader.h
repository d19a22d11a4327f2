/*
 * Supplies the reader for FriendDetailScene's document, resting on the LayerReader template for
 * the work itself.
 */
#pragma once

#include "common/LayerReader.h"
#include "friend/FriendDetailScene.h"

class FriendDetailSceneReader : public LayerReader<FriendDetailScene, FriendDetailSceneReader> {
public:
    static constexpr const char* NAME = "FriendDetailSceneReader";

private:
    friend LayerReader;
    FriendDetailSceneReader() = default;
};
