#pragma once

// The screens that others return to; the last one entered is held by kz::GameData.
enum class SceneID : int {
    MAIN = 0,
    SHOP = 1,
    HOUSE = 2,
    THEME = 10,
    HOUSE_THEME = 11,
};
