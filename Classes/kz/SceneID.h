#pragma once

// The screens that others return to; the last one entered is held by kz::GameData.
enum class SceneID : int {
    MAIN = 0,
    SHOP = 1,
    HOUSE = 2,
    CATS = 20,
    CAT_DETAIL = 21,
};
