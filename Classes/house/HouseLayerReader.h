/*
 * Ties HouseLayer to the common reader template, befriended because the constructor is private.
 */
#pragma once

#include "common/LayerReader.h"
#include "house/HouseLayer.h"

class HouseLayerReader : public LayerReader<HouseLayer, HouseLayerReader> {
public:
    static constexpr const char* NAME = "HouseLayerReader";

private:
    friend LayerReader;
    HouseLayerReader() = default;
};
