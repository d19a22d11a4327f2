#pragma once

#include "engine/Scene.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// The engine's own test scene: pictures, texts in two languages, running actions and a
// button whose taps are counted in "StatusLabel".
class DemoScene : public engine::Scene {
public:
    static constexpr const char* BUTTON_NAME = "DemoButton";
    static constexpr const char* STATUS_LABEL_NAME = "StatusLabel";

    static engine::Scene* createScene();
    static DemoScene* create();
    bool init() override;

    int getTapCount() const { return _taps; }

private:
    DemoScene() = default;
    void addBackground();
    void addTitles();
    void addSprites();
    void addAnimatedCat();
    void addButton();
    void onButtonTapped(engine::Ref* sender);

    engine::Label* _status = nullptr;
    int _taps = 0;
};
