/*
 * Renders the menu, settings, help, review and photo screens to PNG files for a person to look at,
 * without comparing them with anything. Each part starts a fresh garden backdrop, opens a screen,
 * runs a few frames and saves a picture.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "common/PhotoLayer.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "menu/MenuLayer.h"
#include "setting/SettingLayer.h"
#include "help/HelpLayer.h"

namespace {
class ShotTest : public MenusTest {
protected:
    void shot(const char* name) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
        {
            // The inner block ends the renderer's life before the surface is flushed, written and
            // destroyed.
            engine::Renderer renderer(surface);
            director()->drawScene(renderer);
        }
        cairo_surface_flush(surface);
        // The directory must exist beforehand, as cairo creates only the file.
        cairo_surface_write_to_png(surface, (std::string("/tmp/menus-shots/") + name).c_str());
        cairo_surface_destroy(surface);
    }
    RecordingScreen* garden() {
        RecordingScreen* s = runScreen();
        // The negative orders keep the backdrop and the box behind whatever a screen adds at zero
        // or above.
        s->addChild(engine::LayerColor::create(engine::Color4B(120, 190, 100, 255)), -2);
        auto* box = engine::LayerColor::create(engine::Color4B(200, 120, 60, 255), 200, 150);
        box->setPosition(200, 250);
        s->addChild(box, -1);
        return s;
    }
};
TEST_F(ShotTest, Shots) {
    RecordingScreen* s = garden();
    s->showMenu(); runFrames(5); shot("menu.png");
    tap(childOf<MenuLayer>(s)->getChildByName("showHelp")); runFrames(5); shot("helpselect.png");
    s = garden(); s->showSetting(); runFrames(5); shot("setting.png");
    tap(childOf<SettingLayer>(s)->getChildByName("onCodeClick")); runFrames(5); shot("code.png");
    s = garden(); s->showFieldHelp(); runFrames(5); shot("help1.png");
    // The picture is taken eight frames after the tap, and the extra second lets the page change
    // run on.
    tap(childOf<HelpLayer>(s)->getChildByName("NextButton")); runFrames(8); shot("help_slide.png"); runSeconds(1);
    s = garden(); s->showHouseHelp(); runFrames(5); shot("househelp.png");
    s = garden(); s->showReviewPop(); runFrames(5); shot("review.png");
    s = garden(); s->readyToTakePhoto(); s->onCameraFocus(1, engine::Vec2(300, 320)); runFrames(2); shot("camera.png");
    // The tap lands on the very point the camera was focused on.
    tapAt(engine::Vec2(300, 320)); runSeconds(0.3f); shot("photo.png");
    tap(childOf<PhotoLayer>(s)->getPopupChild("YesButton")); runFrames(3); shot("photo_saved.png");
}
}  // namespace
