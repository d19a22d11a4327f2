/*
 * Binds FriendListScene to the shared LayerReader template, which is a friend for the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "friend/FriendListScene.h"

class FriendListSceneReader : public LayerReader<FriendListScene, FriendListSceneReader> {
public:
    static constexpr const char* NAME = "FriendListSceneReader";

private:
    friend LayerReader;
    FriendListSceneReader() = default;
};
