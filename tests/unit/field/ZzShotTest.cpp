/*
 * Draws the garden with its eight plots in different states, in plant mode and with the watering
 * can out, and writes the 640 by 1136 picture to a PNG file.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "FieldTestFixture.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"

namespace {
class ShotTest : public FieldTestFixture {};
TEST_F(ShotTest, Shot) {
    storePlot(1, 0, 0, 0, 0, 0, 0);
    storePlot(2, SEED_SLOW, 0, 0, 0, 1000, 0);
    storePlot(3, SEED_SLOW, CAT_NORMAL, 1, 0, 1000, 0);
    storePlot(4, SEED_SLOW, CAT_RARE, 2, 0, 1000, 0);
    storeGrownCat(5, 1000, 400, 1);
    storeGrownCat(6, 0, 0, -1);
    storePlot(7, SEED_SLOW, 0, 0, 0, 0, 0);
    storePlot(8, 0, 0, 0, 0, 5000, 0);
    director()->runWithScene(engine::Scene::create());
    runFrames(1);
    director()->getRunningScene()->addChild(engine::LayerColor::create(engine::Color4B(120, 190, 100, 255)));
    FieldLayer* layer = openGarden();
    layer->setMode(FIELD_MODE_PLANT);
    layer->onWateringBegan();
    runSeconds(2);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    {
        // The inner block ends the renderer's life before the surface is flushed, written and
        // destroyed, so the renderer cannot outlive the surface it draws on.
        engine::Renderer renderer(surface);
        director()->drawScene(renderer);
    }
    cairo_surface_flush(surface);
    cairo_surface_write_to_png(surface, "/tmp/field-work/shot.png");
    cairo_surface_destroy(surface);
}
}  // namespace
