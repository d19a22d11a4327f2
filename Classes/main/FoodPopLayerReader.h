/*
 * Ties FoodPopLayer to the shared LayerReader template, whose friendship opens the private
 * constructor to it.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/FoodPopLayer.h"

class FoodPopLayerReader : public LayerReader<FoodPopLayer, FoodPopLayerReader> {
public:
    static constexpr const char* NAME = "FoodPopLayerReader";

private:
    friend LayerReader;
    FoodPopLayerReader() = default;
};
