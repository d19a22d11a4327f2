#pragma once

#include "common/TouchLayer.h"

// The dimmed, touch-blocking overlay with a running animation, shown while a screen waits
// for a server. Its owner removes it when the reply comes; if nobody does, it ends by
// itself after its animation has run LOADING_RUNS times.
class LoadingLayer : public TouchLayer {
public:
    static constexpr const char* LOADING_FRAME = "loading_accounting1.png";
    static constexpr const char* LOADING_ANIMATION = "LOADING";
    static constexpr int LOADING_RUNS = 300;
    static constexpr uint8_t DIM_OPACITY = 128;

    ENGINE_CREATE_FUNC(LoadingLayer)

    bool init() override;
    void onEnter() override;

protected:
    LoadingLayer() = default;
};
