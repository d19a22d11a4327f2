#pragma once

#include "common/LayerReader.h"
#include "house/KittyBirthLayer.h"

class KittyBirthLayerReader : public LayerReader<KittyBirthLayer, KittyBirthLayerReader> {
public:
    static constexpr const char* NAME = "KittyBirthLayerReader";

private:
    friend LayerReader;
    KittyBirthLayerReader() = default;
};
