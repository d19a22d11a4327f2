/*
 * Ties HouseThemeLayer to the LayerReader template, a friend so that it can use the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "theme/HouseThemeLayer.h"

class HouseThemeLayerReader : public LayerReader<HouseThemeLayer, HouseThemeLayerReader> {
public:
    static constexpr const char* NAME = "HouseThemeLayerReader";

private:
    friend LayerReader;
    HouseThemeLayerReader() = default;
};
