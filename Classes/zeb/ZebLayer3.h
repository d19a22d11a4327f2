#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Label;
}

// Tells the player how long to wait before the next video of an offer.
class ZebLayer3 : public engine::Layer {
public:
    static constexpr float TITLE_SIZE = 34;
    static constexpr const char* OK_BUTTON = "ZebOkButton";
    static constexpr const char* TITLE_LABEL = "TitleLabel";

    ENGINE_CREATE_FUNC(ZebLayer3)
    bool init() override;

    void inittxt(const char* text, int size);

protected:
    ZebLayer3() = default;

    engine::Label* _title = nullptr;
};
