#pragma once

// Every screen that another opens (ScreenFlow::open); the last of the garden and the house
// entered is held by kz::GameData. 0 to 2 are the screens others return to.
enum class SceneID : int {
    MAIN = 0,
    SHOP = 1,
    HOUSE = 2,
    THEME = 10,
    HOUSE_THEME = 11,
    CATS = 20,
    CAT_DETAIL = 21,
    ALBUM_LIST = 22,
    ALBUM_DETAIL = 23,
    FRIEND_LIST = 24,
    FRIEND_DETAIL = 25,
};
