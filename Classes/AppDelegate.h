#pragma once

#include "engine/core/Application.h"

// The three hooks through which the engine drives the game.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The six local notifications that call the player back (the first only while a planted
    // seed can finish growing on its water), in the language in force.
    static void registerLocalNotification();
    // Cancels ids 1 to 6, in that order.
    static void cancelLocalNotification();
    // The factories by which screens open the garden, the shop and the house (ScreenFlow).
    static void registerScenes();
};
