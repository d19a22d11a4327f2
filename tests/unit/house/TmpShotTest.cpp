/*
 * Saves pictures of the house screen at chosen moments as PNG files to be looked at. The tests
 * assert only that the house opens and compare no pixels.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "HouseTestFixture.h"
#include "engine/Renderer.h"
#include "house/KittyBirthLayer.h"

namespace {
class TmpShot : public HouseTestFixture {
protected:
    void shot(const char* name) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
        {
            // The inner scope ends the renderer before the surface is flushed and written.
            engine::Renderer renderer(surface);
            director()->drawScene(renderer);
        }
        cairo_surface_flush(surface);
        // Cairo creates the file but not its folder, which has to exist beforehand.
        cairo_surface_write_to_png(surface, (std::string("/tmp/house-shots/") + name).c_str());
        cairo_surface_destroy(surface);
    }
};
TEST_F(TmpShot, Shots) {
    storeHouse({{3, 1}, {6, 2}, {7, 3}, {8, 4}, {11, 5}, {12, 6}, {10, 2}});
    storeCat(3, 2, 90, 1000);
    // 60 plus one meal of 30 reaches 90, so feeding this cat leads to the birth shots.
    storeCat(1, 1, 60, 1000);
    ASSERT_NE(openHouse(), nullptr);
    runSeconds(1);
    shot("house.png");
    input()->touchBegan(0, engine::Vec2(320, 78));
    runFrames(1);
    input()->touchMoved(0, engine::Vec2(400, 300));
    runFrames(2);
    shot("bowl.png");
    input()->touchMoved(0, catCentre(3) + engine::Vec2(80, -80));
    runFrames(2);
    input()->touchEnded(0, catCentre(3) + engine::Vec2(80, -80));
    runSeconds(0.6f);
    shot("eating.png");
    for (int i = 0; i < 600 && !_house->getChildByName("KittyBornLayer"); ++i) runFrames(1);
    // 3.5 seconds falls during the second line; another 3.5 is past the kitten and the point where
    // taps close the pop-up.
    runSeconds(3.5f);
    shot("birth_text.png");
    runSeconds(3.5f);
    shot("birth_kitty.png");
    tap(engine::Vec2(320, 300));
    runSeconds(0.5f);
    _house->readyToTakePhoto();
    runFrames(2);
    shot("camera.png");
    tap(catCentre(11));
    runFrames(2);
    shot("focus.png");
}
TEST_F(TmpShot, Theme) {
    storeHouse({{3, 1}, {6, 2}, {7, 3}});
    user()->setHouseThemeId(4);
    ASSERT_NE(openHouse(), nullptr);
    runSeconds(1);
    shot("theme4.png");
}
}  // namespace
