#pragma once

#include "engine/core/Layer.h"

// The picture notice behind the garden's news button.
class ZebLayer2 : public engine::Layer {
public:
    static constexpr const char* CLOSE_BUTTON = "ZebCloseButton";

    ENGINE_CREATE_FUNC(ZebLayer2)
    bool init() override;

protected:
    ZebLayer2() = default;
};
