#pragma once

// The screens that others return to; the last one entered is held by kz::GameData.
enum class SceneID : int {
    MAIN = 0,
    SHOP = 1,
    HOUSE = 2,
    CATS = 20,
    CAT_DETAIL = 21,
    ALBUM_LIST = 22,
    ALBUM_DETAIL = 23,
    FRIEND_LIST = 24,
    FRIEND_DETAIL = 25,
};
